// SPDX-License-Identifier: GPL-3.0-or-later
// Inside the command interpreter: what a carried-out line asks of it, and the
// two kinds of line that are not commands.
#pragma once

enum class Outcome {
  NotThisEntry,  // the entry does not apply after all; try the next one
  Done,          // carried out: the line is emptied, call again
  Leave,         // return 0 and keep the line, to be carried out later
  Pause,         // return 0 with the line emptied (a ponder search goes on)
  AsLeft,        // call again; the line stays as the action left it
};

// A FEN line: set it up, search it and check the engine's move against the solution.
Outcome TestPosition(const char* line);

// Anything else: a move of the side to move, or an illegal one.
Outcome UserMove(const char* line);

// A line that arrives during a ponder search: the expected reply or not.
Outcome PonderReply(const char* line);
