// SPDX-License-Identifier: GPL-3.0-or-later
// Test positions: a FEN line the console takes as a problem to solve.
#pragma once
#include "interpreter_actions.h"

// A FEN line: set it up, search it and check the engine's move against the solution.
Outcome TestPosition(const char* line);
