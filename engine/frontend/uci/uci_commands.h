// SPDX-License-Identifier: GPL-3.0-or-later
// The UCI command reader: a client that says "uci" before a game gets UCI
// from then on. Its commands are words with any blanks around them; what
// each does to a running search is in its table entry.
#pragma once
#include "frontend/command_table.h"

const CommandReader& UciReader();

// The console's "uci": before a game, UCI from now on and the handshake
// (identity, options, "uciok"). The second build cannot stop a search on
// request and says so in its own dialogue.
Outcome EnterUci(const char* line);
