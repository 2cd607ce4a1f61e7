// SPDX-License-Identifier: GPL-3.0-or-later
#include "static_exchange.h"

#include "board/position.h"

namespace {

constexpr int KING_ENTRY = 30000;

// One side's pieces in the order they enter the exchange, closed by a sentinel.
struct ExchangeList {
  int value[40];
  int count = 0;

  void Append(int v) { value[count++] = v; }

  // Inserts v in ascending order, searching from start; returns the slot after it.
  int InsertFrom(int start, int v) {
    int at = start;
    while (at < count && value[at] <= v) at++;
    for (int i = count; i > at; i--) value[i] = value[i - 1];
    value[at] = v;
    count++;
    return at + 1;
  }
};

bool IsStraight(int direction) { return direction == 1 || direction == -1 || direction == 10 || direction == -10; }

// A pawn counted as an attacker of to is looked through; any other pawn blocks the ray.
bool IsAttackingPawn(PieceCode p, Square s, Square to) {
  if (p == (PAWN | WHITE)) return s == to - 9 || s == to - 11;
  return s == to + 9 || s == to + 11;
}

// Walks one ray from to, adding the pieces that join the exchange along it.
void CollectRay(const PieceCode* board, Square to, int direction, ExchangeList* lists, const int* sliderStart) {
  const bool straight = IsStraight(direction);
  int insertAt[3] = {0, sliderStart[1], sliderStart[2]};
  for (Square s = to + direction;; s += direction) {
    const PieceCode p = board[s];
    if (p == EMPTY) continue;
    const PieceCode type = TypeOf(p);
    if (p == OFFBOARD || type == KNIGHT) break;
    const Side colour = ColourOf(p);
    if (type == KING) {
      if (s == to + direction) lists[colour].Append(KING_ENTRY);
      break;
    }
    if (type == PAWN) {
      if (IsAttackingPawn(p, s, to)) continue;
      break;
    }
    if (type == QUEEN || type == (straight ? ROOK : BISHOP)) {
      insertAt[colour] = lists[colour].InsertFrom(insertAt[colour], ValueOf(p));
      continue;
    }
    break;  // a bishop on a straight ray, a rook on a diagonal one
  }
}

void CollectRays(const PieceCode* board, Square to, ExchangeList* lists, const int* sliderStart) {
  for (int direction : KingDirections) CollectRay(board, to, direction, lists, sliderStart);
}

// The same on the position's own board, whose piece sets tell the rays without
// a slider of their kind: there only a king next to to can join.
void CollectPositionRays(Square from, Square to, ExchangeList* lists, const int* sliderStart) {
  const PieceSet others = ~SquareBit(from);  // the mover is off the board during the scan
  const PieceSet queens = PiecesOf(QUEEN | WHITE) | PiecesOf(QUEEN | BLACK);
  const PieceSet straight = (PiecesOf(ROOK | WHITE) | PiecesOf(ROOK | BLACK) | queens) & others;
  const PieceSet diagonal = (PiecesOf(BISHOP | WHITE) | PiecesOf(BISHOP | BLACK) | queens) & others;
  for (int d = 0; d < 8; d++) {
    const int direction = KingDirections[d];
    if (SetTables.ray[d][to] & (IsStraight(direction) ? straight : diagonal)) {
      CollectRay(Pos.Board, to, direction, lists, sliderStart);
    } else if (TypeOf(Pos.Board[to + direction]) == KING) {
      lists[ColourOf(Pos.Board[to + direction])].Append(KING_ENTRY);
    }
  }
}

// Plays the exchange out in white's view with alpha-beta style bounds.
int PlayOut(const ExchangeList& white, const ExchangeList& black, bool blackMoves) {
  int g = 0, w = 0, b = 0, lo = -30000, hi = 30000;
  if (blackMoves) {
    g = -white.value[0];
    w = 1;
    lo = g;
  }
  for (;;) {
    if (w == white.count) return lo;
    g += black.value[b++];
    if (g < hi) {
      if (g < lo) return lo;
      hi = g;
    }
    if (b == black.count) return hi;
    g -= white.value[w++];
    if (g > lo) {
      if (g > hi) return hi;
      lo = g;
    }
  }
}

}  // namespace

int StaticExchange(PieceCode* board, Square from, Square to) {
  ExchangeList lists[3];
  ExchangeList& white = lists[WHITE];
  ExchangeList& black = lists[BLACK];
  const PieceCode mover = board[from];
  const bool blackMoves = ColourOf(mover) == BLACK;
  (blackMoves ? black : white).Append(ValueOf(mover));
  (blackMoves ? white : black).Append(ValueOf(board[to]));

  board[from] = EMPTY;
  if (board[to - 9] == (PAWN | WHITE)) white.Append(100);
  if (board[to - 11] == (PAWN | WHITE)) white.Append(100);
  if (board[to + 9] == (PAWN | BLACK)) black.Append(100);
  if (board[to + 11] == (PAWN | BLACK)) black.Append(100);
  for (int offset : KnightOffsets) {
    if (board[to + offset] == (KNIGHT | WHITE)) white.Append(350);
    else if (board[to + offset] == (KNIGHT | BLACK)) black.Append(350);
  }
  const int sliderStart[3] = {0, white.count, black.count};
  if (board == Pos.Board) CollectPositionRays(from, to, lists, sliderStart);
  else CollectRays(board, to, lists, sliderStart);
  board[from] = mover;

  white.value[white.count] = KING_ENTRY;  // sentinels close the lists
  black.value[black.count] = KING_ENTRY;
  const int result = PlayOut(white, black, blackMoves);
  return blackMoves ? -result : result;
}
