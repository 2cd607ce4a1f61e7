// SPDX-License-Identifier: GPL-3.0-or-later
// process_engine_line and process_gui_line: what happens to each relayed line,
// the user's rules plus the UCI id and option handling.
#pragma once

#include "config.h"
#include "engine_queue.h"
#include "log_file.h"
#include "rules.h"

#include <functional>
#include <string>
#include <string_view>

// What the engine direction needs; owned by engine_output_relay.
struct EngineLineContext {
    const Config& config;
    const LogTarget& log;
    std::string config_file_name;  // named in the pseudo-option at "uciok"
    RuleList output_rules;
    const EngineQueue::Sender& queue;
    // Passes one line to the GUI, ahead of the line being processed.
    std::function<void(std::string_view)> write_to_gui;
};

// What the GUI direction needs; owned by gui_input_relay.
struct GuiLineContext {
    const Config& config;
    const LogTarget& log;
    RuleList input_rules;
};

// Rewrites one engine line; returns the text for the GUI (empty: pass nothing).
// At "uciok" announces the configuration file and queues the fixed option values.
std::string process_engine_line(std::string_view line, EngineLineContext& context);

// Rewrites one GUI line; returns the text for the engine, sent even when empty.
std::string process_gui_line(std::string_view line, GuiLineContext& context);

// The pseudo-option line that names the configuration file.
std::string parameters_option_line(std::string_view config_file_name);
