// SPDX-License-Identifier: GPL-3.0-or-later
// A UCI client's "position": the start position or a whole FEN record, and the
// game's moves in coordinate notation.
#pragma once
#include "frontend/interpreter_actions.h"

// "position startpos|fen F [moves M...]", the words after "position". A FEN
// it cannot read or a move not legal where it stands refuses the whole
// command, with a message naming it: the position stays what it was.
Outcome SetUciPosition(const char* words);
