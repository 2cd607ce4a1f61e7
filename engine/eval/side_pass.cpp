// SPDX-License-Identifier: GPL-3.0-or-later
// The side pass: bishop pair, heavy pieces on the seventh rank, opening
// structure, development, castling, then the pawn and piece terms.
#include "side_pass.h"

#include "board/position.h"
#include "both_ways_check.h"
#include "pawn_structure.h"
#include "pawns.h"
#include "piece_terms.h"

namespace {

constexpr int MIDDLEGAME_MATERIAL = 2999;  // middlegame terms run above this
constexpr int HALF_CASTLING_MATERIAL = 5000;

// Assigns mg and eg instead of adding, so it has to run first, straight after the sums are
// cleared; called later it would wipe the earlier terms. A lowest mobility of 4 gives mg 2 * 4 +
// 18 = 26 and eg 52.
void BishopPair(SideFrame& side) {
  if (side.own.bishopColours != 3) return;
  side.mg = 2 * side.own.minBishopMobility + 18;
  side.eg = 2 * side.mg;
}

// A single piece earns nothing. Two with the enemy king on row 9, the frame's eighth rank, give mg
// 10 + 20 = 30 and eg 24 + 8 = 32; a third piece also brings the quadratic bonus, 3 * 3 + 4 = 13
// in mg.
void SeventhRank(SideFrame& side) {
  const int n = side.own.seventh;
  if (n <= 1) return;
  if (Row(side.enemyKing) == 9) {
    side.eg += 12 * n;
    side.mg += 5 * n;
  }
  side.mg += 10 * n;
  side.eg += 4 * n;
  if (n > 2) side.mg += n * n + 4;
}

// Queen's-gambit structures, when the enemy holds d5 with a pawn.
void OpeningStructure(SideFrame& side) {
  if (!side.EnemyPawn(D5)) return;
  if (side.OwnPawn(C4)) {
    side.mg += 10;
    if (side.EnemyPawn(E6) && side.OwnPawn(D4)) side.mg += 10;
    if (side.EnemyPawn(F5)) side.mg += 15;
  }
  // A pawn still on c2 costs more when c3 is occupied, since it cannot advance at all; the full
  // charge is 7 + 5 + 4 = 16.
  if (side.OwnPawn(C2)) {
    side.mg -= side.Occupied(C3) ? 7 : 3;
    if (side.OwnPawn(E2) || side.OwnPawn(E3)) side.mg -= 5;
    if (side.EnemyPawn(E6) || side.EnemyPawn(C6)) side.mg -= 4;
  }
}

// Worth 12, or 6 once an enemy pawn on d5 or e5 faces the duo, plus 4 for a neighbour on c4 or f4.
void CentreDuo(SideFrame& side) {
  if (!side.OwnPawn(D4) || !side.OwnPawn(E4)) return;
  int x = side.EnemyPawn(D5) || side.EnemyPawn(E5) ? 6 : 12;
  if (side.OwnPawn(C4) || side.OwnPawn(F4)) x += 4;
  side.mg += x;
}

}  // namespace

// Development debt of the back rank.
int Undeveloped(const SideFrame& side) {
  // The start position adds up to 2 + 5 + 7 + 1 + 7 + 5 + 2 = 29, which is also the maximum, so
  // the sum fits the uint8_t it is stored in.
  int debt = 0;
  if (side.Holds(A1, ROOK | WHITE) && side.ownFiles[1] > 0) debt += 2;
  if (side.Holds(B1, KNIGHT | WHITE)) debt += 5;
  // A bishop hemmed in on both diagonals counts 7, one with a way out 3.
  if (side.Holds(C1, BISHOP | WHITE)) debt += side.Occupied(B2) && side.Occupied(D2) ? 7 : 3;
  if (side.Holds(D1, QUEEN | WHITE)) debt += 1;
  if (side.Holds(F1, BISHOP | WHITE)) debt += side.Occupied(E2) && side.Occupied(G2) ? 7 : 3;
  if (side.Holds(G1, KNIGHT | WHITE)) debt += 5;
  if (side.Holds(H1, ROOK | WHITE) && side.ownFiles[8] > 0) debt += 2;
  return debt;
}

