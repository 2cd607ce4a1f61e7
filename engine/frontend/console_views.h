// SPDX-License-Identifier: GPL-3.0-or-later
// The text views of the console commands: board diagram, FEN, settings report,
// game history and evaluation report. All print on standard output. The board
// diagram lives with the board, as the search's log draws it too.
#pragma once
#include "board/show_board.h"

// Room for the longest FEN line PrintFen writes.
constexpr int FEN_TEXT_SIZE = 128;

// The piece placement and side to move as FEN ("rnbqkbnr/.../RNBQKBNR w").
void FormatPlacement(char* destination);

// The current position as one FEN line with its newline ("fen").
void FormatFen(char* destination);
void PrintFen();

void ShowSettings();     // "about"
void ListHistory();      // "history"
void ShowEvaluation();   // "score"
