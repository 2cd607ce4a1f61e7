// SPDX-License-Identifier: GPL-3.0-or-later
// King and pawn endings: the rule of the square and key squares for a single
// pawn, king activity, pawn weaknesses and runners when there are more.
#include "pawn_ending.h"

#include <cstdlib>

#include "board/distance.h"
#include "board/position.h"
#include "eval_state.h"
#include "evaluate.h"
#include "pawns.h"

namespace {

// King placement by own-frame square, rank 8 first.
constexpr int PawnEndingKing[64] = {
    42, 45, 47, 48, 48, 47, 45, 42,  // 8
    50, 51, 52, 53, 53, 52, 51, 50,  // 7
    50, 51, 52, 53, 53, 52, 51, 50,  // 6
    40, 41, 42, 43, 43, 42, 41, 40,  // 5
    30, 31, 32, 33, 33, 32, 31, 30,  // 4
    20, 21, 22, 23, 23, 22, 21, 20,  // 3
    10, 11, 12, 13, 13, 12, 11, 10,  // 2
    0,  1,  2,  3,  3,  2,  1,  0,   // 1
};

// A passed pawn's worth by steps to promotion; 7 and more are worth nothing.
constexpr int PawnEndingPassed[8] = {0, 100, 75, 50, 30, 10, 5, 0};

// Lies above any real step count: a pawn counts as a runner only while the enemy king's distance,
// at most 7, beats its steps, so those stay below 7.
constexpr int NO_RUNNER = 32;

int KingDistance(Square a, Square b) { return Distance.kingDistance[a][b]; }

// KingPawnKing expects a pawn that moves up the board, so a black pawn has all three squares
// mirrored and its result negated into White's view. The last line then turns the value to the
// side to move.
int LonePawn() {
  const bool whitePawn = Pos.PieceLinks[KingSquare(WHITE)].next != 0;
  const Square wk = KingSquare(WHITE), bk = KingSquare(BLACK);
  int r;
  if (whitePawn) {
    r = KingPawnKing(wk, Pos.PieceLinks[wk].next, bk, Pos.SideToMove == WHITE);
  } else {
    const Square pawn = Pos.PieceLinks[bk].next;
    r = -KingPawnKing(MirrorSquare(bk), MirrorSquare(pawn), MirrorSquare(wk), Pos.SideToMove == BLACK);
  }
  return Pos.SideToMove == WHITE ? r : -r;
}

// The terms of one side's pawns, white view; records its fastest runner.
int PawnTermsOf(Side colour, int& fastest) {
  const Side enemy = Opponent(colour);
  const int sign = colour == WHITE ? 1 : -1;
  const int forward = colour == WHITE ? 10 : -10;
  const PieceCode ownPawn = PAWN | colour, enemyPawn = PAWN | enemy;
  const PieceCode* board = Pos.Board;
  const Square enemyKing = KingSquare(enemy);
  int pawnsOnFile[10] = {};
  int v = 0;
  for (Square p = Pos.PieceLinks[KingSquare(colour)].next; p != 0; p = Pos.PieceLinks[p].next) {
    const int file = Column(p);
    // The first pawn on a file is free and each further one costs 8, so tripled pawns cost 16.
    if (++pawnsOnFile[file] > 1) v -= sign * 8;
    const Square a = p + forward;
    const int attackers = (board[a + forward - 1] == enemyPawn) + (board[a + forward + 1] == enemyPawn);
    const int beside = (board[p - 1] == ownPawn) + (board[p + 1] == ownPawn);
    // Own pawns beside this one guard the square in front, so an advance is held up only when
    // enemy guards outnumber them or the square is occupied.
    const bool blocked = board[a] != EMPTY || attackers > beside;
    if (blocked) v -= sign * 6;
    const bool defended = board[p - forward - 1] == ownPawn || board[p - forward + 1] == ownPawn;
    if (!defended) {
      const int d = KingDistance(enemyKing, p);
      // The nearer the enemy king, the dearer an undefended pawn: at distance 1 a blocked one
      // costs 28 + 30 = 58 and a free one 14 + 20 = 34, at distance 7 only 4 and 2.
      int penalty = blocked ? 32 - 4 * d : 16 - 2 * d;
      if (d == 1) penalty += blocked ? 30 : 20;
      v -= sign * penalty;
    }
    if (board[a] != enemyPawn) {
      const Square promotion = MakeSquare(file, colour == WHITE ? 9 : 2);
      bool passed = true;
      int occupied = 0;
      // Starts two ranks ahead because an enemy pawn diagonally in front has no more control over
      // this pawn's path; the square directly ahead was tested above. Each occupied square on the
      // way adds a step.
      for (Square t = p + 2 * forward; Row(t) >= 2 && Row(t) <= 9; t += forward) {
        if (board[t] == enemyPawn || board[t - 1] == enemyPawn || board[t + 1] == enemyPawn) {
          passed = false;
          break;
        }
        occupied += board[t] != EMPTY;
      }
      if (passed) {
        const int steps = occupied + (colour == WHITE ? 9 - Row(p) : Row(p) - 2);
        const int w = PawnEndingPassed[steps < 7 ? steps : 7];
        v += sign * w;
        if (defended) v += sign * 2 * w;
        // With 3 steps left and the pawn's side to move, an enemy king 4 away gives 2 and the pawn
        // runs; at 3 away it gives 1, and the king arrives in time to capture on the promotion
        // square.
        const int g = KingDistance(enemyKing, promotion) - steps + (Pos.SideToMove == colour);
        if (g > 1) {
          v += sign * 2 * w;
          if (steps < fastest) fastest = steps;
        }
        v += sign * (12 - steps) * KingDistance(enemyKing, a);
      }
    }
    v += colour == WHITE ? 2 * (Row(p) - 5) : 2 * (Row(p) - 6);
  }
  return v;
}

// White view. A lone runner with 3 steps left is worth 540. When both sides have one, a lead of
// three or more steps adds 300: 5 against 2 gives -480, while 4 against 3 gives just -40. With no
// runner the result is 0.
int Race(int bw, int bb) {
  if (bw < NO_RUNNER && bb == NO_RUNNER) return 20 * (30 - bw);
  if (bb < NO_RUNNER && bw == NO_RUNNER) return -20 * (30 - bb);
  if (bw - bb > 2) return 60 * (bb - bw) - 300;
  if (bb - bw > 2) return 60 * (bb - bw) + 300;
  return 40 * (bb - bw);
}

// Files plus ranks apart, also for a square past the last rank, such as the one
// two ranks beyond a pawn on its seventh, which the distance table holds as 0.
int TaxicabBeyondTheBoard(Square a, Square b) { return std::abs(Column(a) - Column(b)) + std::abs(Row(a) - Row(b)); }

}  // namespace

