#include "relay.h"

#include "fatal_error.h"
#include "line_reader.h"

#include <memory>

namespace {

// Closes a pipe end on every way out of a relay thread, faults included.
struct HandleCloser {
    platform::FileHandle handle;
    ~HandleCloser() { platform::close_handle(handle); }
};

struct CloseRequester {
    const EngineQueue::Sender& queue;
    ~CloseRequester() { queue.request_close(); }
};

}  // namespace

void write_gui_line(std::string_view text) {
    // Every line goes out in one unbuffered write, so writing is flushing.
    int error = platform::write_line(platform::standard_output(), text);
    if (error != 0) fatal_error("Error flushing stdout.", platform::os_error_detail(error));
}

void engine_output_relay(platform::FileHandle engine_output, EngineLineContext& context) {
    HandleCloser closer{engine_output};
    auto reader = std::make_unique<LineReader>(engine_output);
    std::string line;
    while (reader->read_line(line)) {
        std::string text = process_engine_line(line, context);
        if (!text.empty()) context.write_to_gui(text);
    }
}

void gui_input_relay(platform::FileHandle gui_input, const EngineQueue::Sender& queue, GuiLineContext& context) {
    CloseRequester close_when_done{queue};
    auto reader = std::make_unique<LineReader>(gui_input);
    std::string line;
    while (reader->read_line(line)) {
        if (!queue.send(process_gui_line(line, context))) return;
    }
}

void engine_input_writer(EngineQueue::Receiver receiver, platform::FileHandle engine_input, const LogTarget& log) {
    HandleCloser closer{engine_input};
    EngineQueue::Receiver owned = std::move(receiver);  // declared later, so dropped before the pipe closes
    while (std::optional<std::string> line = owned.receive()) {
        if (platform::write_line(engine_input, *line) != 0) return;
        write_log_entry(log, "In: " + *line);
        if (*line == "quit") return;
    }
}
