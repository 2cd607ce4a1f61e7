// SPDX-License-Identifier: GPL-3.0-or-later
#include "game_loop.h"

#include <cstdio>

#include "board/make_move.h"
#include "board/notation.h"
#include "board/position.h"
#include "command_interpreter.h"
#include "core/settings.h"
#include "data_files.h"
#include "frontend_state.h"
#include "search/root_search.h"
#include "search/search_state.h"

namespace {

// The resign rule: four losing moves in a row after move 10, and the opponent
// has time enough to win.
constexpr int ResignAfterPly = 20;
constexpr int ResignAfterMoves = 3;        // losing moves before, so the fourth resigns
constexpr int ResignMinOpponentClock = 2000;
constexpr int ResignMinOpponentTime = 9000;
constexpr int ResignIncrementWeight = 900;  // centiseconds counted per increment second

bool EngineToMove() { return (Settings.engineSide & Pos.SideToMove) != 0; }

void ApplyResignRule(const Move& m) {
  if (Settings.resignThreshold == 0) return;
  if (m.score < -Settings.resignThreshold && Pos.GamePly > ResignAfterPly) ResignCount++;
  else ResignCount = 0;
  if (ResignCount > ResignAfterMoves && OpponentClock > ResignMinOpponentClock &&
      OpponentClock + static_cast<long long>(ResignIncrementWeight) * Settings.incrementSeconds > ResignMinOpponentTime) {
    if (Settings.xboardMode) printf("tellics resign\n");
    // The engine has just moved: White to move means the engine played Black.
    printf(Pos.SideToMove == WHITE ? "1-0 {Black resigns}\n" : "0-1 {White resigns}\n");
  }
}

void Announce(const Move& m) {
  printf("my move is ");
  PrintMove(m);
  if (Settings.xboardMode) {
    printf("\n%i. ... ", (Pos.GamePly + 1) / 2);
    PrintCoordinateMove(m);
  }
  printf("\n");
}

// One engine search and what follows it; false when the game record is full.
bool EngineTurn() {
  if (!GameRecordHasRoom()) {
    Settings.engineSide = 0;
    return false;
  }
  CheckDataFiles();
  const Move m = RootSearch();
  if (Settings.analyzeMode) {
    TakeBack(m);
    Settings.engineSide = Pos.SideToMove ^ 3;
    return true;
  }
  if (Settings.ponder > 1) {  // a ponder search has ended: back to the opponent's turn
    Settings.ponder = 1;
    TakeBack(m);
    TakeBack(PonderMove);
    return true;
  }
  if (Settings.engineSide == 3 && StopSearch == 1) Settings.engineSide = 0;
  ApplyResignRule(m);
  Announce(m);
  const int result = GameResult();
  PrintResult(result);
  if (result == GAME_GOES_ON && Settings.ponder == 1 && Settings.engineSide != 3) SetUpPonderSearch();
  return true;
}

}  // namespace

void GameLoop() {
  while (ProcessCommand()) {
    while (EngineToMove() && GameResult() <= GAME_DRAWN)
      if (!EngineTurn()) break;
  }
}
