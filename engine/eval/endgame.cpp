// SPDX-License-Identifier: GPL-3.0-or-later
// Minor-piece endings and rook and pawn against rook.
#include <cstdlib>
#include <initializer_list>

#include "board/distance.h"
#include "board/position.h"
#include "endgame.h"
#include "eval_state.h"

namespace {

// Defending king's square in board coordinates, rank 8 first: highest in the
// dark corners a1 and h8, where bishop and knight can mate.
constexpr int MateCorner[64] = {
    30,  40, 50, 60, 70, 80, 90, 100,  // 8
    40,  20, 32, 45, 57, 70, 80, 90,   // 7
    50,  32, 10, 23, 37, 50, 70, 80,   // 6
    60,  45, 23, 0,  10, 37, 57, 70,   // 5
    70,  57, 37, 10, 0,  23, 45, 60,   // 4
    80,  70, 50, 37, 23, 10, 32, 50,   // 3
    90,  80, 70, 57, 45, 32, 20, 40,   // 2
    100, 90, 80, 70, 60, 50, 40, 30,   // 1
};

// The defaults mean "not found": callers test for type EMPTY.
struct PieceAt {
  Square square = 0;
  Side colour = NO_SIDE;
  PieceCode type = EMPTY;
};

// The first piece of the given type (of either colour for NO_SIDE) after the kings.
PieceAt FindPiece(PieceCode type, Side colour) {
  for (Side c : {WHITE, BLACK}) {
    if (colour != NO_SIDE && c != colour) continue;
    // Starting at the link after the king leaves the king out, and link 0 ends the list. With
    // NO_SIDE White's pieces are searched first.
    for (Square s = Pos.PieceLinks[KingSquare(c)].next; s != 0; s = Pos.PieceLinks[s].next) {
      if (type == EMPTY || TypeOf(Pos.Board[s]) == type) return {s, c, TypeOf(Pos.Board[s])};
    }
  }
  return {};
}

// The material difference turned round: the total becomes 0.
int DeadDraw() { return Current().MaterialOther - Current().MaterialToMove; }

// Turns a square to the given side's view, so that its pawns always move towards higher rows.
Square FrameOf(Side colour, Square s) { return colour == WHITE ? s : MirrorSquare(s); }

}  // namespace

int MinorPawn() {
  const PieceAt pawn = FindPiece(PAWN, NO_SIDE);
  const PieceAt knight = FindPiece(KNIGHT, NO_SIDE);
  const PieceAt minor = knight.type != EMPTY ? knight : FindPiece(BISHOP, NO_SIDE);
  if (pawn.type == EMPTY || minor.type == EMPTY) return 0;
  if (pawn.colour != minor.colour) {
    // The pawn's row seen from its own side: a white pawn on e5 and a black one on e4 both give 6.
    // The result is then 18 beyond the cancelled material, negated when the other side is to move.
    int x = pawn.colour == WHITE ? Row(pawn.square) : 11 - Row(pawn.square);
    if (pawn.colour != Pos.SideToMove) x = -x;
    return 3 * x + DeadDraw();
  }
  const Side strong = pawn.colour;
  Square p = FrameOf(strong, pawn.square);
  Square defender = FrameOf(strong, KingSquare(Opponent(strong)));
  if (minor.type == KNIGHT) {
    // The defender already stands on or beside the promotion corner of a pawn on the seventh rank,
    // so the material is cancelled.
    const bool cornered =
        (p == A7 && (defender == A8 || defender == B7)) || (p == H7 && (defender == H8 || defender == G7));
    return cornered ? DeadDraw() : 0;
  }
  Square bishop = FrameOf(strong, minor.square);
  if (Column(p) != 1 && Column(p) != 8) return 0;
  if (Column(p) == 8) {
    // All three squares are reflected together. This also exchanges square colours, so the dark
    // corner h8 becomes the light a8 and the bishop test below serves both files.
    p = MirrorFile(p);
    bishop = MirrorFile(bishop);
    defender = MirrorFile(defender);
  }
  // The wrong bishop cannot drive the king from the promotion corner.
  const bool fortress = SquareColour(bishop) != 1 && defender > p && Column(defender) <= 2 && Row(defender) >= 8;
  // With the pawn on a6, a king on a7, b7, a8 or b8 holds against a dark-squared bishop.
  return fortress ? DeadDraw() : 0;
}

