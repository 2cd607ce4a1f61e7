// SPDX-License-Identifier: GPL-3.0-or-later
// The text views of the console commands: board diagram, FEN, settings report,
// game history and evaluation report. All print on standard output. The board
// diagram lives with the board, as the search's log draws it too; the FEN text
// with the shared front end, as the position editor writes it too.
#pragma once
#include "board/show_board.h"
#include "frontend/fen_text.h"

void PrintFen();

void ShowSettings();     // "about"
void ListHistory();      // "history"
void ShowEvaluation();   // "score"
