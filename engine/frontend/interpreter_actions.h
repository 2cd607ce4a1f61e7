// SPDX-License-Identifier: GPL-3.0-or-later
// Inside the command interpreter: what a carried-out line asks of it. The two
// kinds of line that are not commands are test_position.h and user_move.h.
// header-only: one enumeration.
#pragma once

enum class Outcome {
  NotThisEntry,  // the entry does not apply after all; try the next one
  Done,          // carried out: the line is emptied, call again
  Leave,         // return 0 and keep the line, to be carried out later
  Pause,         // return 0 with the line emptied (a ponder search goes on)
  AsLeft,        // call again; the line stays as the action left it
};
