// SPDX-License-Identifier: GPL-3.0-or-later
// Terms of the knights, bishops, rooks, queens and the king in a side pass:
// square tables, outposts, trapped pieces, distance to the enemy king and the
// king's pawn shelter.
#include "piece_terms.h"

#include <initializer_list>

#include "board/distance.h"
#include "board/position.h"
#include "board/static_exchange.h"
#include "pawns.h"

namespace {

// Square tables by own-frame square, rank 8 first, files a to h. Kept in their
// own namespace: KingSquare is also the position's king-square lookup.
namespace SquareTables {

constexpr int KnightSquare[64] = {
    -16, -10, -8, -8, -8, -8, -10, -16,  // 8
    -10, 0,   3,  4,  4,  3,  0,   -10,  // 7
    -8,  4,   7,  8,  8,  7,  4,   -8,   // 6
    -8,  4,   6,  10, 10, 6,  4,   -8,   // 5
    -8,  2,   5,  8,  8,  5,  2,   -8,   // 4
    -8,  1,   5,  5,  5,  5,  1,   -8,   // 3
    -10, -3,  1,  3,  3,  1,  -3,  -10,  // 2
    -16, -10, -8, -8, -8, -8, -10, -16,  // 1
};

constexpr int KnightEndSquare[64] = {
    -9,  -6,  -3, 0,  0,  -3, -6,  -9,   // 8
    -6,  -1,  2,  5,  5,  2,  -1,  -6,   // 7
    -2,  2,   6,  9,  9,  6,  2,   -2,   // 6
    1,   5,   9,  13, 13, 9,  5,   1,    // 5
    0,   4,   8,  12, 12, 8,  4,   0,    // 4
    -4,  1,   5,  8,  8,  5,  1,   -4,   // 3
    -9,  -3,  1,  4,  4,  1,  -3,  -9,   // 2
    -16, -10, -6, -2, -2, -6, -10, -16,  // 1
};

constexpr int BishopSquare[64] = {
    13, 10, 10, 10, 10, 10, 10, 13,  // 8
    11, 14, 12, 12, 12, 12, 14, 11,  // 7
    13, 14, 16, 16, 16, 16, 14, 13,  // 6
    12, 13, 15, 17, 17, 15, 14, 12,  // 5
    11, 12, 13, 14, 14, 13, 12, 11,  // 4
    10, 10, 11, 11, 11, 11, 10, 10,  // 3
    8,  12, 8,  9,  9,  8,  12, 8,   // 2
    10, 8,  6,  4,  4,  6,  8,  10,  // 1
};

constexpr int BishopEndSquare[64] = {
    24, 21, 18, 15, 15, 18, 21, 24,  // 8
    21, 24, 21, 18, 18, 21, 24, 21,  // 7
    18, 21, 24, 24, 24, 24, 21, 18,  // 6
    15, 18, 24, 30, 30, 24, 18, 15,  // 5
    15, 18, 24, 30, 30, 24, 18, 15,  // 4
    18, 21, 24, 24, 24, 24, 21, 18,  // 3
    21, 24, 21, 18, 18, 21, 24, 21,  // 2
    24, 21, 18, 15, 15, 18, 21, 24,  // 1
};

// Ranks 1 to 5 share one row of values, so from this table a rook gains only by centring its file
// until it reaches the sixth rank: d1 to d5 score 3, d6 scores 10 and d7 scores 13.
constexpr int RookSquare[64] = {
    10, 11, 12, 13, 13, 12, 11, 10,  // 8
    10, 11, 12, 13, 13, 12, 11, 10,  // 7
    7,  8,  9,  10, 10, 9,  8,  7,   // 6
    0,  1,  2,  3,  3,  2,  1,  0,   // 5
    0,  1,  2,  3,  3,  2,  1,  0,   // 4
    0,  1,  2,  3,  3,  2,  1,  0,   // 3
    0,  1,  2,  3,  3,  2,  1,  0,   // 2
    0,  1,  2,  3,  3,  2,  1,  0,   // 1
};

constexpr int QueenSquare[64] = {
    5,  6,  7,  8,  8,  7,  6,  5,   // 8
    8,  10, 11, 12, 12, 11, 10, 8,   // 7
    10, 11, 12, 13, 13, 12, 11, 10,  // 6
    8,  9,  10, 11, 11, 10, 9,  8,   // 5
    6,  7,  8,  9,  9,  8,  7,  6,   // 4
    5,  6,  7,  8,  8,  7,  6,  5,   // 3
    4,  5,  6,  7,  7,  6,  5,  4,   // 2
    0,  1,  2,  3,  3,  2,  1,  0,   // 1
};

// Read only while total material is at least ENDGAME_MATERIAL. The endgame table below is added at
// every material level, so the two overlap in heavier positions.
constexpr int KingSquare[64] = {
    -20, -30, -40, -50, -50, -40, -30, -20,  // 8
    -30, -40, -50, -60, -60, -50, -40, -30,  // 7
    -35, -45, -55, -65, -65, -55, -45, -35,  // 6
    -30, -40, -50, -60, -60, -50, -40, -30,  // 5
    -15, -20, -30, -40, -40, -30, -20, -15,  // 4
    -6,  -12, -20, -25, -25, -20, -12, -6,   // 3
    -2,  -4,  -8,  -12, -12, -8,  -4,  -2,   // 2
    0,   0,   -3,  -6,  -6,  -3,  0,   0,    // 1
};

constexpr int KingEndSquare[64] = {
    3,  10, 17, 24, 24, 17, 10, 3,   // 8
    9,  20, 28, 35, 35, 28, 20, 9,   // 7
    16, 25, 34, 40, 40, 34, 25, 16,  // 6
    20, 27, 33, 48, 48, 33, 27, 20,  // 5
    18, 24, 30, 34, 34, 28, 24, 18,  // 4
    12, 17, 22, 27, 27, 22, 17, 12,  // 3
    6,  11, 16, 21, 21, 16, 11, 6,   // 2
    -5, 5,  10, 15, 15, 10, 5,  -5,  // 1
};

}  // namespace SquareTables

// Distance to the enemy king, by the distance named beside each table.
constexpr int KnightTropism[8] = {8, 8, 8, 5, 2, -1, -4, -7};                                  // kingDistance
constexpr int BishopTropism[16] = {8, 8, 8, 7, 5, 3, 1, 0, -1, -2, -3, -4, -5, -6, -7, -8};    // bishopDistance
// Positive only for distances 0 to 2. RookTerms relies on that sign to decide whether the row of
// the file's end is added.
constexpr int RookTropism[8] = {5, 3, 1, -2, -2, -2, -2, -2};                                   // lineDistance
constexpr int QueenTropism[16] = {10, 10, 10, 9, 7, 5, 3, 0, -2, -4, -8, -8, -8, -8, -8, -8};  // taxicab

// Indexed by board row, which is rank plus one, of the square where the rook's file ends. Row 10
// stands for a file open to the border; RookTerms reaches rows 2 to 10.
constexpr int RookFile[12] = {0, 0, -5, -5, -2, 0, 2, 4, 8, 10, 10, 10};

// Exactly 3000 still counts as the middlegame: KnightTerms tests for less, and KingTerms returns
// early only for less.
constexpr int ENDGAME_MATERIAL = 3000;
constexpr int TRAPPED = 140;
constexpr int TRAPPED_EXCHANGE = -200;

int At(const int* table, Square s) { return table[TableIndex(s)]; }

// No enemy pawn on a neighbouring file ahead can ever attack s.
bool SafeFromPawns(const SideFrame& side, Square s) {
  // Starts on the square diagonally ahead to the left and walks up the board; t + 2 is the
  // matching square on the right. Squares level with s or behind it are not examined, since enemy
  // pawns move down the frame and have already passed.
  for (Square t = s + 9; t < 91; t += 10) {
    if (side.EnemyPawn(t) || side.EnemyPawn(t + 2)) return false;
  }
  return true;
}

// Own pawns move up the frame, so the squares they guard s from lie diagonally behind it.
bool PawnSupported(const SideFrame& side, Square s) { return side.OwnPawn(s - 9) || side.OwnPawn(s - 11); }

void LoseTrapped(SideFrame& side, int amount) {
  side.mg -= amount;
  side.eg -= amount;
}

bool LosingExchange(SideFrame& side, Square from, Square to) {
  // The test is strict: an exchange result of exactly -200 does not count as losing.
  return StaticExchange(side.board, from, to) < TRAPPED_EXCHANGE;
}

// Shelter of the king on s by the pieces in front and beside it; returns the tally.
int Shelter(SideFrame& side, Square s) {
  // The tally goes to kshelter while the midgame bonuses go straight into mg, and the two are
  // weighted separately. A king on g1 behind pawns on f2, g2 and h2 gets 4 + 1 + 1 = 6 in the
  // tally and 9 + 4 + 4 = 17 in mg.
  int shelter = 0;
  for (int beside : {-1, 1}) {
    const Square b = s + beside;
    if (side.OwnPawn(b)) {
      side.mg += 3;
      shelter += 1;
    } else if (side.Holds(b, BISHOP | WHITE)) {
      shelter += 1;
      side.mg += 2;
      // The pawn directly in front of the bishop also stands diagonally ahead of the king, so it
      // earns its own bonus again further down.
      if (side.OwnPawn(s + 10 + beside)) side.mg += 2;
    }
  }
  const bool diagonalPawn = side.OwnPawn(s + 9) || side.OwnPawn(s + 11);
  bool secondRow = true;
  if (side.OwnPawn(s + 10)) {
    shelter += diagonalPawn ? 4 : 2;
    side.mg += diagonalPawn ? 9 : 6;
  } else if (side.Holds(s + 10, BISHOP | WHITE)) {
    side.mg += 2;
    // A bishop in front of the king is worth more with a pawn diagonally beside it, and more again
    // with a pawn ahead of the bishop. That last pawn is counted here and once more in the
    // second-row step.
    if (diagonalPawn) {
      shelter += 2;
      secondRow = side.OwnPawn(s + 20);
      if (secondRow) {
        shelter += 1;
        side.mg += 2;
      }
    } else {
      shelter += 1;
    }
  }
  if (secondRow && side.OwnPawn(s + 20)) shelter += side.OwnPawn(s + 19) || side.OwnPawn(s + 21) ? 2 : 1;
  if (side.OwnPawn(s + 9)) {
    side.mg += 4;
    shelter += 1;
  }
  if (side.OwnPawn(s + 11)) {
    side.mg += 4;
    shelter += 1;
  }
  return shelter;
}

void OpenLines(SideFrame& side, Square s) {
  // The file penalties apply only against a queen or at least two rooks.
  if (side.enemy.queens == 0 && side.enemy.rooks < 2) return;
  const int f = Column(s);
  if (side.ownFiles[f] == 0) side.mg -= 6;
  // Files 0 and 9 hold a count of 0, so a king on the a- or h-file pays these 3 points for the
  // border side without a bounds check.
  if (side.ownFiles[f - 1] == 0) side.mg -= 3;
  if (side.ownFiles[f + 1] == 0) side.mg -= 3;
  // On the d- and e-files this adds to the penalties above: with no pawn of either side on the
  // king's file, that file costs 6 + 8 = 14.
  if ((f == 4 || f == 5) && side.enemyFiles[f] == 0) side.mg -= side.ownFiles[f] > 0 ? 5 : 8;
}

}  // namespace

