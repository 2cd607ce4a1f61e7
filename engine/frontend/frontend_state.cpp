// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend_state.h"

#include <utility>
#include <vector>

#include "core/settings.h"
#include "input_line.h"
#include "protocol.h"

int TestsTried = 0;
int TestsSolved = 0;

char InputLine[INPUT_LINE_SIZE];
bool SuppressPrompt = false;

Move PonderMove;
Move PonderReplies[MAX_MOVES];
int PonderReplyCount = 0;

int ResignCount = 0;

bool SearchUnderWay = false;
bool SearchAbandoned = false;
ExpectedReplyRecord ExpectedReply;

namespace {

std::vector<std::function<void()>> HeldWork;

}  // namespace

bool Pondering() { return PonderSearchRunning(); }

bool OwnSearchUnderWay() { return SearchUnderWay && !PonderSearchRunning() && !Settings.analyzeMode; }

void HoldUntilSearchEnds(std::function<void()> work) { HeldWork.push_back(std::move(work)); }

void CarryOutHeldWork() {
  std::vector<std::function<void()>> work;
  work.swap(HeldWork);
  for (const auto& step : work) step();
}

void ResetFrontEndState() {
  ResetSettings();
  TestsTried = TestsSolved = 0;
  SuppressPrompt = false;
  PonderMove = Move{};
  PonderReplyCount = 0;
  ResignCount = 0;
  SearchUnderWay = SearchAbandoned = false;
  HeldWork.clear();
  ExpectedReply = ExpectedReplyRecord{};
  InputLine[0] = '\0';
  DiscardPendingInput();
  UseProtocol(Settings.xboardMode);  // the console's dialogue, xboard protocol 1 by option
}
