// SPDX-License-Identifier: GPL-3.0-or-later
// What the pawns alone decide about each side's pawn terms, worked out once per
// pawn placement and kept in the pawn cache. A term that also reads pieces,
// kings, the attack map or the game phase is kept as the pawn-only factors it
// multiplies, or as the set of pawns it concerns, and finished by the side pass
// (FinishPawnTerms); every sum is exact, so the result is the same number the
// pawn-by-pawn computation gives.
#pragma once
#include <cstdint>

#include "board/piece_sets.h"
#include "side_frame.h"

// One side's share, in its own frame (squares and sets as the side pass sees them).
struct PawnSideStructure {
  int16_t mg;                 // terms that read the pawns alone
  int16_t eg;
  int16_t middleMg;           // the same, for the middlegame only
  int16_t stormQueenside;     // storm-table sums over the pawns, for the wing the kings choose
  int16_t stormKingside;
  // Isolated files: the term is linear in the enemy knights, the own bishops and
  // the enemy rooks; the factors are pawn-only.
  int16_t isolatedPerKnight;
  int16_t isolatedPerBishop;
  int16_t isolatedPerRook;
  int8_t isolatedRookOnFile[10];  // per enemy rook standing on the file
  // Weak pawns (blocked or not safely advancing) on the colour of the own
  // bishops, by SquareColour 1 (light) and 2 (dark) at index 0 and 1.
  int16_t weakOnBishopColourMg[2];
  int16_t weakOnBishopColourEg[2];
  uint8_t weakWeight;         // sum of their weights, for the late endgame
  uint8_t blockedKingside;    // pawns stopped by a pawn on files f-h
  uint8_t blockedQueenside;   // ... on files a-c
  uint8_t advancedQueenside;  // pawns beyond the own half on files a-b
  uint8_t advancedKingside;   // ... on files g-h
  uint8_t files[10];          // own pawns per file 1..8; 0 and 9 stay 0
  uint8_t count;
  uint8_t minFile;            // 9 when there is no pawn
  uint8_t maxFile;            // 0 when there is no pawn
  PieceSet passed;            // passed pawns
  PieceSet backwardOnOpenFile;  // backward pawns on a file without enemy pawns
};

struct PawnStructure {
  PieceSet whitePawns;  // the placement it describes, on the real board
  PieceSet blackPawns;
  PawnSideStructure side[2];  // WHITE at 0, BLACK at 1

  const PawnSideStructure& Of(Side colour) const { return side[colour - 1]; }
};

// Works the structure out from the two pawn sets (real board squares).
void ComputePawnStructure(PieceSet whitePawns, PieceSet blackPawns, PawnStructure& out);

// The pawn terms of the side pass: the cached sums finished with the pieces,
// kings and attack map of the current position; adds them to side.mg and side.eg.
void FinishPawnTerms(SideFrame& side, const PawnSideStructure& pawns);
