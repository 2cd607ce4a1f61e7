// SPDX-License-Identifier: GPL-3.0-or-later
// Carrying out one input line through the reader of the protocol in force.
#include "command_interpreter.h"

#include <cstdio>
#include <cstring>

#include "board/position.h"
#include "core/settings.h"
#include "frontend_state.h"
#include "input_line.h"
#include "protocol.h"
#include "search/search_state.h"

namespace {

void Prompt() {
  if (!ForAPerson(Settings.xboardMode)) return;
  // The flag lasts for one prompt: it is cleared here, so the next call prints again.
  if (FrontEnd.SuppressPrompt) {
    FrontEnd.SuppressPrompt = false;
    return;
  }
  // Two plies share a move number: GamePly 4 and 5 both print 3.
  if (Pondering()) printf("\n[ pondering ]\n");
  else printf("[ %s, %i ]\n", Pos.SideToMove == WHITE ? "white" : "black", Pos.GamePly / 2 + 1);
}

bool Matches(const char* line, const Command& command) {
  return strncmp(line, command.text, strlen(command.text)) == 0;
}

Outcome CarryOut(const char* line) {
  const CommandReader& reader = Reader();
  for (std::span<const Command> table : reader.tables) {
    for (const Command& command : table) {
      if (!Matches(line, command)) continue;
      // The guard comes before the action, so a guarded command changes nothing while the ponder
      // search still runs.
      if (command.ponderGuard && Pondering()) return StopPonderSearch();
      const Outcome outcome = command.action(line);
      // An action can decline its line and leave it to later entries, which lets "exit\n" stand
      // twice in the console table; table order therefore matters.
      if (outcome == Outcome::NotThisEntry) continue;
      if (outcome == Outcome::Done && command.duringSearch == DuringSearch::Answers) return Answered();
      return outcome;
    }
  }
  return reader.otherLine(line);
}

}  // namespace

Outcome StopPonderSearch() {
  Searcher.StopSearch = StopRequest::AtOnce;
  return Outcome::Leave;
}

Outcome Answered() {
  return Pondering() && Settings.polling && !InputPending() ? Outcome::Pause : Outcome::Done;
}

int ProcessCommand() {
  Prompt();
  // A line kept by an earlier call is carried out before a new one is read.
  if (FrontEnd.InputLine[0] == '\0') ReadInputLine();
  switch (CarryOut(FrontEnd.InputLine)) {
    // InputLine is not cleared here, so the next call finds the same line again; Pause also
    // returns 0 but drops it.
    case Outcome::Leave: return 0;
    case Outcome::Pause: FrontEnd.InputLine[0] = '\0'; return 0;
    case Outcome::AsLeft: return 1;
    default: FrontEnd.InputLine[0] = '\0'; return 1;
  }
}

DuringSearch WaitingLineEffect() {
  // Lines that only need an answer are short; a longer one (a UCI client's
  // "position") cannot be peeked here, on the search's stack, and stops it.
  char line[INPUT_LINE_READ + 1];
  if (!PeekLine(line, sizeof line)) return DuringSearch::MovesNow;
  const CommandReader& reader = Reader();
  // The first entry that matches decides, since no action runs here to decline the line; entries
  // sharing a text need the same duringSearch.
  for (std::span<const Command> table : reader.tables)
    for (const Command& command : table)
      if (Matches(line, command)) return command.duringSearch;
  return reader.otherLineDuringSearch(line);
}
