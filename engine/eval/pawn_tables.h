// SPDX-License-Identifier: GPL-3.0-or-later
// Tables of the pawn terms, shared by the pawn-by-pawn computation and by the
// pawn cache that sums them per pawn placement. Square tables are indexed by
// own-frame square through TableIndex (rank 8 first).
// header-only: tables computed at compile time.
#pragma once
#include "board/piece_sets.h"
#include "eval_state.h"

namespace PawnTables {

constexpr int IsolatedPawn[10] = {0, -4, -6, -8, -10, -10, -8, -6, -4, 0};
constexpr int IsolatedRook[10] = {0, -2, -3, -4, -5, -5, -4, -3, -2, 0};
constexpr int PassedPawn[10] = {0, 0, 0, 10, 15, 25, 40, 60, 95, 0};

constexpr int PawnSquare[64] = {
    0, 0, 0,  0,  0,  0,  0, 0,  // 8
    5, 5, 5,  6,  6,  5,  5, 5,  // 7
    5, 8, 10, 16, 12, 10, 8, 5,  // 6
    1, 5, 7,  16, 12, 7,  5, 1,  // 5
    0, 1, 6,  16, 12, 6,  1, 0,  // 4
    0, 1, 5,  8,  8,  5,  1, 0,  // 3
    2, 3, 4,  6,  6,  4,  3, 2,  // 2
    0, 0, 0,  0,  0,  0,  0, 0,  // 1
};

constexpr int StormQueensideSquare[64] = {
    0,   0,   0,   0,  0,  0,  0,  0,   // 8
    0,   0,   0,   0,  0,  0,  0,  0,   // 7
    0,   0,   5,   0,  0,  0,  0,  0,   // 6
    -3,  -3,  -3,  10, 4,  0,  0,  0,   // 5
    -6,  -6,  -6,  6,  10, 4,  4,  4,   // 4
    -9,  -10, -9,  0,  6,  8,  8,  8,   // 3
    -12, -12, -12, 0,  0,  10, 10, 10,  // 2
    0,   0,   0,   0,  0,  0,  0,  0,   // 1
};

// The queenside storm table reflected across the middle files.
struct ReflectedTable {
  int value[64];
  constexpr explicit ReflectedTable(const int* source) : value{} {
    for (int i = 0; i < 64; i++) value[i] = source[(i / 8) * 8 + 7 - i % 8];
  }
};
constexpr ReflectedTable StormKingsideSquare(StormQueensideSquare);

// Squares whose pawns decide a pawn's terms, as sets, by the pawn's frame square.
struct PawnMaskTables {
  PieceSet passedPath[BOARD_SIZE];   // ahead on its own and the neighbouring files, up to rank 7
  PieceSet frontGuards[BOARD_SIZE];  // s + 19 and s + 21: enemy pawns there cover s + 10
  PieceSet helpers[BOARD_SIZE];      // s - 1, s + 1, s - 9, s - 11: own pawns that support it

  constexpr PawnMaskTables() : passedPath{}, frontGuards{}, helpers{} {
    for (Square s = A2; s <= H7; s++) {
      for (Square t = s + 10; t <= 90; t += 10) passedPath[s] |= Bit(t - 1) | Bit(t) | Bit(t + 1);
      frontGuards[s] = Bit(s + 19) | Bit(s + 21);
      helpers[s] = Bit(s - 1) | Bit(s + 1) | Bit(s - 9) | Bit(s - 11);
    }
  }

 private:
  static constexpr PieceSet Bit(Square s) { return SetTables.bit[s]; }
};
constexpr PawnMaskTables PawnMasks;

}  // namespace PawnTables
