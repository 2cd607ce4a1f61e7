// SPDX-License-Identifier: GPL-3.0-or-later
// The adapter's run from start to end: configuration, engine, relay threads, status.
#pragma once

#include <cstdint>

// The adapter's exit status for the engine's exit code: the code itself when it
// lies in 0..255, otherwise 1 (crash codes, negative codes, larger values).
int exit_status_for(std::int64_t engine_code);

// Runs the adapter and ends the process with its exit status.
[[noreturn]] void run_adapter();