// The king's castling situation: pieces still in the way, or the shelter of
// the wing it went to.
int KingAndCastling(const SideFrame& side) {
  const Square king = side.ownKing;
  const int file = Column(king);
  const bool central = file == 4 || file == 5;
  int k = 0;
  // k is the price per obstacle and grows as the e-file loses pawns, from 4 up to 7 + 5 = 12. It
  // stays 0 for a king off the d- and e-files.
  if (central) {
    k = side.ownFiles[5] == 0 ? 7 : 4;
    if (side.enemyFiles[5] == 0) k += 5;
  }
  int y = 0;
  switch (side.own.castling) {
    case 0:
      // Kingside obstacles weigh double. With all five squares occupied and k = 4 this is -8 * 2 -
      // 4 * 3 = -28.
      y = -2 * k * (side.Occupied(F1) + side.Occupied(G1)) -
          k * (side.Occupied(B1) + side.Occupied(C1) + side.Occupied(D1));
      break;
    case 1: y = -20 - k * (side.Occupied(B1) + side.Occupied(C1) + side.Occupied(D1)); break;
    case 2: y = -8 - 2 * k * (side.Occupied(F1) + side.Occupied(G1)); break;
    default:
      if (central) {
        y = -5 * k;
      } else if (file >= 6) {
        if (!side.OwnPawn(G2) && !side.OwnPawn(G3)) y -= 10;
        if (!side.OwnPawn(H2) && !side.OwnPawn(H3)) y -= 8;
      } else {
        y = !side.OwnPawn(B2) && !side.OwnPawn(B3) ? -25 : -15;
        if (!side.OwnPawn(A2) && !side.OwnPawn(A3)) y -= 8;
      }
      break;
  }
  // Integer division truncates toward zero, so -25 becomes -12.
  if (Eval.TotalMaterial < HALF_CASTLING_MATERIAL) y /= 2;
  return y;
}

SideFrame MakeSideFrame(Side colour) {
  const bool white = colour == WHITE;
  Know& own = white ? Eval.Wknow : Eval.Bknow;
  // The initialisers follow the member order of SideFrame. For black, squares are mirrored, sets
  // flipped and the pawn colours swapped, so the terms can be written for white only. The storm
  // flags are read once here and must be set beforehand.
  return SideFrame{colour,
                   white ? Pos.Board : MirrorBoard,
                   own,
                   white ? Eval.Bknow : Eval.Wknow,
                   Eval.CurrentPawns->Of(colour).files,
                   Eval.CurrentPawns->Of(Opponent(colour)).files,
                   white ? KingSquare(WHITE) : MirrorSquare(KingSquare(BLACK)),
                   white ? Square{Eval.Bknow.ksquare} : MirrorSquare(Eval.Wknow.ksquare),
                   own.stormKingside || own.stormQueenside,
                   white ? PiecesOf(PAWN | WHITE) : FlipRanks(PiecesOf(PAWN | BLACK)),
                   white ? PiecesOf(PAWN | BLACK) : FlipRanks(PiecesOf(PAWN | WHITE))};
}

void SidePass(SideFrame& side) {
  side.mg = side.eg = 0;
  BishopPair(side);
  SeventhRank(side);
  if (Eval.TotalMaterial > MIDDLEGAME_MATERIAL) {
    OpeningStructure(side);
    // Kept in the Know record, not added to mg here; at or below the material limit this pass does
    // not refresh it.
    side.own.undeveloped = static_cast<uint8_t>(Undeveloped(side));
    CentreDuo(side);
    side.mg += KingAndCastling(side);
  }
  // Snapshot of the sums, so that the check compares just what the pawn terms added.
  const int mg = side.mg, eg = side.eg;
  FinishPawnTerms(side, Eval.CurrentPawns->Of(side.colour));
  if constexpr (EvalCheck) StopOnDifference(PawnTermsDifference(side, side.mg - mg, side.eg - eg));
  KingTerms(side, side.ownKing);
  // set &= set - 1 clears the lowest bit, so the loop ends after one round per piece and an empty
  // set is skipped.
  for (PieceSet set = side.OwnPieces(KNIGHT); set != 0; set &= set - 1) KnightTerms(side, FirstSquare(set));
  for (PieceSet set = side.OwnPieces(BISHOP); set != 0; set &= set - 1) BishopTerms(side, FirstSquare(set));
  for (PieceSet set = side.OwnPieces(ROOK); set != 0; set &= set - 1) RookTerms(side, FirstSquare(set));
  for (PieceSet set = side.OwnPieces(QUEEN); set != 0; set &= set - 1) QueenTerms(side, FirstSquare(set));
}
