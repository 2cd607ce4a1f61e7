// SPDX-License-Identifier: GPL-3.0-or-later
#include "adapter_run.h"

#include "config.h"
#include "engine_errors.h"
#include "fatal_error.h"
#include "file_paths.h"
#include "relay.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// How long the report of an engine that ended at once waits for the rest of
// what it wrote on its standard error.
constexpr std::chrono::milliseconds kErrorOutputWait{2000};

// Runs a relay thread's body; an unexpected fault is remembered, so the run
// ends with a failure status once the other threads are done.
template <typename Body>
std::thread start_relay(std::atomic<bool>& faulted, std::atomic<bool>& done, Body body) {
    return std::thread([&faulted, &done, body = std::move(body)]() mutable {
        try {
            body();
        } catch (...) {
            faulted = true;
        }
        done = true;
    });
}

}  // namespace

int exit_status_for(std::int64_t engine_code) {
    return engine_code >= 0 && engine_code <= 255 ? static_cast<int>(engine_code) : 1;
}

void run_adapter() {
    platform::prepare_process();
    Config config = load_config();

    int path_error = 0;
    std::string executable = platform::executable_path(path_error);
    LogTarget log{config.logging_enabled(), replace_extension(executable, "log")};

    auto [sender, receiver] = EngineQueue::create();
    platform::EngineProcess engine = platform::start_engine(config.general.command);

    EngineQueue::Sender output_sender = sender;
    EngineQueue::Sender gui_sender = sender;
    GuiOutput gui_output;
    EngineLineContext engine_side{config,
                                  log,
                                  std::string(file_name(config_path_for(executable))),
                                  RuleList(config.replace_output, Direction::engine_output),
                                  output_sender,
                                  [&gui_output](std::string_view text) { gui_output.add(text); }};
    GuiLineContext gui_side{config, log, RuleList(config.replace_input, Direction::gui_input)};

    // Read for as long as anything holds the engine's standard error open; never waited for.
    EngineErrorOutput engine_errors;
    std::thread([&engine_errors, handle = engine.errors] { engine_errors.read_all(handle); }).detach();

    std::atomic<bool> faulted{false};
    std::atomic<bool> output_done{false}, gui_done{false}, writer_done{false};
    bool engine_wrote = false;
    std::thread output_thread = start_relay(
        faulted, output_done, [&] { engine_wrote = engine_output_relay(engine.output, engine_side, gui_output); });
    std::thread gui_thread = start_relay(faulted, gui_done, [&] {
        gui_input_relay(platform::standard_input(), gui_sender, gui_side);
    });
    std::thread writer_thread = start_relay(faulted, writer_done, [&, owned = std::move(receiver)]() mutable {
        engine_input_writer(std::move(owned), engine.input, log);
    });

    platform::EngineExit exit = platform::wait_for_engine(engine);
    output_thread.join();
    // The engine is gone and its output relayed: nothing queued can reach it now.
    sender.request_close();
    writer_thread.join();
    // The GUI relay may be waiting for a line that could go nowhere; the run does
    // not wait for it, but does for one already finishing.
    if (gui_done) {
        gui_thread.join();
    } else {
        gui_thread.detach();
    }

    if (exit.error != 0) fatal_error("Error starting the engine.", platform::os_error_detail(exit.error));
    if (!faulted && engine_failed_silently(exit, engine_wrote)) {
        report_engine_failure(config.general.command, exit, engine_errors.kept_text(kErrorOutputWait), log);
    }
    platform::exit_now(faulted ? 1 : exit_status_for(exit.code));
}
