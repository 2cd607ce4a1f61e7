// SPDX-License-Identifier: GPL-3.0-or-later
// The command interpreter: xboard and console commands, moves in every
// notation, comments and FEN test positions, one input line per call.
#pragma once

// Carries out InputLine (reading a line first when it is empty). 1: carried
// out, call again; 0: leave (the game loop ends the program; during a ponder
// search the search goes on or stops, and a kept line is carried out later).
int ProcessCommand();

// The "level" command on the text after "level ".
void SetLevel(const char* text);

// The draw score the "rating" command sets for the two ratings.
int DrawScoreFromRatings(int own, int opponent);
