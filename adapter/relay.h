// SPDX-License-Identifier: GPL-3.0-or-later
// The three relay threads that carry lines between GUI and engine.
#pragma once

#include "engine_queue.h"
#include "line_processing.h"
#include "log_file.h"
#include "platform.h"

#include <atomic>

// Lines for the GUI (standard output). Lines are gathered only while further
// engine lines are already at hand, and written before the relay waits for more,
// so no line sits in the buffer while the adapter waits. A failed write ends the
// run with status 1.
class GuiOutput {
public:
    void add(std::string_view text);
    void flush();
    std::size_t pending_size() const { return pending_.size(); }

private:
    std::string pending_;
};

// Reads the engine's lines, processes them and writes the results to the GUI.
// Closes the engine's output pipe when it ends. Returns whether the engine
// wrote anything at all.
bool engine_output_relay(platform::FileHandle engine_output, EngineLineContext& context, GuiOutput& gui);

// Reads the GUI's lines, processes them and queues them for the engine. At its
// end asks the queue to close once drained, so the engine sees end of input.
void gui_input_relay(platform::FileHandle gui_input, const EngineQueue::Sender& queue, GuiLineContext& context);

// Writes queued lines to the engine and logs them, until the queue closes, a
// write fails or "quit" has been written. Then drops the receiving end and
// closes the engine's input.
void engine_input_writer(EngineQueue::Receiver receiver, platform::FileHandle engine_input, const LogTarget& log);
