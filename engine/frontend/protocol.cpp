// SPDX-License-Identifier: GPL-3.0-or-later
#include "protocol.h"

#include <cstdarg>
#include <cstdio>

#include "console_commands.h"
#include "console_reporter.h"
#include "uci_commands.h"
#include "uci_reporter.h"
#include "xboard2_commands.h"
#include "xboard2_reporter.h"

namespace {

struct Dialogue {
  Protocol protocol;
  Reporter& (*reporter)();
  const CommandReader& (*reader)();
};

const Dialogue Dialogues[] = {
    {Protocol::Console, ConsoleReporter, ConsoleReader},
    {Protocol::Xboard2, Xboard2Reporter, Xboard2Reader},
    {Protocol::Uci, UciReporter, UciReader},
};

const Dialogue* InForce = &Dialogues[0];

}  // namespace

Protocol ProtocolInForce() { return InForce->protocol; }

void UseProtocol(Protocol protocol) {
  for (const Dialogue& dialogue : Dialogues)
    if (dialogue.protocol == protocol) InForce = &dialogue;
  SearchReport = &InForce->reporter();
}

Reporter& Report() { return InForce->reporter(); }

const CommandReader& Reader() { return InForce->reader(); }

void Acknowledge(const char* format, ...) {
  char text[256];
  va_list arguments;
  va_start(arguments, format);
  vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  Report().Acknowledge(text);
}
