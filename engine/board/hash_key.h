// SPDX-License-Identifier: GPL-3.0-or-later
// Position keys: XOR of one fixed value per piece and square, and SideKey for black to move.
#pragma once
#include <cstdint>

#include "piece.h"
#include "piece_sets.h"

constexpr uint32_t SideKey = 0xAAA84319;

extern const uint32_t PieceKeys[12][64];

// Row of PieceKeys: black pawn 0, white pawn 1, ..., black king 10, white king 11.
constexpr int PieceIndex(PieceCode code) { return 2 * (TypeIndex(code) - 1) + (ColourOf(code) == WHITE); }
// Column of PieceKeys: a1 = 0 ... h8 = 63.
constexpr int Square64(Square s) { return 8 * (Row(s) - 2) + Column(s) - 1; }

inline uint32_t PieceKey(PieceCode code, Square s) { return PieceKeys[PieceIndex(code)][Square64(s)]; }

// The same keys by SetIndex of the code and by board square, for making moves:
// no conversion of the square, and EMPTY's row is all zero, so a capture's key
// needs no test for an empty destination. Made from PieceKeys at compile time.
struct SquareKeyTable {
  uint32_t key[PIECE_SET_COUNT][BOARD_SIZE];
};
extern const SquareKeyTable SquareKeys;

inline uint32_t SquareKey(PieceCode code, Square s) { return SquareKeys.key[SetIndex(code)][s]; }

// The key of the current position computed from scratch; the incremental key must always equal it.
uint32_t ComputeHashKey();
