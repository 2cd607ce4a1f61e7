// SPDX-License-Identifier: GPL-3.0-or-later
// The protocol the engine speaks, in one place. It starts in the console's
// dialogue, which xboard protocol 1 reads as it is (the option -x and the
// command "xboard" tell an xboard client from a person there); "protover 2"
// switches to xboard protocol 2, "uci" before a game to UCI. A protocol is a
// reporter (what the engine says) and a command reader (what it understands);
// the interpreter, the game loop and the search use whichever is in force and
// never ask which one it is.
#pragma once
#include "command_table.h"
#include "core/settings.h"
#include "reporter.h"

// Settings.xboardMode.
Protocol ProtocolInForce();

// Puts the protocol in force and installs its reporter (for the search too)
// and its reader; the console's three serve the console and xboard protocol 1.
void UseProtocol(Protocol protocol);

Reporter& Report();
// A formatted acknowledgement through the reporter in force.
void Acknowledge(const char* format, ...) __attribute__((format(printf, 1, 2)));
const CommandReader& Reader();

// What a dialogue reads of the others, handed on from here, where all of them
// are known: the lines that change the protocol ("protover 2", "uci"), which
// the console and protocol 2 read after their own commands, and protocol 1's
// commands (the console's), which protocol 2 reads after its own.
std::span<const Command> ProtocolChanges();
std::span<const Command> ProtocolOneCommands();
