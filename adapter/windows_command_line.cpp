#include "windows_command_line.h"

std::string quote_windows_argument(std::string_view argument) {
    bool enclose = argument.empty() || argument.find_first_of(" \t") != std::string_view::npos;
    std::string quoted;
    if (enclose) quoted.push_back('"');
    std::size_t backslashes = 0;
    for (char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        if (c == '"') {
            quoted.append(2 * backslashes + 1, '\\');
        } else {
            quoted.append(backslashes, '\\');
        }
        backslashes = 0;
        quoted.push_back(c);
    }
    // Trailing backslashes double only when a closing quote follows them.
    quoted.append(enclose ? 2 * backslashes : backslashes, '\\');
    if (enclose) quoted.push_back('"');
    return quoted;
}

std::string windows_command_line(std::string_view interpreter, std::string_view command) {
    std::string line = "\"";
    line.append(interpreter).append("\" /C ").append(quote_windows_argument(command));
    return line;
}
