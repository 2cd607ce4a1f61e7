// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdio>

#include "board/generate.h"
#include "board/perft.h"
#include "board/position.h"
#include "core/settings.h"
#include "eval/evaluate.h"
#include "game_loop.h"

namespace {

constexpr int FiftyMovePlies = 100;
constexpr int RepetitionsForDraw = 2;  // earlier occurrences that make the current one the third

bool ThirdRepetition() {
  const HistoryEntry& now = Current();
  int seen = 0;
  for (int ply = Pos.GamePly - 2; ply >= 0; ply -= 2) {
    const HistoryEntry& earlier = Pos.GameRecord[ply];
    if (earlier.HashKey == now.HashKey && ++seen == RepetitionsForDraw) return true;
    if (earlier.HalfmoveClock <= 1) break;  // nothing before a capture or pawn move can repeat
  }
  return false;
}

int Result() {
  if (Current().HalfmoveClock >= FiftyMovePlies) return GAME_DRAWN;
  if (ThirdRepetition()) return GAME_DRAWN;
  if (IsInsufficientMaterial()) return GAME_DRAWN;
  Move list[MAX_MOVES];
  const int inCheck = SideToMoveInCheck();
  if (GenerateMoves(list, inCheck) > 0) return GAME_GOES_ON;
  return inCheck ? GAME_MATE : GAME_STALEMATE;
}

}  // namespace

int GameResult() {
  const int result = Result();
  if (result == GAME_DRAWN && Settings.engineSide == 3) Settings.engineSide = 0;
  return result;
}

void PrintResult(int result) {
  switch (result) {
    case GAME_DRAWN: printf("1/2-1/2 {Drawn game}\n"); break;
    case GAME_STALEMATE: printf("1/2-1/2 {Stalemate}\n"); break;
    case GAME_MATE: printf(Pos.SideToMove == WHITE ? "0-1 {Black mates}\n" : "1-0 {White mates}\n"); break;
    default: break;
  }
}

bool GameRecordHasRoom() {
  if (Pos.GamePly < MAX_GAME_PLY) return true;
  printf("Error (game too long): the game record holds %d plies; undo moves or start a new game\n", MAX_GAME_PLY);
  return false;
}
