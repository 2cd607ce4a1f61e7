// SPDX-License-Identifier: GPL-3.0-or-later
// Pawn terms of the side pass: the file loop (doubled, isolated), each pawn's
// passed, backward and blocked terms, and the endgame pawn-span majority.
#include "pawns.h"

#include "board/distance.h"
#include "board/position.h"
#include "board/static_exchange.h"
#include "pawn_tables.h"

using namespace PawnTables;

namespace {

// A total of 3000 still runs the middlegame terms and 2999 the endgame ones, so the two constants
// have to move together.
constexpr int MIDDLEGAME_MATERIAL = 2999;  // middlegame terms run above this
constexpr int ENDGAME_MATERIAL = 3000;     // endgame terms run below this
constexpr int LATE_ENDGAME_MATERIAL = 1500;

// Sums of a pawn's terms, kept in registers and added to the pass once.
struct Sums {
  int mg = 0;
  int eg = 0;
};

// Zero passes, so an even trade counts as a safe advance.
bool SafeAdvance(SideFrame& side, Square s, Square to) { return StaticExchange(side.board, s, to) >= 0; }

// Without enemy pawns on the file the cost grows with the enemy rooks. On the d-file, facing two
// rooks with one on the file, x is -7 - 20 = -27: eg loses 42 and mg 13 + 10 = 23.
void BackwardTerms(const SideFrame& side, int f, Sums& sums) {
  int x = 0;
  if (side.enemyFiles[f] == 0 && side.enemy.rooks > 0) {
    x += side.EnemyRooksOnFile(f) * (IsolatedPawn[f] / 2 - 2);
    x += side.enemy.rooks * IsolatedPawn[f];
  }
  sums.eg += x - 15;
  sums.mg += x / 2 + IsolatedPawn[f];
}

// A pawn that cannot advance, or advance safely: a weakness, more so on the
// colour of the own bishops.
void BlockedTerms(const SideFrame& side, Square s, Sums& sums) {
  const int c = side.EnemyPawn(s + 10) ? 2 : 1;
  if (Eval.TotalMaterial < LATE_ENDGAME_MATERIAL) sums.eg -= 6 * c;
  // Both sides of the test are colour bits, so with bishops on both colours each weak pawn
  // matches.
  if (SquareColour(s) & side.own.bishopColours) {
    if (s == D4 || s == E4 || s == D3 || s == E3) {
      sums.eg -= 7 * c;
      sums.mg -= 5 * c;
    } else {
      sums.eg -= 5 * c;
      sums.mg -= 4 * c;
    }
  }
}

void MiddlegameTerms(const SideFrame& side, Square s, Sums& sums) {
  const int f = Column(s);
  int w = CentreOf(s);
  if (w != 0) {
    // The table gives d4 and e4 the same weight 1; d4 is raised to 2, which doubles the terms
    // below for it.
    if (s == D4) w += 1;
    if (side.OwnPawn(s - 1)) sums.mg += 2 * w;
    if (side.OwnPawn(s + 1)) sums.mg += 2 * w;
    if (side.OwnPawn(s - 9) || side.OwnPawn(s - 11)) sums.mg += 3 * w;
    if (side.EnemyPawn(s + 9) || side.EnemyPawn(s + 11)) sums.mg -= 3 * w;
    sums.mg += 5 * w * AttackCount(side.OwnAttacks(s));
  }
  if (side.own.stormQueenside) {
    sums.mg += StormQueensideSquare[TableIndex(s)];
  } else if (side.own.stormKingside) {
    sums.mg += StormKingsideSquare.value[TableIndex(s)];
  }
  sums.mg += PawnSquare[TableIndex(s)];
  // From rank 4 on, a wing pawn has left its king's shelter or runs ahead of the development.
  if (s > 50) {
    const int kingFile = Column(side.ownKing);
    if (side.own.castling == 3) {
      if (kingFile >= 6 && f >= 7) {
        sums.mg -= 10;
      } else if (kingFile <= 3 && f <= 2) {
        sums.mg -= 8;
      }
    } else {
      if (f <= 2) sums.mg -= side.own.undeveloped;
      if (f >= 7) sums.mg -= 4 + side.own.undeveloped;
    }
  }
}

}  // namespace

