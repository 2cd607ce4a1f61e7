// SPDX-License-Identifier: GPL-3.0-or-later
// The console's command table and reader (xboard protocol 1 speaks the
// console's dialogue), and the actions of its commands that other protocols'
// tables use as well.
#pragma once
#include <span>

#include "command_table.h"

const CommandReader& ConsoleReader();
std::span<const Command> ConsoleCommandTable();

// A line that no table takes: a test position (a FEN line) or a move.
Outcome ConsoleOtherLine(const char* line);
bool LooksLikeTestPosition(const char* line);

// Stops the running ponder search and keeps the line for after it.
Outcome StopPonderSearch();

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
