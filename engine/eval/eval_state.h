// SPDX-License-Identifier: GPL-3.0-or-later
// Scratch state of the evaluation, shared by its steps: the pawn structure in
// use, both colours' attack sets and the pin list. Refilled by every full
// EvaluatePosition; defined in eval_state.cpp. Black's frame is the position's
// mirrored board; the pawn cache's table is in pawn_cache.cpp.
#pragma once
#include <cstdint>

#include "board/attack_map.h"
#include "board/piece.h"
#include "board/position.h"

// Squares of ranks 2 to 7 (ranks 1 and 8 are named in board/piece.h).
enum : int {
  A2 = 31, B2, C2, D2, E2, F2, G2, H2,
  A3 = 41, B3, C3, D3, E3, F3, G3, H3,
  A4 = 51, B4, C4, D4, E4, F4, G4, H4,
  A5 = 61, B5, C5, D5, E5, F5, G5, H5,
  A6 = 71, B6, C6, D6, E6, F6, G6, H6,
  A7 = 81, B7, C7, D7, E7, F7, G7, H7,
};

// A square reflected across the middle files (a1 <-> h1).
constexpr Square MirrorFile(Square s) { return 10 * Row(s) + 9 - Column(s); }
// 2 for dark squares (a1, c1 ...), 1 for light ones.
constexpr int SquareColour(Square s) { return (Column(s) + Row(s)) % 2 == 1 ? 2 : 1; }

// Index into a 64-entry square table written rank 8 first, files a to h.
constexpr int TableIndex(Square s) { return 8 * (9 - Row(s)) + Column(s) - 1; }

// Black's frame: every piece of Board reflected with its colour exchanged,
// kept by MakeMove and TakeBack with the board.
inline PieceCode (&MirrorBoard)[BOARD_SIZE] = Pos.MirroredBoard;

// The pawn structure of the position under evaluation, from the pawn cache;
// set by the piece scan.
struct PawnStructure;
extern const PawnStructure* CurrentPawns;

// Each colour's attacks as sets, as the piece scan found them (the attack map
// is written from them); indexed by WHITE and BLACK.
extern AttackSets Attacks[3];

// Enemy pieces found pinned by the piece scan; an entry may appear twice.
constexpr int PIN_LIST_SIZE = 2 * 64 * 8 + 1;
extern Square PinList[PIN_LIST_SIZE];
extern int PinCount;

// Builds with VELMORA_EVAL_CHECK compute every cached or incrementally kept
// result a second time from the position and stop at the first difference.
#ifdef VELMORA_EVAL_CHECK
inline constexpr bool EvalCheck = true;
#else
inline constexpr bool EvalCheck = false;
#endif

// True when the move that led to the current position took a piece.
bool ArrivedByCapture();