// The tests run from decisive to approximate and the first match returns, so later ones rely on
// earlier ones having failed. A result of -99 all but cancels the pawn's 100 in material.
int KingPawnKing(Square K, Square P, Square k, int tm) {
  const int f = Column(P);
  const Square Q = MakeSquare(f, 9);
  int steps = 9 - Row(P);
  // An own king in front on the file must spend a move stepping aside.
  if (Column(K) == f && K > P) steps += 1;
  if (P <= 38) steps -= 1;  // the first move may go two squares
  // Rule of the square.
  if (KingDistance(Q, k) > steps - tm + 1) return 550 - steps;
  const int diag = ((k - P) % 9 == 0 || (k - P) % 11 == 0) ? 1 : 0;
  const int rook = (f == 1 || f == 8) ? 1 : 0;
  if (diag + 1 + tm + KingDistance(P, k) <= rook + KingDistance(P, K)) return -99;
  if (rook) {
    // On an edge file the defender holds by reaching the corner in time, and the pawn's king helps
    // only from the neighbouring file.
    if (tm + KingDistance(Q, k) - 1 <= KingDistance(Q, K)) return -99;
    if (Column(K) != f - 1 && Column(K) != f + 1) return -99;
    return 450 - 2 * steps;
  }
  const int ahead = K - P;
  // A king two ranks ahead of its pawn, on the same or a neighbouring file, already holds a key
  // square, so the move does not matter.
  if (ahead == 19 || ahead == 20 || ahead == 21) return 550 - 4 * steps;
  // One rank ahead is enough from the fifth rank on. Further back the opposition decides: with the
  // kings facing each other two ranks apart the defender must be to move, otherwise the strong
  // side must be.
  if ((ahead == 9 || ahead == 10 || ahead == 11) && (P > 61 || tm != (k - K == 20))) return 550 - 8 * steps;
  if (P <= 80 && k - P == 10) return -99;
  if (P <= 70 && (k - P == 20 || ((k - P == 19 || k - P == 21) && k - K == 20))) return -99;
  // Race for the key squares.
  const Square A = P <= 60 ? P + 19 : P + 9;
  // For a pawn on 55 these are 74 and 76, two ranks ahead; from the fifth rank on the key squares
  // lie one rank ahead.
  const Square B = P <= 60 ? P + 21 : P + 11;
  const int dA = KingDistance(K, A), dB = KingDistance(K, B);
  const int eA = KingDistance(k, A), eB = KingDistance(k, B);
  int x;
  if (dA < dB) {
    // Counts the moves by which the strong king beats the defender to its nearer key square, the
    // right to move included: 2 away against 3, with the move, gives 2.
    x = tm + eA - dA;
  } else if (dB < dA) {
    x = tm + eB - dB;
  } else {
    x = tm + (eA > eB ? eA : eB) - dA;
  }
  if (x > 0) return 450 - 4 * (steps - x);
  if (x == 0) return 32 * (Distance.taxicab[P + 10][k] - TaxicabBeyondTheBoard(P + 20, K));
  return 2 * x - 79;
}

// Relies on Eval.TotalMaterial and both pawn counts already being set, as EvaluatePosition does
// before calling it.
int PawnEnding() {
  if (Eval.TotalMaterial == 100) return LonePawn();
  int v = PawnEndingKing[TableIndex(KingSquare(WHITE))] - PawnEndingKing[TableIndex(MirrorSquare(KingSquare(BLACK)))];
  int bw = NO_RUNNER, bb = NO_RUNNER;
  v += PawnTermsOf(WHITE, bw);
  v += PawnTermsOf(BLACK, bb);
  v += Race(bw, bb);
  if (Eval.Wknow.pawns > 0 && Eval.Bknow.pawns > 0) {
    int iw, ib;
    PawnSpanIndices(iw, ib);
    v += PawnSpan[iw] - PawnSpan[ib];
  }
  // The sign must change before the material terms, since those two sums are already relative to
  // the side to move. The bonus follows the stronger side's total, not its lead: 300 against 200
  // gives 15.
  if (Pos.SideToMove == BLACK) v = -v;
  const int toMove = Current().MaterialToMove, other = Current().MaterialOther;
  if (toMove > other) v += toMove / 20;
  if (toMove < other) v -= other / 20;
  return v;
}
