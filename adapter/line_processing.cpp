// SPDX-License-Identifier: GPL-3.0-or-later
#include "line_processing.h"

#include "fatal_error.h"

namespace {

bool starts_with(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

void override_id(std::string& text, const Config& config) {
    for (const auto& [key, value] : config.id) {
        std::string prefix = "id " + key + " ";
        if (starts_with(text, prefix)) text = prefix + value;
    }
}

// A fixed option is shown as a one-choice combo box under its name plus "*".
void override_options(std::string& text, const Config& config) {
    for (const auto& [key, value] : config.option) {
        if (starts_with(text, "option name " + key + " ")) {
            text = "option name " + key + "* type combo default " + value + " var " + value;
        }
    }
}

void finish_uci_handshake(EngineLineContext& context) {
    context.write_to_gui(parameters_option_line(context.config_file_name));
    for (const auto& [key, value] : context.config.option) {
        // The engine's writer has ended: the fixed value can never reach the
        // engine, which would then play with a value the configuration forbids.
        if (!context.queue.send("setoption name " + key + " value " + value))
            fatal_error("Could not send text to write.", "sending on a closed channel");
    }
}

}  // namespace

std::string parameters_option_line(std::string_view config_file_name) {
    std::string name(config_file_name.empty() ? "toml" : config_file_name);
    return "option name * parameters set by type combo default " + name + " var " + name;
}

std::string process_engine_line(std::string_view line, EngineLineContext& context) {
    std::string text = apply_rules(line, context.output_rules);
    override_id(text, context.config);
    override_options(text, context.config);
    if (text == "uciok") finish_uci_handshake(context);
    if (text != line) write_log_entry(context.log, "Out (raw): " + std::string(line));
    write_log_entry(context.log, "Out: " + text);
    return text;
}

std::string process_gui_line(std::string_view line, GuiLineContext& context) {
    std::string text(line);
    // The GUI may not change the values the configuration fixes.
    for (const auto& entry : context.config.option) {
        if (starts_with(text, "setoption name " + entry.first + " ")) text.clear();
    }
    text = apply_rules(text, context.input_rules);
    if (text != line) write_log_entry(context.log, "In (raw): " + std::string(line));
    return text;
}
