// The move record passed around the whole engine, and its 16-bit code.
#pragma once
#include <cstdint>

#include "piece.h"

// special: 0 ordinary, 1 short castling, 2 long castling, SPECIAL_NULL the search's
// null move, any other value an en-passant capture taking the pawn on that square.
constexpr uint8_t SPECIAL_SHORT_CASTLING = 1;
constexpr uint8_t SPECIAL_LONG_CASTLING = 2;
constexpr uint8_t SPECIAL_NULL = 20;

struct Move {
  uint8_t from;
  uint8_t to;
  uint8_t special;
  PieceCode piece;
  PieceCode captured;
  PieceCode newPiece;
  int16_t score;  // ordering score
  int16_t cost;   // depth the move consumes, in hundredths of a ply
};

// No legal position has this many moves; every position SetPosition accepts
// (at most 16 pieces a side) fits, even 15 queens and a king.
constexpr int MAX_MOVES = 420;

constexpr bool IsCastling(const Move& m) { return m.special == SPECIAL_SHORT_CASTLING || m.special == SPECIAL_LONG_CASTLING; }
constexpr bool IsEnPassant(const Move& m) { return m.special > SPECIAL_LONG_CASTLING && m.special != SPECIAL_NULL; }

// from * 256 + low byte: special when non-zero, else to, shifted for under-promotions.
uint16_t MoveCode(const Move& m);
