// SPDX-License-Identifier: GPL-3.0-or-later
// Where a fatal condition found in a lower layer ends the program.
#pragma once
#include "core/fatal_error.h"

// Prints the message on its stream and ends the program with its status (or
// by abort, as a failed check asks).
[[noreturn]] void ExitOnFatalError(const FatalError& fatal);
