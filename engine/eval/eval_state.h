// SPDX-License-Identifier: GPL-3.0-or-later
// The evaluation's state, in one object (Eval), with the square names and
// helpers its steps share. Black's frame is the position's mirrored board; the
// pawn cache's table is in pawn_cache.cpp.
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
// What the evaluation reads of a real square at every piece: its index in a
// square table and its colour, taken from a table at run time (a load in
// place of two divisions by ten).
struct SquareFacts {
  uint8_t tableIndex[BOARD_SIZE];
  uint8_t colour[BOARD_SIZE];

  constexpr SquareFacts() : tableIndex{}, colour{} {
    for (Square s = A1; s <= H8; s++) {
      tableIndex[s] = static_cast<uint8_t>(8 * (9 - Row(s)) + Column(s) - 1);
      colour[s] = (Column(s) + Row(s)) % 2 == 1 ? 2 : 1;
    }
  }
};
inline constexpr SquareFacts Facts;

// 2 for dark squares (a1, c1 ...), 1 for light ones.
constexpr int SquareColour(Square s) { return Facts.colour[s]; }

// Index into a 64-entry square table written rank 8 first, files a to h.
constexpr int TableIndex(Square s) { return Facts.tableIndex[s]; }

// Black's frame: every piece of Board reflected with its colour exchanged,
// kept by MakeMove and TakeBack with the board.
inline PieceCode (&MirrorBoard)[BOARD_SIZE] = Pos.MirroredBoard;

// Enemy pieces found pinned by the piece scan; an entry may appear twice.
constexpr int PIN_LIST_SIZE = 2 * 64 * 8 + 1;

// What one full evaluation learnt about a side, read by the search and the "score" report.
struct Know {
  int16_t hung;        // threat tally: hanging and pinned pieces, enemy pawns near promotion
  int8_t khung;        // attack tally around the own king
  int8_t kshelter;     // king shelter tally
  uint8_t pawns;
  uint8_t knights;
  uint8_t bishops;
  uint8_t rooks;
  uint8_t queens;
  uint8_t ksquare;     // own king's square
  uint8_t seventh;
  uint8_t quiet;       // no serious threats: hung <= 9 and reduced khung <= 1
  uint8_t stormKingside;
  uint8_t stormQueenside;
  uint8_t undeveloped;
  uint8_t castling;    // 1 short unavailable, 2 long unavailable
  uint8_t bishopColours;
  uint8_t enemyBishopColours;
  int8_t minBishopMobility;
  uint8_t minPawnFile;
  uint8_t maxPawnFile;
};

// Score cache: 65536 entries of {key tag:16, black quiet:1, white quiet:1, score:14}.
constexpr int EVAL_CACHE_SIZE = 65536;

// Positional part (side-to-move view) believed for the node at each search ply,
// and how far that belief may be wrong. Valid indices run from -1 (the parent
// of the root, always 0) to MAX_SEARCH_PLY.
constexpr int POSITIONAL_SLOTS = MAX_SEARCH_PLY + 2;
struct PawnStructure;

// The evaluation's state, in one object: the score cache, what the last full
// evaluation found (kept for the search and the reports), and the scratch its
// steps share.
struct EvaluationState {
  // Score cache (EVAL_CACHE_SIZE entries), allocated by AllocateEvalCache.
  uint32_t* EvalCache = nullptr;
  // What the last full evaluation learnt about each side.
  Know Wknow{};
  Know Bknow{};
  // MaterialToMove + MaterialOther at the node; selects the game phase.
  int TotalMaterial = 0;
  // Per search ply (see POSITIONAL_SLOTS), with the aliases PositionalScore and
  // PositionalMargin in evaluate.h.
  int PositionalScoreSlots[POSITIONAL_SLOTS] = {};
  int PositionalMarginSlots[POSITIONAL_SLOTS] = {};
  // The pawn structure of the position under evaluation, from the pawn cache;
  // set by the piece scan.
  const PawnStructure* CurrentPawns = nullptr;
  // Each colour's attacks as sets, as the piece scan found them (the attack map
  // is written from them); indexed by WHITE and BLACK.
  AttackSets Attacks[3] = {};
  Square PinList[PIN_LIST_SIZE];
  int PinCount = 0;

  // For tests and the search signature: clears the cache, the attack map, both
  // Know records, the positional slots and the pawn cache. The engine itself
  // never clears the cache.
  void Reset();
};

extern EvaluationState Eval;

// Builds with VELMORA_EVAL_CHECK compute every cached or incrementally kept
// result a second time from the position and stop at the first difference.
#ifdef VELMORA_EVAL_CHECK
inline constexpr bool EvalCheck = true;
#else
inline constexpr bool EvalCheck = false;
#endif

// True when the move that led to the current position took a piece.
bool ArrivedByCapture();