bool Outpost(const SideFrame& side, Square s) {
  // Two ways to qualify: an enemy pawn directly ahead shields the piece, or a square with centre
  // weight is held by an own pawn. Either way, enemy pawns on the neighbouring files ahead rule it
  // out.
  const bool qualifies = side.EnemyPawn(s + 10) || (CentreOf(s) != 0 && PawnSupported(side, s));
  return qualifies && SafeFromPawns(side, s);
}

void BishopOutpost(SideFrame& side, Square s) {
  const int w = CentreOf(s);
  // Scaled by the number of enemy pawns on the file, so doubled pawns give 24 instead of 12.
  // Nothing here repeats the outpost test; BishopTerms makes it before calling.
  int x = side.EnemyPawn(s + 10) ? 12 * side.enemyFiles[Column(s)] : 0;
  if (side.EnemyPawn(s + 20)) x += 8;
  if (w != 0) x += 10 + 4 * w;
  if (side.OwnPawn(s - 9)) x += 10;
  if (side.OwnPawn(s - 11)) x += 10;
  side.mg += x;
  side.eg += x / 2;
}

void KnightOutpost(SideFrame& side, Square s) {
  const int w = CentreOf(s);
  const int f = Column(s);
  int x = side.EnemyPawn(s + 10) ? 15 * side.enemyFiles[f] : 0;
  if (w != 0) x += 5 * w + 8;
  if (side.OwnPawn(s - 9)) x += 10;
  if (side.OwnPawn(s - 11)) x += 10;
  // No enemy minor piece can ever challenge it.
  if (s > 50 && f >= 2 && f <= 7 && side.enemy.knights == 0 &&
      (SquareColour(s) & side.own.enemyBishopColours) == 0 && PawnSupported(side, s)) {
    // Comes on top of x. A knight on d5 has weight 2, so with one supporting pawn and no enemy
    // pawn ahead x is 18 + 10 = 28; this bonus makes it 28 + 12 = 40 in mg and 14 + 23 = 37 in eg.
    side.mg += 8 + 2 * w;
    side.eg += 15 + 4 * w;
  }
  side.mg += x;
  side.eg += x / 2;
}

