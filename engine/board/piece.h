// SPDX-License-Identifier: GPL-3.0-or-later
// Piece codes, squares and material values of the 120-byte mailbox board.
// header-only: types, constants and inline accessors of the board.
#pragma once
#include <cstdint>

#include "core/side.h"

using PieceCode = uint8_t;
using Square = int;  // 10 * row + column; a1 = 21, h8 = 98

// Colours live in the two low bits of a piece code (Side); the border has both.
constexpr PieceCode EMPTY = 0;
constexpr PieceCode OFFBOARD = 3;

// Piece types live in the high nibble.
constexpr PieceCode PAWN = 0x10;
constexpr PieceCode KNIGHT = 0x20;
constexpr PieceCode BISHOP = 0x30;
constexpr PieceCode ROOK = 0x40;
constexpr PieceCode QUEEN = 0x50;
constexpr PieceCode KING = 0x60;

constexpr int BOARD_SIZE = 120;

// Squares named in the rules for castling and set-up.
enum : int {
  A1 = 21, B1, C1, D1, E1, F1, G1, H1,
  A8 = 91, B8, C8, D8, E8, F8, G8, H8,
};

constexpr int Row(Square s) { return s / 10; }          // 2..9 for ranks 1..8
constexpr int Column(Square s) { return s % 10; }       // 1..8 for files a..h
constexpr Square MakeSquare(int column, int row) { return 10 * row + column; }
// A square reflected across the middle rank (a1 <-> a8); changes its colour.
constexpr Square MirrorSquare(Square s) { return 10 * (11 - Row(s)) + Column(s); }

constexpr Side ColourOf(PieceCode code) { return static_cast<Side>(code & 3); }
constexpr PieceCode TypeOf(PieceCode code) { return code & 0xFC; }
constexpr int TypeIndex(PieceCode code) { return code >> 4; }  // 1 pawn .. 6 king

// True only for a real piece of colour c: the border (both colour bits) never counts.
constexpr bool IsPieceOf(PieceCode code, Side c) { return (code & 3) == c; }
// The same piece in the other colour (the border and an empty square swap too).
constexpr PieceCode ColourSwapped(PieceCode code) { return code ^ 3; }

// Material by type index: empty, pawn, knight, bishop, rook, queen, king, spare.
constexpr int PieceValue[8] = {0, 100, 350, 350, 550, 1050, 0, 0};
constexpr int ValueOf(PieceCode code) { return PieceValue[TypeIndex(code) & 7]; }

// Ray and jump offsets in the order every part of the engine walks them.
constexpr int KnightOffsets[8] = {-21, -19, -12, -8, 21, 19, 12, 8};
constexpr int KingDirections[8] = {1, -1, 10, -10, 11, -11, 9, -9};
constexpr int FIRST_DIAGONAL = 4;  // KingDirections: 0..3 straight, 4..7 diagonal
constexpr int RookDirections[4] = {1, -1, 10, -10};
constexpr int BishopDirections[4] = {11, -11, 9, -9};
