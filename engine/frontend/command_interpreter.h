// SPDX-License-Identifier: GPL-3.0-or-later
// The command interpreter: one input line per call, carried out by the reader
// of the protocol in force (protocol.h): xboard and console commands, moves in
// every notation, comments and FEN test positions.
#pragma once
#include "command_table.h"

// Carries out InputLine (reading a line first when it is empty). 1: carried
// out, call again; 0: leave (the game loop ends the program; during a ponder
// search the search goes on or stops, and a kept line is carried out later).
int ProcessCommand();

// What the next waiting input line would do to a running search, by the
// reader in force; a line that has not fully arrived, or that the line reader
// will refuse, stops it. Reads nothing.
DuringSearch WaitingLineEffect();

// The reply to an answer-only line during a ponder search: with more input
// waiting the interpreter reads on; otherwise the ponder search goes on at once
// rather than wait for a line (with polling off it waits, as the interrupt that
// brought the line will not come again).
Outcome Answered();

// Stops the running ponder search and keeps the line for after it.
Outcome StopPonderSearch();
