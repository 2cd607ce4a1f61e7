// SPDX-License-Identifier: GPL-3.0-or-later
#include "input_polling.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "board/position.h"
#include "command_interpreter.h"
#include "core/build_variant.h"
#include "core/settings.h"
#include "frontend_state.h"
#include "input_line.h"
#include "platform/platform.h"
#include "protocol.h"
#include "search/root_search.h"
#include "search/search_state.h"
#include "search/thinking.h"
#include "search/time_control.h"

namespace {

// Milliseconds the poll interval aims at. A move that reaches a pondering
// engine waits for the next poll, and that wait counts on the engine's clock:
// with a poll a second it cost half a second a move on average, and with fifty
// a second still a hundredth, which near the end of a sudden-death clock is
// the whole move. About two hundred polls a second, a system call each, cost
// nothing next to the search.
constexpr int PollSpacing = 5;

// Nodes between polls at most: two hundred polls a second of a search at two
// billion nodes a second. The bound keeps the growth inside an int.
constexpr int MaxPollInterval = 10'000'000;

}  // namespace

int AdaptedPollInterval(int interval, long long millisecondsSinceLastPoll) {
  int64_t next = interval;
  // At least one node more or less, so a small interval can still move.
  if (millisecondsSinceLastPoll < PollSpacing) next = std::max<int64_t>(next * 11 / 10, next + 1);
  else next = std::min<int64_t>(next * 10 / 11, next - 1);
  return static_cast<int>(std::clamp<int64_t>(next, 1, MaxPollInterval));
}

void PollStep() {
  if (InterruptPending) {
    InterruptPending = false;
    InputHandler(SIGINT);
  }
  if (Pos.SearchPly > FrontEnd.DeepestPly) FrontEnd.DeepestPly = Pos.SearchPly;
  // A client's node limit for this search, and the nodes a move of the settings
  // (a ponder search goes on: its nodes count once it is the engine's move).
  if (Searcher.NodeCount >= FrontEnd.NodeLimit ||
      (Settings.nodesPerMove != 0 && Searcher.NodeCount >= Settings.nodesPerMove && !PonderSearchRunning()))
    Searcher.StopSearch = StopRequest::TimeUp;
  if (Searcher.NodeCount <= FrontEnd.LastPollNodes + static_cast<uint64_t>(FrontEnd.PollInterval) && Searcher.NodeCount != 1) return;
  if (Searcher.NodeCount == 1) FrontEnd.DeepestPly = Pos.SearchPly;  // a new search
  // The wall clock in milliseconds, whatever clock the time control reads: the
  // spacing is about how long input waits, and centiseconds are too coarse.
  const long long now = WallClockMilliseconds();
  // The first node of a search always polls; the time since the poll before
  // spans the pause between two searches, not PollInterval nodes, so it says
  // nothing about the interval. Adapted there, short searches in a row (fast
  // games, pondering) kept the interval at several tenths of a second.
  if (Searcher.NodeCount != 1) FrontEnd.PollInterval = AdaptedPollInterval(FrontEnd.PollInterval, now - FrontEnd.LastPollTime);
  FrontEnd.LastPollTime = now;
  Report().SearchProgress();
  if (Settings.polling && SecondBuild) {
    printf("Error! Polling not implemented in the hacked version.\n");
    EndProgram(1);
  }
  // Input already buffered counts as waiting: the system's test cannot see it.
  if (Settings.polling && InputPending()) InputHandler(0);
  FrontEnd.LastPollNodes = Searcher.NodeCount;
}

namespace {

// Input during the engine's own search or an analysis: lines that only need an
// answer are carried out while the search goes on; any other line stops it
// (and abandons it when the game changed). An interrupt looks at no line.
void OwnSearchInput() {
  for (;;) {
    const DuringSearch effect = Settings.polling ? WaitingLineEffect() : DuringSearch::MovesNow;
    if (effect == DuringSearch::Answers) {
      ProcessCommand();
      if (InputPending()) continue;
      return;
    }
    if (effect == DuringSearch::Abandons) FrontEnd.SearchAbandoned = true;
    Report().Interrupted();
    Searcher.StopSearch = StopRequest::AtOnce;
    return;
  }
}

}  // namespace

void InputHandler(int) {
  IgnoreInterrupts();
  if (Settings.polling && PeekInputChar() == '.') {
    // A status request: set the line aside, the search goes on.
    ReadInputLine();
  } else if (!PonderSearchRunning()) {
    OwnSearchInput();
  } else {
    while (ProcessCommand()) {
    }
  }
  if (Searcher.StopSearch == StopRequest::Run && !Settings.polling) ArmInterruptHandler();
}
