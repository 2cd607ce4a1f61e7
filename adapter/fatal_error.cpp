// SPDX-License-Identifier: GPL-3.0-or-later
#include "fatal_error.h"

#include "platform.h"

#include <mutex>

std::string fatal_error_text(std::string_view message, std::string_view detail) {
    std::string text;
    text.append(message).append("\n---------\n").append(detail);
    return text;
}

void fatal_error(std::string_view message, std::string_view detail) {
    // Two threads failing together each get their report out whole; the first ends the run.
    static std::mutex reporting;
    std::lock_guard<std::mutex> lock(reporting);
    platform::show_error_box(kFatalCaption, fatal_error_text(message, detail));
    platform::exit_now(1);
}