void BishopTerms(SideFrame& side, Square s) {
  if (Outpost(side, s)) BishopOutpost(side, s);
  if ((s == A7 && side.EnemyPawn(B6) && LosingExchange(side, A7, B6)) ||
      (s == H7 && side.EnemyPawn(G6) && LosingExchange(side, H7, G6))) {
    LoseTrapped(side, TRAPPED);
  }
  if (side.oppositeWings) side.mg += BishopTropism[Distance.bishopDistance[side.enemyKing][s]];
  side.mg += At(SquareTables::BishopSquare, s);
  side.eg += At(SquareTables::BishopEndSquare, s);
}

void KnightTerms(SideFrame& side, Square s) {
  if (Outpost(side, s)) KnightOutpost(side, s);
  // From a8 a knight can go only to b6 and c7. The pawn on a7 guards b6, so the knight is trapped
  // once going to c7 loses the exchange; h8 mirrors this with g6 and f7.
  if ((s == A8 && side.EnemyPawn(A7) && LosingExchange(side, A8, C7)) ||
      (s == H8 && side.EnemyPawn(H7) && LosingExchange(side, H8, F7))) {
    LoseTrapped(side, TRAPPED);
  }
  // The pawn on b7 guards c6, and a pawn on a6 or c6 guards b5. That leaves a7 only the c8 exit,
  // hence the smaller penalty.
  if ((s == A7 && side.EnemyPawn(B7) && (side.EnemyPawn(A6) || side.EnemyPawn(C6))) ||
      (s == H7 && side.EnemyPawn(G7) && (side.EnemyPawn(H6) || side.EnemyPawn(F6)))) {
    LoseTrapped(side, 45);
  }
  side.mg += At(SquareTables::KnightSquare, s);
  if (side.oppositeWings) side.mg += KnightTropism[Distance.kingDistance[side.enemyKing][s]];
  if (Eval.TotalMaterial < ENDGAME_MATERIAL) {
    // Knights are slow to cover pawns on both wings.
    const int maxFile = Eval.Wknow.maxPawnFile > Eval.Bknow.maxPawnFile ? Eval.Wknow.maxPawnFile : Eval.Bknow.maxPawnFile;
    const int minFile = Eval.Wknow.minPawnFile < Eval.Bknow.minPawnFile ? Eval.Wknow.minPawnFile : Eval.Bknow.minPawnFile;
    const int span = maxFile - minFile;
    if (span > 3) {
      // Pawns count 100 each in the total, so this leaves the pieces. With pawns from the a- to
      // the h-file the span is 7, costing 35 when pieces total at most 700 and 21 above that.
      const int pieceMaterial = Eval.TotalMaterial - 100 * (Eval.Wknow.pawns + Eval.Bknow.pawns);
      side.eg -= pieceMaterial <= 700 ? span * 5 : span * 3;
    }
  }
  side.eg += At(SquareTables::KnightEndSquare, s);
}

