// SPDX-License-Identifier: GPL-3.0-or-later
// The adapter's configuration: a TOML file beside the executable, read once at start.
#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct General {
    std::string command;           // handed whole to the command interpreter
    std::optional<bool> logging;   // only true switches the log on
};

struct Replacement {
    std::string find;          // regular expression
    std::string replace_with;  // replacement text with group references
};

struct Config {
    General general;
    std::map<std::string, std::string> id;      // UCI id lines to override
    std::map<std::string, std::string> option;  // UCI option values to impose
    std::vector<Replacement> replace_output;    // rules for lines from the engine
    std::vector<Replacement> replace_input;     // rules for lines from the GUI

    bool logging_enabled() const { return general.logging.value_or(false); }
};

// A text that is not TOML or does not fit the schema; what() describes the fault.
class ConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses configuration text (UTF-8, an optional byte-order mark at the start).
// Throws ConfigError.
Config parse_config(std::string_view text);

// Path of the configuration file that belongs to the executable at `executable`.
std::string config_path_for(std::string_view executable);

// Reads and parses the file at `path`. Open and read failures, and a text that
// is not TOML or not of the expected shape, are fatal errors.
Config load_config_from(const std::string& path);

// Loads the configuration file beside the running executable.
Config load_config();
