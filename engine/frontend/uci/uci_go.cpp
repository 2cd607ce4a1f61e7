// SPDX-License-Identifier: GPL-3.0-or-later
#include "uci_go.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>

#include "board/generate.h"
#include "board/make_move.h"
#include "board/perft.h"
#include "board/position.h"
#include "core/settings.h"
#include "frontend/command_interpreter.h"
#include "frontend/command_words.h"
#include "frontend/data_files.h"
#include "frontend/engine_options.h"
#include "frontend/frontend_state.h"
#include "frontend/game_commands.h"
#include "frontend/input_line.h"
#include "frontend/input_polling.h"
#include "frontend/numbers.h"
#include "frontend/protocol.h"
#include "frontend/time_limits.h"
#include "search/root_search.h"
#include "search/search_state.h"
#include "search/time_control.h"
#include "uci_position.h"
#include "uci_reporter.h"
#include "uci_state.h"

namespace {

constexpr int NoDepthLimit = INT_MAX;  // iterations go on to the search's deepest

void Say(const std::string& text) { Report().Notice(text.c_str()); }

// The milliseconds after a word such as "wtime", or false (with a message).
bool ReadNumberAfter(std::string_view name, const char*& at, long long& value) {
  std::string_view word;
  const char* before = at;
  if (NextWord(at, word) && WordNumber(word, value)) return true;
  at = before;
  Say("go: " + std::string(name) + " needs a whole number; it was ignored");
  return false;
}

void SetClockLimits(const GoCommand& go) {
  const Side side = Pos.SideToMove, other = Opponent(side);
  const long long left = std::max(go.clock[side] - MoveOverheadMilliseconds(), 0LL);
  const long long increment = std::max(go.increment[side], 0LL) / 10;  // centiseconds, as the clock counts
  Settings.EngineClock = ClampToInt(left / 10);
  Settings.OpponentClock = ClampToInt(std::max(go.clock[other], 0LL) / 10);
  if (ClockCountsNodes()) {  // weakened play thinks an average time, as with "level"
    Settings.timeMode = TimeMode::FixedPerMove;
    Settings.timeBudget = EasyLevelMoveTime(go.movesToGo, left / 1000, increment, Settings.easyLevel);
    return;
  }
  Settings.timeMode = TimeMode::Clock;
  Settings.timeBudget = Settings.EngineClock;
  Settings.incrementSeconds = ClampToInt(increment / 100);
  Settings.incrementHundredths = static_cast<int>(increment % 100);
  // M moves to go at ply P: the engine's own allocation plans for the plies
  // to the end of a control when its moves per control and the ply say how
  // far that is. A control of M + P/2 moves from the start of the game ends
  // after M more moves of the side to move, so the allocation plans exactly
  // the 2M - P%2 plies an xboard client's level gives at that ply.
  Settings.movesPerControl = go.movesToGo > 0 ? ClampToInt(go.movesToGo + Pos.GamePly / 2LL) : 0;
}

// A search the client waits on to its end, its depth, its mate or "stop",
// whatever mate it finds on the way; one with a clock moves once it has a mate.
bool ToItsEnd(const GoCommand& go) {
  const bool clock = go.moveTime >= 0 || go.clock[Pos.SideToMove] >= 0;
  return go.infinite || ((go.depth > 0 || go.mate > 0) && !clock);
}

// No clock: the search runs until its depth, its nodes, a mate or "stop".
void SetUnlimited() {
  Settings.timeMode = TimeMode::FixedDepth;
  Settings.depthLimit = NoDepthLimit;
}

// A ponder search works out the limits of the real search at the root, as
// the search would, and runs without them until "ponderhit".
void SetPonderLimits(const GoCommand& go) {
  SetSearchLimits(go);
  AllocateTime();
  Uci.Running.timeMode = Settings.timeMode;
  Uci.Running.timeBudget = Settings.timeBudget;
  Uci.Running.depthLimit = Settings.depthLimit;
  Uci.Running.softLimit = Searcher.SoftLimit;
  Uci.Running.hardLimitMilliseconds = Searcher.HardLimitMilliseconds;
  SetUnlimited();
}

// The answer waits for "stop" or "ponderhit": lines that only need an answer
// are carried out meanwhile, any other line ends the wait (and is carried out
// after "bestmove"); "quit" abandons the answer.
void AwaitRelease() {
  while (Uci.Running.awaited != Awaited::Nothing) {
    AwaitWholeLine();
    const DuringSearch effect = WaitingLineEffect();
    if (effect == DuringSearch::Answers) {
      ProcessCommand();
      continue;
    }
    if (effect == DuringSearch::Abandons) FrontEnd.SearchAbandoned = true;
    Uci.Running.awaited = Awaited::Nothing;
  }
}

// The root moves of "searchmoves" that are legal here; the others are named
// and dropped, and without any the search takes every move.
void ChooseSearchMoves(const std::vector<std::string>& words) {
  if (words.empty()) return;
  Move list[MAX_MOVES], chosen[MAX_MOVES];
  const int count = GenerateMoves(list, SideToMoveInCheck());
  int n = 0;
  for (const std::string& word : words) {
    if (const Move* m = LegalCoordinateMove(word, list, count)) chosen[n++] = *m;
    else Say("go: searchmoves " + word + " is not a legal move here; it was dropped");
  }
  if (n == 0) Say("go: none of the searchmoves is legal here; every move is searched");
  else ChooseRootMoves(chosen, n);
}

void Answer(const Move& m, bool fromBook) {
  if (fromBook) ReportBookMove();
  Report().EngineMove(m);
}

void RunSearch() {
  const GoCommand& go = Uci.Running.command;
  CheckDataFiles();
  if (go.ponder) SetPonderLimits(go);
  else if (go.infinite) SetUnlimited();
  else SetSearchLimits(go);
  Settings.searchToLimit = go.ponder || ToItsEnd(go);  // a ponder search to "ponderhit" or "stop"
  Settings.analyzeMode = go.infinite;                  // an analysis: the book names its moves, the search runs
  Uci.Running.awaited = go.ponder ? Awaited::PonderHit : go.infinite ? Awaited::Stop : Awaited::Nothing;
  FrontEnd.SearchUnderWay = true;
  FrontEnd.SearchAbandoned = false;
  UciSearchBegins();
  ChooseSearchMoves(go.searchMoves);

  Move none{};
  none.special = SPECIAL_NULL;  // "0000"
  Move m = none;
  bool fromBook = false;
  Move list[MAX_MOVES];
  const bool legalMove = GenerateMoves(list, SideToMoveInCheck()) > 0;
  if (legalMove) {
    // A book move is played without a search, so none is counted.
    const int searches = Searcher.SearchCount;
    Uci.Running.searching = true;
    m = RootSearch();
    Uci.Running.searching = false;
    fromBook = Searcher.SearchCount == searches;
  }
  AwaitRelease();
  if (!FrontEnd.SearchAbandoned) Answer(m, fromBook);
  if (legalMove) TakeBack(m);  // the position stays the client's
  SearchAllRootMoves();
  FrontEnd.SearchUnderWay = false;
  FrontEnd.NodeLimit = NO_NODE_LIMIT;
  Settings.depthCap = 0;
  Settings.mateLimit = 0;
  Settings.searchToLimit = false;
  Settings.analyzeMode = false;
  CarryOutHeldWork();
}

}  // namespace

