// SPDX-License-Identifier: GPL-3.0-or-later
// The protocol the engine speaks, in one place. It starts in the console's
// dialogue, which xboard protocol 1 reads as it is (Settings.xboardMode tells
// the console from an xboard client there); "protover 2" switches to xboard
// protocol 2, "uci" before a game to UCI. A protocol is a reporter (what the
// engine says) and a command reader (what it understands); the interpreter,
// the game loop and the search use whichever is in force and never ask which
// one it is.
#pragma once
#include "command_table.h"
#include "reporter.h"

enum class Protocol { Console, Xboard2, Uci };

Protocol ProtocolInForce();

// Installs the protocol's reporter (for the search too) and its reader.
void UseProtocol(Protocol protocol);

Reporter& Report();
const CommandReader& Reader();
