// SPDX-License-Identifier: GPL-3.0-or-later
#include "both_ways_check.h"

#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "board/position.h"
#include "board/position_check.h"
#include "pawn_structure.h"
#include "pawns.h"

namespace {

// The placement as FEN text, and the side to move.
void PrintPosition() {
  static const char letters[] = " pnbrqk";
  for (int row = 9; row >= 2; row--) {
    int empty = 0;
    for (int column = 1; column <= 8; column++) {
      const PieceCode p = Pos.Board[MakeSquare(column, row)];
      if (p == EMPTY) {
        empty++;
        continue;
      }
      if (empty > 0) std::fputc('0' + empty, stderr);
      empty = 0;
      const char c = letters[TypeIndex(p) & 7];
      std::fputc(ColourOf(p) == WHITE ? c - 'a' + 'A' : c, stderr);
    }
    if (empty > 0) std::fputc('0' + empty, stderr);
    std::fputc(row > 2 ? '/' : ' ', stderr);
  }
  std::fprintf(stderr, "%c\n", Pos.SideToMove == WHITE ? 'w' : 'b');
}

void Differ(const char* what, int colour, long long cached, long long computed) {
  std::fprintf(stderr, "evaluation check: %s of %s: kept %lld, computed %lld in ", what,
               colour == WHITE ? "white" : "black", cached, computed);
  PrintPosition();
  std::abort();
}

void Expect(const char* what, int colour, long long cached, long long computed) {
  if (cached != computed) Differ(what, colour, cached, computed);
}

}  // namespace

void CheckPositionState() {
  if (const char* fault = PositionFault()) {
    std::fprintf(stderr, "evaluation check: %s in ", fault);
    PrintPosition();
    std::abort();
  }
}

void CheckPawnFacts() {
  for (int colour : {WHITE, BLACK}) {
    int files[10] = {};
    int count = 0, minFile = 9, maxFile = 0;
    for (Square s = A1; s <= H8; s++) {
      if (Pos.Board[s] != (PAWN | colour)) continue;
      const int f = Column(s);
      files[f]++;
      count++;
      if (f < minFile) minFile = f;
      if (f > maxFile) maxFile = f;
    }
    const PawnSideStructure& cached = CurrentPawns->Of(colour);
    const Know& own = colour == WHITE ? Wknow : Bknow;
    for (int f = 0; f < 10; f++) Expect("pawns on a file", colour, cached.files[f], files[f]);
    Expect("pawn count", colour, own.pawns, count);
    Expect("lowest pawn file", colour, own.minPawnFile, minFile);
    Expect("highest pawn file", colour, own.maxPawnFile, maxFile);
  }
}

void CheckPawnTerms(const SideFrame& side, int mg, int eg) {
  SideFrame full = side;
  full.mg = full.eg = 0;
  PawnFileTerms(full);
  for (PieceSet pawns = side.ownPawns; pawns != 0; pawns &= pawns - 1) PawnTerms(full, FirstSquare(pawns));
  Expect("pawn terms mg", side.colour, mg, full.mg);
  Expect("pawn terms eg", side.colour, eg, full.eg);
}
