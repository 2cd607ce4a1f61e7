// SPDX-License-Identifier: GPL-3.0-or-later
#include "config.h"

#include "fatal_error.h"
#include "file_paths.h"
#include "platform.h"
#include "toml_reader.h"
#include "utf8.h"

#include <sstream>

namespace {

// Turns the TOML file beside the executable into a Config and checks its shape on the way.
// load_config finds the path, load_config_from reads the file and insists on UTF-8, and
// parse_config parses the text and fills the Config section by section through the read helpers.
// Syntax and schema faults both travel as ConfigError up to load_config_from, which ends the
// process with their message; faults of the file itself end it directly in read_file.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The file's top-level sections. TOML gives every key after a [general] line
// to general, so a section written there lands inside another table.
constexpr std::string_view kSections[] = {"general", "id", "option", "replace_output", "replace_input"};
// Has no subject of its own, because schema_fault puts the offending key in front of it.
constexpr const char* kMisplacedSection =
    "is a section of its own: write it before the first [table] heading, or under a heading of its own";

[[noreturn]] void schema_fault(const std::string& key, const std::string& problem) {
    throw ConfigError("`" + key + "` " + problem);
}

// A key of `table` named after a section is a section in the wrong place:
// ignoring it, as other unknown keys are, would drop the user's rules unseen.
void reject_misplaced_sections(const toml::table& table, const std::string& where) {
    // The prefix in where already ends in its dot, so an id key inside [general] is reported as
    // general.id.
    for (std::string_view section : kSections) {
        if (table.contains(section)) {
            schema_fault(where + std::string(section), kMisplacedSection);
        }
    }
}

// A missing key and one of the wrong type get different messages; where serves only to name the
// key in them. An empty string passes, so a caller that can't use one has to check for itself.
std::string required_string(const toml::table& table, const std::string& key, const std::string& where) {
    const toml::node* node = table.get(key);
    if (node == nullptr) schema_fault(where + key, "is missing");
    if (!node->is_string()) schema_fault(where + key, "must be a string");
    return node->as_string()->get();
}

General read_general(const toml::table& root) {
    const toml::node* node = root.get("general");
    if (node == nullptr) schema_fault("general", "is missing");
    if (!node->is_table()) schema_fault("general", "must be a table");
    const toml::table& table = *node->as_table();

    reject_misplaced_sections(table, "general.");
    General general;
    general.command = required_string(table, "command", "general.");
    // sh and cmd run an empty command as one that ends at once, saying nothing.
    if (general.command.find_first_not_of(" \t") == std::string::npos) schema_fault("general.command", "is empty");
    // Optional: without the key general.logging stays unset, which logging_enabled() reads as off.
    if (const toml::node* logging = table.get("logging")) {
        if (!logging->is_boolean()) schema_fault("general.logging", "must be true or false");
        general.logging = logging->as_boolean()->get();
    }
    return general;
}

// The section may be absent, which gives an empty map. The map is sorted by key, so the fixed
// options reach the engine in key order, not in the order of the file.
std::map<std::string, std::string> read_string_map(const toml::table& root, const std::string& key) {
    std::map<std::string, std::string> map;
    const toml::node* node = root.get(key);
    if (node == nullptr) return map;
    if (!node->is_table()) schema_fault(key, "must be a table");
    for (const auto& [name, value] : *node->as_table()) {
        std::string entry(name.str());
        // Also catches a section misplaced in here: as a table or an array it is no string.
        if (!value.is_string()) schema_fault(key + "." + entry, "must be a string");
        map.emplace(entry, value.as_string()->get());
    }
    return map;
}

// Keeps the rules in the order of the file; a missing section means no rules.
std::vector<Replacement> read_rules(const toml::table& root, const std::string& key) {
    std::vector<Replacement> rules;
    const toml::node* node = root.get(key);
    if (node == nullptr) return rules;
    if (!node->is_array()) schema_fault(key, "must be an array of tables");
    const toml::array& array = *node->as_array();
    for (std::size_t i = 0; i < array.size(); ++i) {
        // Indexes count from 0, so a second output rule without its pattern is reported as
        // replace_output[1].find.
        std::string where = key + "[" + std::to_string(i) + "].";
        const toml::table* rule = array[i].as_table();
        if (rule == nullptr) schema_fault(key + "[" + std::to_string(i) + "]", "must be a table");
        reject_misplaced_sections(*rule, where);
        // Braced initialisers are evaluated left to right, so a rule lacking both keys is reported
        // for find.
        rules.push_back({required_string(*rule, "find", where), required_string(*rule, "replace_with", where)});
    }
    return rules;
}

std::string describe(const toml::parse_error& error) {
    std::ostringstream text;
    text << error.description() << " (line " << error.source().begin.line << ", column "
         << error.source().begin.column << ")";
    return text.str();
}

// Reads the whole file; open and read failures are fatal errors.
std::string read_file(const std::string& path) {
    platform::FileHandle file{};
    int error = 0;
    if (!platform::open_for_reading(path, file, error)) {
        fatal_error("Error opening configuration file " + path + ".", platform::os_error_detail(error));
    }
    std::string content;
    char buffer[8192];
    for (;;) {
        platform::ReadResult read = platform::read_some(file, buffer, sizeof buffer);
        // The error is tested before the byte count, or a failed read that brought no bytes would
        // pass for the end of the file and leave a truncated configuration.
        if (read.error != 0) fatal_error("Error reading configuration file.", platform::os_error_detail(read.error));
        if (read.bytes == 0) break;
        content.append(buffer, read.bytes);
    }
    platform::close_handle(file);
    return content;
}

}  // namespace

Config parse_config(std::string_view text) {
    // substr stops at the end of the text, so one shorter than the three-byte mark is compared
    // without harm.
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
    toml::table root;
    try {
        root = toml::parse(text);
    } catch (const toml::parse_error& error) {
        // Rethrown as ConfigError so that callers have one type to catch for bad syntax and bad
        // shape alike.
        throw ConfigError(describe(error));
    }
    Config config;
    // The first fault throws, so the user sees one at a time, those of [general] before the
    // others.
    config.general = read_general(root);
    config.id = read_string_map(root, "id");
    config.option = read_string_map(root, "option");
    config.replace_output = read_rules(root, "replace_output");
    config.replace_input = read_rules(root, "replace_input");
    return config;
}

std::string config_path_for(std::string_view executable) {
    return replace_extension(executable, "toml");
}

Config load_config_from(const std::string& path) {
    std::string text = read_file(path);
    if (!is_valid_utf8(text)) fatal_error("Error reading configuration file.", "stream did not contain valid UTF-8");
    try {
        // fatal_error never returns, which is why nothing follows the handler.
        return parse_config(text);
    } catch (const ConfigError& error) {
        // Fatal, before any engine is started, like the file's other faults.
        fatal_error("Invalid configuration file " + path + ".", error.what());
    }
}

Config load_config() {
    int error = 0;
    std::string executable = platform::executable_path(error);
    // An empty path is the sign of failure; error has a meaning only then.
    if (executable.empty()) fatal_error("Error opening configuration file .", platform::os_error_detail(error));
    return load_config_from(config_path_for(executable));
}
