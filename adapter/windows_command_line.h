// The command line that starts the engine through the Windows command
// interpreter: "cmd" /C <command>, with the command quoted as one argument.
#pragma once

#include <string>
#include <string_view>

// Quotes one argument by the standard Windows rules: a double quote becomes \"
// with the backslashes directly before it doubled; an argument that is empty
// or holds a blank or a tab is enclosed in double quotes, with the backslashes
// at its end doubled. Nothing else is changed.
std::string quote_windows_argument(std::string_view argument);

// "\"" + interpreter + "\" /C " + the quoted command.
std::string windows_command_line(std::string_view interpreter, std::string_view command);
