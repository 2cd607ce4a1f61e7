// SPDX-License-Identifier: GPL-3.0-or-later
#include "relay.h"

#include "fatal_error.h"
#include "line_reader.h"

#include <memory>
#include <vector>

namespace {

// Gathered GUI output is written at the latest when it reaches this size.
constexpr std::size_t kGuiBatchLimit = 65536;

// Closes a pipe end on every way out of a relay thread, faults included.
struct HandleCloser {
    platform::FileHandle handle;
    ~HandleCloser() { platform::close_handle(handle); }
};

struct CloseRequester {
    const EngineQueue::Sender& queue;
    ~CloseRequester() { queue.request_close(); }
};

// The log says once for each direction that its lines that are not UTF-8 are
// read as code page 1252, the encoding of Windows GUIs and engines.
void note_conversion_once(const LineReader& reader, bool& noted, const LogTarget& log, std::string_view side) {
    if (noted || !reader.last_line_converted()) return;
    noted = true;
    write_log_entry(log, "Note: a line from the " + std::string(side) +
                             " is not UTF-8: it and any like it are read as Windows-1252");
}

}  // namespace

void GuiOutput::add(std::string_view text) {
    pending_.append(text).push_back('\n');
}

void GuiOutput::flush() {
    if (pending_.empty()) return;
    // Standard output is written unbuffered, so a failed write is the failed flush.
    int error = platform::write_all(platform::standard_output(), pending_);
    if (error != 0) fatal_error("Error flushing stdout.", platform::os_error_detail(error));
    pending_.clear();
}

bool engine_output_relay(platform::FileHandle engine_output, EngineLineContext& context, GuiOutput& gui) {
    HandleCloser closer{engine_output};
    auto reader = std::make_unique<LineReader>(engine_output);
    std::string line;
    bool noted = false;
    bool wrote_anything = false;
    while (reader->read_line(line)) {
        wrote_anything = true;
        note_conversion_once(*reader, noted, context.log, "engine");
        std::string text = process_engine_line(line, context);
        if (!text.empty()) gui.add(text);
        if (!reader->has_buffered_line() || gui.pending_size() >= kGuiBatchLimit) gui.flush();
    }
    gui.flush();
    return wrote_anything;
}

void gui_input_relay(platform::FileHandle gui_input, const EngineQueue::Sender& queue, GuiLineContext& context) {
    CloseRequester close_when_done{queue};
    auto reader = std::make_unique<LineReader>(gui_input);
    std::string line;
    bool noted = false;
    while (reader->read_line(line)) {
        note_conversion_once(*reader, noted, context.log, "GUI");
        if (!queue.send(process_gui_line(line, context))) return;
    }
}

void engine_input_writer(EngineQueue::Receiver receiver, platform::FileHandle engine_input, const LogTarget& log) {
    HandleCloser closer{engine_input};
    EngineQueue::Receiver owned = std::move(receiver);  // declared later, so dropped before the pipe closes
    std::vector<std::string> lines;
    std::string bytes;
    while (owned.receive_all(lines)) {
        // The lines waiting together go out in one write, up to and including "quit".
        std::size_t count = 0;
        bool quit = false;
        bytes.clear();
        while (count < lines.size() && !quit) {
            bytes.append(lines[count]).push_back('\n');
            quit = lines[count++] == "quit";
        }
        if (platform::write_all(engine_input, bytes) != 0) return;
        for (std::size_t i = 0; i < count; ++i) write_log_entry(log, "In: " + lines[i]);
        if (quit) return;
    }
}