namespace {

// Where a rook's file ends, looking through rooks, queens and kings: the first
// square ahead of s that holds a pawn, knight or bishop of either side, or the
// border above the eighth rank. Taken from the piece sets, without a walk.
Square FileEnd(const SideFrame& side, Square s) {
  // Indexes the ray tables; the assertion stops the build if the direction order changes, because
  // the ray would then run another way.
  constexpr int UP = 2;
  static_assert(KingDirections[UP] == 10, "the ray up the file");
  const PieceSet minors =
      PiecesOf(KNIGHT | WHITE) | PiecesOf(KNIGHT | BLACK) | PiecesOf(BISHOP | WHITE) | PiecesOf(BISHOP | BLACK);
  // The pawn sets are already in frame squares but the minor pieces come from the real board, so
  // black's pass must flip them before they can be combined.
  const PieceSet stops = side.ownPawns | side.enemyPawns | (side.colour == WHITE ? minors : FlipRanks(minors));
  const PieceSet ahead = SetTables.ray[UP][s] & stops;
  // Squares higher up the file have higher bits, so the lowest set bit is the nearest stop. With
  // none, a rook on d1 (square 24, row 2) yields 24 + 80 = 104, in row 10.
  return ahead != 0 ? FirstSquare(ahead) : s + 10 * (10 - Row(s));
}

}  // namespace