GoCommand ReadGoCommand(const char* text) {
  GoCommand go;
  const char* at = text;
  std::string_view word;
  long long value = 0;
  while (NextWord(at, word)) {
    if (word == "infinite") {
      go.infinite = true;
    } else if (word == "ponder") {
      go.ponder = true;
    } else if (word == "wtime" || word == "btime" || word == "winc" || word == "binc") {
      if (!ReadNumberAfter(word, at, value)) continue;
      const Side colour = word[0] == 'w' ? WHITE : BLACK;
      // A clock at or below zero has run out (a GUI's clock that ran over):
      // still a clock, which gets the shortest search there is. A negative
      // increment is none.
      (word[1] == 't' ? go.clock : go.increment)[colour] = std::max(value, 0LL);
    } else if (word == "movestogo") {
      if (ReadNumberAfter(word, at, value)) go.movesToGo = ClampToInt(std::max(value, 0LL));
    } else if (word == "movetime") {
      if (ReadNumberAfter(word, at, value)) go.moveTime = std::max(value, 0LL);
    } else if (word == "depth") {
      // Less than a ply asks for the least the search can do, as do 0 nodes.
      if (ReadNumberAfter(word, at, value)) go.depth = ClampToInt(std::max(value, 1LL));
    } else if (word == "nodes") {
      if (ReadNumberAfter(word, at, value)) go.nodes = static_cast<uint64_t>(std::max(value, 1LL));
    } else if (word == "mate") {
      if (ReadNumberAfter(word, at, value)) go.mate = ClampToInt(std::max(value, 0LL));
    } else if (word == "searchmoves") {
      // Its moves follow: the words that begin with a square.
      const char* next = at;
      while (NextWord(next, word) && word.size() >= 4 && word[0] >= 'a' && word[0] <= 'h' && word[1] >= '1' &&
             word[1] <= '8') {
        go.searchMoves.emplace_back(word);
        at = next;
      }
    } else {
      Say("go: unknown word " + std::string(word) + " ignored");
    }
  }
  return go;
}

