// SPDX-License-Identifier: GPL-3.0-or-later
// The lines the root search reports (Searcher.Lines), which every protocol
// prints: the best line, and with several lines the next best ones. Each is
// copied from a row of the principal-variation table and cut before its first
// move that is not legal where it stands, found by playing the line. A row
// can end in moves of another position: a node whose window a table entry
// narrowed returns a bound inside its parent's window without writing its row,
// and the parent copies what an earlier node at that ply left there. The table
// also orders moves, so it stays as the search left it; only the copies are cut.
#pragma once
#include "board/move.h"
#include "search_state.h"

// The moves of row (terminated by a move whose from is 0) as far as they are
// legal one after the other from the position on the board, copied to legal
// (at most room of them); returns how many. The position is left as it was.
int LegalPrefix(const Move* row, Move* legal, int room);

// The record becomes the line of row with its score, scored by the running
// iteration. The moves of the row already on the board (the root move, while
// its own search runs) are taken as they were played; the rest as far as it
// is legal.
void RecordLine(RootLine& record, const Move* row, int score);
