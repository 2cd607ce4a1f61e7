// SPDX-License-Identifier: GPL-3.0-or-later
// The adapter's one way to report a failure it cannot go on from.
#pragma once

#include <string>
#include <string_view>

inline constexpr std::string_view kFatalCaption = "Error, quitting!";

// The text shown to the user: message, a line of nine hyphens, detail.
std::string fatal_error_text(std::string_view message, std::string_view detail);

// Shows message and detail to the user, then ends the whole process with status 1.
// Callable from any thread; other threads are not waited for.
[[noreturn]] void fatal_error(std::string_view message, std::string_view detail);
