// SPDX-License-Identifier: GPL-3.0-or-later
#include "game_result.h"

#include <cstdio>

#include "board/generate.h"
#include "board/perft.h"
#include "board/position.h"
#include "core/settings.h"
#include "eval/evaluate.h"

namespace {

// Judges the current position from the game record, the material and the number of legal moves.
// Result works this out without changing any setting, and GameResult adds the effect on
// engineSide. PrintResult turns such a value into text, and GameRecordHasRoom separately guards
// the record's length.
constexpr int FiftyMovePlies = 100;
constexpr int RepetitionsForDraw = 2;  // earlier occurrences that make the current one the third

bool ThirdRepetition() {
  const HistoryEntry& now = Current();
  int seen = 0;
  // Steps back two plies at a time, because only positions with the same side to move can match:
  // from ply 8 it looks at 6, 4, 2 and 0.
  for (int ply = Pos.GamePly - 2; ply >= 0; ply -= 2) {
    const HistoryEntry& earlier = Pos.GameRecord[ply];
    if (earlier.HashKey == now.HashKey && ++seen == RepetitionsForDraw) return true;
    // A clock of 1 at ply 6 means ply 5 came from the capture or pawn move, so ply 4 lies before
    // it; a clock of 2 still leaves ply 4 worth testing.
    if (earlier.HalfmoveClock <= 1) break;  // nothing before a capture or pawn move can repeat
  }
  return false;
}

GameState Result() {
  if (Current().HalfmoveClock >= FiftyMovePlies) return GameState::Drawn;
  if (ThirdRepetition()) return GameState::Drawn;
  if (IsInsufficientMaterial()) return GameState::Drawn;
  Move list[MAX_MOVES];
  const int inCheck = SideToMoveInCheck();
  if (GenerateMoves(list, inCheck) > 0) return GameState::GoesOn;
  return inCheck ? GameState::Mate : GameState::Stalemate;
}

}  // namespace

GameState GameResult() {
  const GameState result = Result();
  if (result == GameState::Drawn && Settings.engineSide == BOTH_SIDES) Settings.engineSide = NO_SIDE;
  return result;
}

void PrintResult(GameState result) {
  switch (result) {
    case GameState::Drawn: printf("1/2-1/2 {Drawn game}\n"); break;
    case GameState::Stalemate: printf("1/2-1/2 {Stalemate}\n"); break;
    // The side to move is the one mated, so White to move means Black has won.
    case GameState::Mate: printf(Pos.SideToMove == WHITE ? "0-1 {Black mates}\n" : "1-0 {White mates}\n"); break;
    default: break;
  }
}

bool GameRecordHasRoom() {
  if (Pos.GamePly < MAX_GAME_PLY) return true;
  printf("Error (game too long): the game record holds %d plies; undo moves or start a new game\n", MAX_GAME_PLY);
  return false;
}
