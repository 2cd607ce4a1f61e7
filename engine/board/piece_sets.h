// SPDX-License-Identifier: GPL-3.0-or-later
// Piece sets beside the mailbox board: one bit per real square (a1 = bit 0,
// h1 = bit 7, h8 = bit 63) for the occupied squares and for each piece code.
// MakeMove and TakeBack keep them with the board, so that a test along a line
// ("which piece does this ray meet first", "does any rook stand on this file")
// is a mask and a bit scan instead of a walk square by square.
// header-only: tables computed at compile time and inline bit operations.
#pragma once
#include <bit>
#include <cstdint>

#include "piece.h"

using PieceSet = uint64_t;

// Index of a piece code's set: type index * 8, plus 1 for black, i.e. the
// code halved, one shift where the move's codes are read (the indices between
// the types are spare sets, always empty). EMPTY has index 0, a scratch set
// nothing reads, so updates need no test for an empty square.
constexpr int SetIndex(PieceCode code) { return code >> 1; }
constexpr int PIECE_SET_COUNT = SetIndex(KING | BLACK) + 1;

struct PieceSetTables {
  PieceSet bit[BOARD_SIZE];         // 0 for border squares
  uint8_t square[64];               // bit index -> Square
  PieceSet ray[8][BOARD_SIZE];      // squares beyond s in each of KingDirections, to the border
  PieceSet knightJumps[BOARD_SIZE];
  PieceSet kingSteps[BOARD_SIZE];
  PieceSet pawnAttackers[3][BOARD_SIZE];  // by colour: where that colour's pawns attack s from
  PieceSet straightLines[BOARD_SIZE];     // the rank and file through s, s excluded
  PieceSet diagonalLines[BOARD_SIZE];

  constexpr PieceSetTables()
      : bit{}, square{}, ray{}, knightJumps{}, kingSteps{}, pawnAttackers{}, straightLines{}, diagonalLines{} {
    for (Square s = 0; s < BOARD_SIZE; s++) {
      if (!IsReal(s)) continue;
      const int index = 8 * (Row(s) - 2) + Column(s) - 1;
      bit[s] = PieceSet{1} << index;
      square[index] = static_cast<uint8_t>(s);
    }
    for (Square s = 0; s < BOARD_SIZE; s++) {
      if (!IsReal(s)) continue;
      for (int d = 0; d < 8; d++) {
        for (Square t = s + KingDirections[d]; IsReal(t); t += KingDirections[d]) ray[d][s] |= bit[t];
      }
      for (int d = 0; d < 4; d++) straightLines[s] |= ray[d][s];
      for (int d = 4; d < 8; d++) diagonalLines[s] |= ray[d][s];
      for (int jump : KnightOffsets)
        if (s + jump >= 0 && s + jump < BOARD_SIZE) knightJumps[s] |= bit[s + jump];
      for (int step : KingDirections) kingSteps[s] |= bit[s + step];
      pawnAttackers[WHITE][s] = bit[s - 9] | bit[s - 11];
      pawnAttackers[BLACK][s] = bit[s + 9] | bit[s + 11];
    }
  }

 private:
  static constexpr bool IsReal(Square s) { return s >= A1 && s <= H8 && Column(s) >= 1 && Column(s) <= 8; }
};

inline constexpr PieceSetTables SetTables;

// A set reflected across the middle rank (a1 <-> a8): the ranks are the bytes.
constexpr PieceSet FlipRanks(PieceSet set) {
  set = ((set >> 8) & 0x00FF00FF00FF00FFull) | ((set & 0x00FF00FF00FF00FFull) << 8);
  set = ((set >> 16) & 0x0000FFFF0000FFFFull) | ((set & 0x0000FFFF0000FFFFull) << 16);
  return (set >> 32) | (set << 32);
}

inline PieceSet SquareBit(Square s) { return SetTables.bit[s]; }

// The square of the lowest bit of a set that is not empty.
inline Square FirstSquare(PieceSet set) { return SetTables.square[std::countr_zero(set)]; }

// The first square of a set in direction d (an index into KingDirections) from
// any square of the set's ray: steps +1, +10, +11, +9 raise the bit index.
inline Square Nearest(PieceSet set, int d) {
  const int index = (d & 1) == 0 ? std::countr_zero(set) : 63 - std::countl_zero(set);
  return SetTables.square[index];
}

// The first occupied square from s in direction d, or 0 when the ray runs to the border.
inline Square FirstOccupied(PieceSet occupied, Square s, int d) {
  const PieceSet blockers = SetTables.ray[d][s] & occupied;
  return blockers ? Nearest(blockers, d) : 0;
}
