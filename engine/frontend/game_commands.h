// SPDX-License-Identifier: GPL-3.0-or-later
// The actions of the game's commands that more than one dialogue's table names:
// the console's (xboard protocol 1) and xboard protocol 2 share most of them,
// UCI its "quit"; and what becomes of a line that no table takes, a move or a
// test position.
#pragma once
#include "interpreter_actions.h"

// A line that no table takes: a test position (a FEN line) or a move.
Outcome MoveOrTestPosition(const char* line);
bool LooksLikeTestPosition(const char* line);

Outcome ExitAnalyzeMode(const char* line);
Outcome Quit(const char* line);
Outcome Analyze(const char* line);
Outcome Force(const char* line);
Outcome NewGame(const char* line);
Outcome Post(const char* line);
Outcome NoPost(const char* line);
Outcome Time(const char* line);
Outcome OpponentTime(const char* line);
Outcome Rating(const char* line);
Outcome Hard(const char* line);
Outcome Easy(const char* line);
Outcome Ignore(const char* line);
Outcome Undo(const char* line);
Outcome Remove(const char* line);
Outcome Edit(const char* line);

// "depth" and "sd": plies as hundredths, 2 to 40 plies.
int DepthInHundredths(int plies);

// The draw score the "rating" command sets for the two ratings.
int DrawScoreFromRatings(int own, int opponent);
