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

// A search begins that reports count lines (at most MAX_LINES): none of them
// has been scored yet.
void BeginLines(int count);

// The record becomes the line of the root move and its continuation (a row of
// the table) with the score, scored by the running iteration. The root move
// may be on the board (while its own search runs) or not; the continuation is
// taken as far as it is legal after it.
void RecordLine(RootLine& record, const Move& rootMove, const Move* continuation, int score);

// A line the table cut short (an entry settled a node of it, which then left
// no line) goes on with the moves the table holds as best for the positions
// along it, as far as they are legal and no position comes back, to at most
// plies moves.
void ExtendFromTable(RootLine& line, int plies);

// A line that ends in a mate goes on from the table to the mate its score counts.
void CompleteMatingLine(RootLine& line);

// How many of the lines, from the best on, the running iteration has scored:
// all of them once it has ended, fewer when it was stopped.
int LinesScored();

// Puts the lines, best first, with the root moves at the front of the root
// list in the same order (their node counts stay where they are); when
// another line comes first, row 0 of the table becomes it. True in that case.
bool SortLines();
