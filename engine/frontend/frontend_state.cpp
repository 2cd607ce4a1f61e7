// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend_state.h"

#include <utility>

#include "book/book_state.h"
#include "core/settings.h"
#include "input_line.h"
#include "protocol.h"

// Holds the front end's single state object, puts it back to start-up values, and queues work that
// must wait for a running search. EngineTurn empties the queue once SearchUnderWay is false again.
FrontEndState FrontEnd;

bool Pondering() { return PonderSearchRunning(); }

bool OwnSearchUnderWay() { return FrontEnd.SearchUnderWay && !PonderSearchRunning() && !Settings.analyzeMode; }

void HoldUntilSearchEnds(std::function<void()> work) { FrontEnd.HeldWork.push_back(std::move(work)); }

void CarryOutHeldWork() {
  std::vector<std::function<void()>> work;
  // The queue is emptied before any step runs, so a step that holds new work adds to a fresh list
  // and does not disturb this loop; that work waits for the next call.
  work.swap(FrontEnd.HeldWork);
  for (const auto& step : work) step();
}

void FrontEndState::Reset() {
  // Comes before UseProtocol, which is given the xboardMode set here.
  ResetSettings();
  Books.Reset();
  FrontEnd.TestsTried = FrontEnd.TestsSolved = 0;
  FrontEnd.SuppressPrompt = false;
  FrontEnd.PonderMove = Move{};
  FrontEnd.PonderReplyCount = 0;
  FrontEnd.ResignCount = 0;
  FrontEnd.SearchUnderWay = FrontEnd.SearchAbandoned = false;
  FrontEnd.HeldWork.clear();
  FrontEnd.ExpectedReply = ExpectedReplyRecord{};
  FrontEnd.Options = FrontEnd.CommandLineOptions = OptionValues{};
  FrontEnd.LogFileName.clear();
  FrontEnd.InputLine[0] = '\0';
  DiscardPendingInput();
  UseProtocol(Settings.xboardMode);  // the console's dialogue, xboard protocol 1 by option
}
