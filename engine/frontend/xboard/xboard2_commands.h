// SPDX-License-Identifier: GPL-3.0-or-later
// The commands of xboard protocol 2, read before the console's: the new ones
// (ping, setboard, usermove, st, sd, memory, result, playother, hint, ...), and
// the console's commands that a protocol-2 client sends while the engine
// searches, each with what it does to that search.
#pragma once
#include "frontend/command_table.h"

const CommandReader& Xboard2Reader();

// "protover N": from version 2 on, protocol 2 and its features; protocol 1 goes
// on silently for a lower version.
Outcome Protover(const char* line);
