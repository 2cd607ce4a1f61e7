// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend_state.h"

#include <utility>

#include "book/book_state.h"
#include "core/settings.h"
#include "input_line.h"
#include "protocol.h"

FrontEndState FrontEnd;

bool Pondering() { return Settings.ponder > 1; }

bool OwnSearchUnderWay() { return FrontEnd.SearchUnderWay && Settings.ponder <= 1 && !Settings.analyzeMode; }

void HoldUntilSearchEnds(std::function<void()> work) { FrontEnd.HeldWork.push_back(std::move(work)); }

void CarryOutHeldWork() {
  std::vector<std::function<void()>> work;
  work.swap(FrontEnd.HeldWork);
  for (const auto& step : work) step();
}

void FrontEndState::Reset() {
  ResetSettings();
  Books.Reset();
  TestsTried = FrontEnd.TestsSolved = 0;
  SuppressPrompt = false;
  PonderMove = Move{};
  PonderReplyCount = 0;
  ResignCount = 0;
  SearchUnderWay = FrontEnd.SearchAbandoned = false;
  HeldWork.clear();
  ExpectedReply = ExpectedReplyRecord{};
  InputLine[0] = '\0';
  DiscardPendingInput();
  UseProtocol(Protocol::Console);
}
