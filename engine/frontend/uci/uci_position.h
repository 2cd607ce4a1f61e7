// SPDX-License-Identifier: GPL-3.0-or-later
// A UCI client's "position": the start position or a whole FEN record, and the
// game's moves in coordinate notation.
#pragma once
#include <string_view>

#include "board/move.h"
#include "frontend/interpreter_actions.h"

// "position startpos|fen F [moves M...]", the words after "position". A FEN
// it cannot read or a move not legal where it stands refuses the whole
// command, with a message naming it: the position stays what it was.
Outcome SetUciPosition(const char* words);

// A move in coordinate notation ("e2e4", "e1g1", "e7e8q") legal where it
// stands: the generator's record of it in list, or null. The text must spell
// the move exactly as the engine writes it, so that e1g1 is never Black's
// castling.
const Move* LegalCoordinateMove(std::string_view word, const Move* list, int count);
