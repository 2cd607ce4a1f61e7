// SPDX-License-Identifier: GPL-3.0-or-later
// The command line that starts the engine through the Windows command
// interpreter: "cmd" /C "<command>".
#pragma once

#include <string>
#include <string_view>

// "\"" + interpreter + "\" /C \"" + command + "\"". The command goes inside the
// quotes unchanged: cmd takes the text after /C, drops the first and the last
// double quote, and reads the rest as a command line of its own, with its own
// quoting. A backslash does not escape a quote for cmd, so quoting the command
// by the rules of program arguments (\") would break every command that quotes
// a program path or an argument.
std::string windows_command_line(std::string_view interpreter, std::string_view command);
