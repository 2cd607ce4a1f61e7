// SPDX-License-Identifier: GPL-3.0-or-later
// The one file of the shared front end that knows the dialogues: it installs
// the one in force and hands each what it reads of another.
#include "protocol.h"

#include <cstdarg>
#include <cstdio>

#include "frontend/console/console_commands.h"
#include "frontend/console/console_reporter.h"
#include "frontend/uci/uci_commands.h"
#include "frontend/uci/uci_reporter.h"
#include "frontend/xboard/xboard2_commands.h"
#include "frontend/xboard/xboard2_reporter.h"

namespace {

// Holds functions rather than objects, so a reporter or reader is asked for at each use and none
// has to exist when these tables are initialised.
struct Dialogue {
  Reporter& (*reporter)();
  const CommandReader& (*reader)();
};

const Dialogue ConsoleDialogue = {ConsoleReporter, ConsoleReader};
const Dialogue Xboard2Dialogue = {Xboard2Reporter, Xboard2Reader};
const Dialogue UciDialogue = {UciReporter, UciReader};

const Dialogue& DialogueOf(Protocol protocol) {
  switch (protocol) {
    case Protocol::Xboard2: return Xboard2Dialogue;
    case Protocol::Uci: return UciDialogue;
    case Protocol::Console:
    case Protocol::XboardByOption:
    case Protocol::XboardAnnounced: break;
  }
  return ConsoleDialogue;
}

// Starts at the console, so Report and Reader work before the first UseProtocol.
const Dialogue* InForce = &ConsoleDialogue;

const Command ProtocolChangeCommands[] = {
    // line          guard  action
    {"protover ",    N,     Protover},  // protocol 2 and its features, or nothing
    {"uci\n",        N,     EnterUci},  // UCI from here on, before a game
};

}  // namespace

Protocol ProtocolInForce() { return Settings.xboardMode; }

// Moves the setting, the dialogue and the search's reporter together; assigning
// Settings.xboardMode alone would change what ProtocolInForce says but not who reports.
void UseProtocol(Protocol protocol) {
  Settings.xboardMode = protocol;
  InForce = &DialogueOf(protocol);
  Searcher.SearchReport = &InForce->reporter();
}

Reporter& Report() { return InForce->reporter(); }

const CommandReader& Reader() { return InForce->reader(); }

std::span<const Command> ProtocolChanges() { return ProtocolChangeCommands; }

std::span<const Command> ProtocolOneCommands() { return ConsoleCommandTable(); }

void Acknowledge(const char* format, ...) {
  char text[256];
  va_list arguments;
  va_start(arguments, format);
  // Cuts a message at 255 characters and always terminates it.
  vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  Report().Acknowledge(text);
}