// Own pawns ahead are ignored, so both pawns of a doubled pair can pass. The masks are filled for
// ranks 2 to 7 only.
bool Passed(const SideFrame& side, Square s) { return (side.enemyPawns & PawnMasks.passedPath[s]) == 0; }

int PassedValue(SideFrame& side, Square s) {
  // Rows count from the border: rank 2 is row 3 and rank 7 is row 8.
  const int r = Row(s);
  const int base = PassedPawn[r];
  int v = base;
  const Square front = s + 10;
  if (side.board[front] == EMPTY) {
    if (r == 8) {
      v = SafeAdvance(side, s, front) ? base + 80 : base;
    } else if (r == 7 && side.board[s + 20] == EMPTY) {
      // From rank 6 both steps must be empty and safe before the bonus of 50 is paid.
      v = SafeAdvance(side, s, front) && SafeAdvance(side, s, s + 20) ? base + 50 : base;
    }
  } else if (side.Enemy(front)) {
    // An enemy blocker halves the base, rounding up (25 becomes 13); an own piece in front leaves
    // it whole.
    v = base - base / 2;
  }
  if (side.Enemy(s + 20)) v -= base / 4;
  if (side.OwnPawn(s - 9) || side.OwnPawn(s - 11) || side.OwnPawn(s - 1) || side.OwnPawn(s + 1)) v += 2 * base;
  // Rooks behind the pawn, seen through empty squares and queens.
  for (Square t = s - 10;; t -= 10) {
    const PieceCode p = side.board[t];
    if (p == EMPTY || TypeOf(p) == QUEEN) continue;
    if (p == (ROOK | WHITE)) {
      v += base / 2 + 4;
    } else if (p == (ROOK | BLACK)) {
      v -= 9 + base / 2;
    } else {
      break;
    }
  }
  if (Eval.TotalMaterial < ENDGAME_MATERIAL) {
    // With the pawn on rank 5 (row 6) and the enemy king 4 steps from the front square, x is 6 + 8
    // - 9 = 5 and v gains 28.
    const int x = r + 2 * Distance.kingDistance[side.enemyKing][front] - 9;
    if (x >= 0) v += 8 + 4 * x;
    if (Distance.kingDistance[side.ownKing][front] <= 1) v += base;
  }
  return v;
}

// For a pawn on d3 the guards are enemy pawns on c5 and e5, and the helpers own pawns on c3, e3,
// c2 and e2.
bool Backward(const SideFrame& side, Square s) {
  return s <= 48 && (side.enemyPawns & PawnMasks.frontGuards[s]) != 0 && !side.EnemyPawn(s + 10) &&
         (side.ownPawns & PawnMasks.helpers[s]) == 0;
}

void PawnFileTerms(SideFrame& side) {
  Sums sums;
  for (int f = 1; f <= 8; f++) {
    const int n = side.ownFiles[f];
    if (n == 0) continue;
    if (n > 1) {
      sums.mg -= 5;
      sums.eg -= 10;
    }
    // Files 1 and 8 read entries 0 and 9, which must stay zero.
    if (side.ownFiles[f - 1] == 0 && side.ownFiles[f + 1] == 0) {
      int x = IsolatedPawn[f] + (IsolatedPawn[f] + 2) * side.enemy.knights + 4 * side.own.bishops;
      if (side.enemyFiles[f] == 0 && side.enemy.rooks > 0) {
        x += side.EnemyRooksOnFile(f) * IsolatedRook[f];
        x += (IsolatedRook[f] - 2) * side.enemy.rooks;
      }
      // An isolated d-pawn against two knights, with one own bishop, gives -10 - 16 + 4 = -22; two
      // such pawns on the file give -20 - 44 = -64.
      if (n > 1) x = 2 * IsolatedPawn[f] + n * x;
      sums.mg += x;
      sums.eg += x;
    }
  }
  side.mg += sums.mg;
  side.eg += sums.eg;
}

