// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows_command_line.h"

// Joins interpreter and command into one quoted line; an empty command still gets its quotes.
std::string windows_command_line(std::string_view interpreter, std::string_view command) {
    std::string line = "\"";
    line.append(interpreter).append("\" /C \"").append(command).append("\"");
    return line;
}