void KeepCommandLineTimeControl() {
  Uci.CommandLineTime = {Settings.timeMode,       Settings.timeBudget,          Settings.movesPerControl,
                 Settings.incrementSeconds, Settings.incrementHundredths, Settings.depthLimit};
}

void SetSearchLimits(const GoCommand& go) {
  Settings.timeMode = Uci.CommandLineTime.timeMode;
  Settings.timeBudget = Uci.CommandLineTime.timeBudget;
  Settings.movesPerControl = Uci.CommandLineTime.movesPerControl;
  Settings.incrementSeconds = Uci.CommandLineTime.incrementSeconds;
  Settings.incrementHundredths = Uci.CommandLineTime.incrementHundredths;
  Settings.depthLimit = Uci.CommandLineTime.depthLimit;
  Settings.depthCap = go.depth > 0 ? DepthInHundredths(go.depth) : 0;
  Settings.mateLimit = go.mate;
  FrontEnd.NodeLimit = go.nodes > 0 ? go.nodes : NO_NODE_LIMIT;
  if (go.moveTime >= 0) {
    Settings.timeMode = TimeMode::FixedPerMove;
    Settings.timeBudget = FixedMoveTime(std::max(go.moveTime - MoveOverheadMilliseconds(), 0LL) / 10);
  } else if (go.clock[Pos.SideToMove] >= 0) {
    SetClockLimits(go);
  } else if (go.depth > 0 || go.nodes > 0 || go.mate > 0 || go.infinite) {
    SetUnlimited();
  }
}

Outcome Go(const char* words) {
  if (FrontEnd.SearchUnderWay) {
    Say("go: a search is running; this go is ignored");
    return Outcome::Done;
  }
  Uci.Running.command = ReadGoCommand(words);
  FrontEnd.InputLine[0] = '\0';  // lines that come during the search are read into it
  RunSearch();
  return Outcome::AsLeft;  // a line kept during the search waits there
}

Outcome PonderHit(const char*) {
  if (Uci.Running.awaited != Awaited::PonderHit) return Outcome::Done;
  Uci.Running.awaited = Awaited::Nothing;
  if (Uci.Running.searching) {
    Settings.timeMode = Uci.Running.timeMode;
    Settings.timeBudget = Uci.Running.timeBudget;
    Settings.depthLimit = Uci.Running.depthLimit;
    Searcher.SoftLimit = Uci.Running.softLimit;
    Searcher.HardLimitMilliseconds = Uci.Running.hardLimitMilliseconds;
    Settings.searchToLimit = ToItsEnd(Uci.Running.command);
    StartSearchClock();
  }
  return Outcome::Done;
}
