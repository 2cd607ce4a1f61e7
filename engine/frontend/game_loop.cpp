// SPDX-License-Identifier: GPL-3.0-or-later
#include "game_loop.h"

#include "board/make_move.h"
#include "board/position.h"
#include "command_interpreter.h"
#include "core/settings.h"
#include "data_files.h"
#include "frontend_state.h"
#include "game_result.h"
#include "ponder.h"
#include "protocol.h"
#include "search/root_search.h"
#include "search/search_state.h"

namespace {

// The resign rule: four losing moves in a row after move 10, and the opponent
// has time enough to win.
constexpr int ResignAfterPly = 20;
constexpr int ResignAfterMoves = 3;        // losing moves before, so the fourth resigns
constexpr int ResignMinOpponentClock = 2000;
constexpr int ResignMinOpponentTime = 9000;
constexpr long long ResignIncrementWeight = 900;  // centiseconds counted per second of increment

bool EngineToMove() { return HasSide(Settings.engineSide, Pos.SideToMove); }

void ApplyResignRule(const Move& m) {
  if (Settings.resignThreshold == 0) return;
  if (m.score < -Settings.resignThreshold && Pos.GamePly > ResignAfterPly) FrontEnd.ResignCount++;
  else FrontEnd.ResignCount = 0;
  if (FrontEnd.ResignCount > ResignAfterMoves && Settings.OpponentClock > ResignMinOpponentClock &&
      Settings.OpponentClock + ResignIncrementWeight * IncrementCentiseconds() / 100 > ResignMinOpponentTime)
    Report().Resign();
}

// The reply the search expects to the move just made (the second move of its
// best line, which is legal there): the answer to "hint".
void RememberExpectedReply() {
  FrontEnd.ExpectedReply = ExpectedReplyRecord{};
  const RootLine& best = Searcher.Lines[0];
  if (best.length >= 2) FrontEnd.ExpectedReply = {best.moves[1], Current().HashKey, Pos.GamePly};
}

// The search and what follows it; false when the loop has to read input first
// (the game record is full, or a line abandoned the search).
bool SearchAndAnnounce() {
  const Move m = RootSearch();
  if (Settings.analyzeMode) {
    TakeBack(m);
    Settings.engineSide = Opponent(Pos.SideToMove);
    return true;
  }
  if (PonderSearchRunning()) {  // a ponder search has ended: back to the opponent's turn
    Settings.ponder = PonderState::Idle;
    TakeBack(m);
    TakeBack(FrontEnd.PonderMove);
    return true;
  }
  if (FrontEnd.SearchAbandoned) {  // the game changed under the search: its move is not played
    TakeBack(m);
    return false;
  }
  if (Settings.engineSide == BOTH_SIDES && Searcher.StopSearch == StopRequest::AtOnce) Settings.engineSide = NO_SIDE;
  ApplyResignRule(m);
  SearchAllRootMoves();  // the choice was the position's before the move
  Report().EngineMove(m);
  RememberExpectedReply();
  const GameState result = GameResult();
  Report().Result(result);
  if (result == GameState::GoesOn && Settings.ponder == PonderState::Idle && Settings.engineSide != BOTH_SIDES)
    SetUpPonderSearch();
  return true;
}

// One engine search and what follows it; false when the game record is full
// or the search was abandoned.
bool EngineTurn() {
  if (!GameRecordHasRoom()) {
    Settings.engineSide = NO_SIDE;
    return false;
  }
  CheckDataFiles();
  FrontEnd.SearchUnderWay = true;
  FrontEnd.SearchAbandoned = false;
  const bool goOn = SearchAndAnnounce();
  FrontEnd.SearchUnderWay = false;
  CarryOutHeldWork();
  return goOn;
}

}  // namespace

void GameLoop() {
  while (ProcessCommand()) {
    while (EngineToMove() && !NoMoveLeft(GameResult()))
      if (!EngineTurn()) break;
  }
}