int MinorMate(Side c) {
  const Square defender = KingSquare(Opponent(c));
  const int kd = Distance.kingDistance[KingSquare(WHITE)][KingSquare(BLACK)];
  // Without a bishop t stays at a1, and the table then gives a constant 100 wherever the defender
  // stands.
  int n = 0;
  Square t = A1;
  for (Square s = Pos.PieceLinks[KingSquare(c)].next; s != 0; s = Pos.PieceLinks[s].next) {
    const PieceCode type = TypeOf(Pos.Board[s]);
    if (type == KNIGHT) n = 2 * Distance.taxicab[s][defender];
    // A light-squared bishop mates in the light corners: look at them as dark ones.
    if (type == BISHOP) t = SquareColour(s) == 1 ? MirrorSquare(defender) : defender;
  }
  // With the kings 2 apart, the knight at taxicab distance 3 and the defender in the right corner,
  // this is -16 - 6 + 100 = 78, and -78 when the other side is to move.
  if (c == Pos.SideToMove) return -8 * kd - n + MateCorner[TableIndex(t)];
  return 8 * kd + n - MateCorner[TableIndex(t)];
}

int RookPawnRook() {
  // Material is stored by side to move, so it is sorted by colour before the stronger side is
  // chosen.
  const int whiteMaterial = Pos.SideToMove == WHITE ? Current().MaterialToMove : Current().MaterialOther;
  const int blackMaterial = Pos.SideToMove == WHITE ? Current().MaterialOther : Current().MaterialToMove;
  const Side strong = whiteMaterial > blackMaterial ? WHITE : BLACK;
  const Side weak = Opponent(strong);
  Square SK = KingSquare(strong), P = FindPiece(PAWN, strong).square;
  Square WK = KingSquare(weak), WR = FindPiece(ROOK, weak).square;
  // From here on the pawn moves up the board and stands on files a to d, so the terms below need
  // only one orientation.
  if (weak == WHITE) {
    SK = MirrorSquare(SK), P = MirrorSquare(P), WK = MirrorSquare(WK), WR = MirrorSquare(WR);
  }
  if (Column(P) > 4) {
    SK = MirrorFile(SK), P = MirrorFile(P), WK = MirrorFile(WK), WR = MirrorFile(WR);
  }
  // A rook's pawn starts 15 lower: on the sixth rank (row 7) it gives -13, a pawn on another file
  // 2.
  int s = Column(P) == 1 ? Row(P) - 20 : Row(P) - 5;
  s -= 3 * std::abs(Column(WR) - Column(P)) + 2 * Distance.kingDistance[WR][P];
  // Compares square numbers: the defending king is on a higher row, or on the pawn's row to its
  // right.
  if (WK > P) {
    const int d = Column(P) - Column(WK);
    if (d == 0) {
      s -= 50;
    } else if (d == 1) {
      // The king is one file nearer the a-file, which costs the pawn's side twice as much as one
      // file on the other side.
      s -= 40;
    } else if (d == -1) {
      s -= 20;
    } else if (d == 2) {
      // The rook's distance to the right of the pawn: from c to h is 5 files and costs 35, from c
      // to e is 2 and costs 6.
      const int g = Column(WR) - Column(P);
      s -= g > 3 ? 35 : 3 * std::abs(g);
    } else if (std::abs(d) >= 3) {
      s += 10 * std::abs(d);
    }
  } else {
    // The defending king is behind the pawn: 5 for each row, and nothing on the same row.
    s += 5 * (Row(P) - Row(WK));
  }
  if (SK < P) s -= 5 * (Row(P) - Row(SK));
  if (WR < P && Column(WR) == Column(P)) s -= 20;
  return strong == Pos.SideToMove ? s : -s;
}