void RookTerms(SideFrame& side, Square s) {
  const int f = Column(s);
  const Square t = FileEnd(side, s);
  int r = Row(t);
  // An own pawn ending the file with its right-hand neighbour square occupied counts as one row
  // nearer: a pawn on e4 drops from row 5 to row 4, and the table value from 0 to -2.
  if (side.OwnPawn(t) && side.Occupied(t + 1)) r -= 1;

  int e = RookFile[r];
  // Copied before the pawn penalties, so later changes to m and e stay apart. A rook on h1 shut in
  // by its king on g1 and a pawn on h2 starts both at -5 and ends with m at -43, or -48 if the
  // enemy has a pawn on the h-file, and e at -38.
  int m = e;
  if (side.enemyFiles[f] > 0) m -= 5;
  if (side.ownFiles[f] > 0) {
    const bool trappedByKing =
        side.OwnPawn(t) && (s == H1 || s == H2 || s == G1) && (side.ownKing == F1 || side.ownKing == G1);
    if (trappedByKing) {
      m -= 38;
      e -= 33;
    } else {
      m -= 5;
    }
  }
  // Only a rook near the enemy king earns the file's row; with the kings on
  // opposite wings a distant rook pays the table's negative values.
  int d = RookTropism[Distance.lineDistance[side.enemyKing][s]];
  if (d > 0) d += r;
  if (side.oppositeWings) m += d;
  // Written to the opponent's record whether or not the kings are on opposite wings. At line
  // distance 1 the table gives 3: a file ending in row 3 makes d 6 and adds 1, while an open file
  // makes it 13 and adds 2.
  if (d > 5) side.enemy.khung = static_cast<int8_t>(side.enemy.khung + (d >= 9 ? 2 : 1));
  side.mg += m + At(SquareTables::RookSquare, s);
  side.eg += e;
}

void QueenTerms(SideFrame& side, Square s) {
  // Applies from the third rank up, and costs at least 10 because the debt must exceed 7.
  if (side.own.undeveloped > 7 && s > 40) side.mg -= 2 + side.own.undeveloped;
  // Being attacked replaces the distance value instead of adding to it. At taxicab distance 4, q
  // is 7: 7 in mg, or 14 with kings on opposite wings, and 21 in eg. An attacked queen gets -8 or
  // -16, and -24.
  const int q = side.EnemyAttacks(s) ? -8 : QueenTropism[Distance.taxicab[side.enemyKing][s]];
  side.mg += side.oppositeWings ? 2 * q : q;
  side.mg += At(SquareTables::QueenSquare, s);
  side.eg += 3 * q;
}

void KingTerms(SideFrame& side, Square s) {
  // Must come before the material test, which returns early in the endgame, where this term
  // matters most.
  side.eg += At(SquareTables::KingEndSquare, s);
  if (Eval.TotalMaterial < ENDGAME_MATERIAL) return;
  side.mg += At(SquareTables::KingSquare, s);
  side.own.kshelter = static_cast<int8_t>(side.own.kshelter + Shelter(side, s));
  OpenLines(side, s);
}