void PawnTerms(SideFrame& side, Square s) {
  Sums sums;
  const int r = Row(s);
  const int f = Column(s);
  if (Passed(side, s)) {
    const int v = PassedValue(side, s);
    sums.eg += v;
    sums.mg += v / 2;
  }
  if (Backward(side, s)) BackwardTerms(side, f, sums);

  const Square front = s + 10;
  bool supported = false;  // an advance that is covered by neighbour pawns
  if (side.board[front] == EMPTY) {
    // Neighbours that could cover the front square are weighed against the enemy pawns that attack
    // it; a tie is not enough.
    const int u = side.OwnPawn(s - 1) + side.OwnPawn(s + 1) - side.EnemyPawn(s + 9) - side.EnemyPawn(s + 11);
    if (u > 0) {
      supported = true;
    } else {
      sums.mg += u - 4;
      sums.eg += 2 * u - 8;
    }
  } else {
    sums.mg += r - 12;
    sums.eg += r - 12;
    if (s == D2 || s == E2) {
      sums.mg -= 10;
      sums.eg -= 8;
    }
    if ((side.own.stormKingside && f >= 6) || (side.own.stormQueenside && f <= 3)) sums.mg -= 12;
    if (side.EnemyPawn(front) && side.ownFiles[f - 1] == 0 && side.ownFiles[f + 1] == 0) {
      sums.mg += 5;
      sums.eg += 8;
    }
  }
  // An occupied front square leaves supported false, so blocked pawns get these terms too.
  if (!supported) BlockedTerms(side, s, sums);

  // Only the left-hand neighbour is tested, so a side-by-side pair earns this through its
  // right-hand pawn.
  if (side.OwnPawn(s - 1) || side.OwnPawn(s - 9) || side.OwnPawn(s - 11)) {
    sums.mg += s > 50 ? 6 : 2;
    sums.eg += s > 50 ? 4 : 2;
  }
  if (Eval.TotalMaterial > MIDDLEGAME_MATERIAL) MiddlegameTerms(side, s, sums);
  side.mg += sums.mg;
  side.eg += sums.eg;
}

// White on files 1 to 8 against black on 4 to 6 gives iw = 3 + 2 = 5. A side without pawns has
// minimum 9 and maximum 0, so iw can reach 8 + 8 = 16, the last index of PawnSpan.
void PawnSpanIndices(int& iw, int& ib) {
  const int wmin = Eval.Wknow.minPawnFile, wmax = Eval.Wknow.maxPawnFile;
  const int bmin = Eval.Bknow.minPawnFile, bmax = Eval.Bknow.maxPawnFile;
  iw = ib = 0;
  if (wmin + 1 < bmin && wmin + 3 < wmax) {
    iw = bmin - wmin;
  } else if (bmin + 1 < wmin && bmin + 3 < bmax) {
    ib = wmin - bmin;
  }
  if (wmax - 1 > bmax && wmin + 3 < wmax) {
    iw += wmax - bmax;
  } else if (bmax - 1 > wmax && bmin + 3 < bmax) {
    ib += bmax - wmax;
  }
}

int PawnSpanMajority() {
  int iw, ib;
  PawnSpanIndices(iw, ib);
  const int pieceMaterial = Eval.TotalMaterial - 100 * (Eval.Wknow.pawns + Eval.Bknow.pawns);
  // The majority counts in full with no pieces left and half at 1050: index 5 against 0 gives 64,
  // then 32.
  return ((PawnSpan[iw] - PawnSpan[ib]) * 1050) / (pieceMaterial + 1050);
}
