// SPDX-License-Identifier: GPL-3.0-or-later
// Stage 1's reading of PGN games: the result tag gives the value of each side's
// moves; the moves are replayed from the start position and recorded as cells.
#pragma once

// Stage 1. Games are read from standard input.
void StartGameInput();
int FindGameResult();
void ParseGame();
