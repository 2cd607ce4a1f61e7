// SPDX-License-Identifier: GPL-3.0-or-later
// A line that is no command: the user's move, played or refused.
#pragma once
#include "interpreter_actions.h"

// Anything else: a move of the side to move, or an illegal one.
Outcome UserMove(const char* line);

// A line that arrives during a ponder search: the expected reply or not.
Outcome PonderReply(const char* line);
