#include "attack.h"

#include <cstring>
#include <initializer_list>

#include "direction.h"
#include "distance.h"
#include "position.h"

uint8_t PinTable[BOARD_SIZE];
bool EveryMoveTested = false;
uint8_t CheckResolvers[BOARD_SIZE];

namespace {

// Walks from square along direction over empty squares to the first occupied square.
inline Square FirstOccupiedAlong(const PieceCode* board, Square square, int direction) {
  Square s = square + direction;
  while (board[s] == EMPTY) s += direction;
  return s;
}

inline bool IsStraight(int direction) { return direction == 1 || direction == -1 || direction == 10 || direction == -10; }

// The enemy slider that moves along direction: a queen, or a rook on a rank or
// file, a bishop on a diagonal.
inline bool SlidesAlong(PieceCode p, int enemy, int direction) {
  if (!IsPieceOf(p, enemy)) return false;
  const PieceCode type = TypeOf(p);
  return type == QUEEN || type == (IsStraight(direction) ? ROOK : BISHOP);
}

// Marks the squares where a move of another piece answers a single check; a
// double check leaves none.
void MarkCheckResolvers(Square king, int enemy) {
  memset(CheckResolvers + 20, 0, 80);
  const PieceCode* board = Pos.Board;
  int checkers = 0;
  Square checker = 0;
  const int pawnSide = enemy == WHITE ? -1 : 1;  // enemy pawns stand on king + pawnSide * 9 or 11
  for (int offset : {9, 11}) {
    if (board[king + pawnSide * offset] == (PAWN | enemy)) {
      checkers++;
      checker = king + pawnSide * offset;
    }
  }
  for (int offset : KnightOffsets) {
    if (board[king + offset] == (KNIGHT | enemy)) {
      checkers++;
      checker = king + offset;
    }
  }
  int checkerStep = 0;
  for (int direction : KingDirections) {
    const Square s = FirstOccupiedAlong(board, king, direction);
    if (SlidesAlong(board[s], enemy, direction)) {
      checkers++;
      checker = s;
      checkerStep = direction;
    }
  }
  if (checkers != 1) return;
  CheckResolvers[checker] = 1;
  if (checkerStep != 0)
    for (Square s = king + checkerStep; s != checker; s += checkerStep) CheckResolvers[s] = 1;
}

}  // namespace

int IsAttacked(Square square, int colour) {
  const PieceCode* board = Pos.Board;
  // Cheap tests first: pawns, then knights.
  if (colour == WHITE) {
    if (board[square - 11] == (PAWN | WHITE) || board[square - 9] == (PAWN | WHITE)) return 2;
  } else {
    if (board[square + 11] == (PAWN | BLACK) || board[square + 9] == (PAWN | BLACK)) return 2;
  }
  const PieceCode knight = KNIGHT | colour;
  for (int offset : KnightOffsets)
    if (board[square + offset] == knight) return 2;

  const PieceCode rook = ROOK | colour, bishop = BISHOP | colour, queen = QUEEN | colour;
  for (int direction : RookDirections) {
    PieceCode p = board[FirstOccupiedAlong(board, square, direction)];
    if (p == rook || p == queen) return 2;
  }
  for (int direction : BishopDirections) {
    PieceCode p = board[FirstOccupiedAlong(board, square, direction)];
    if (p == bishop || p == queen) return 2;
  }
  return Distance.kingDistance[KingSquare(colour)][square] == 1 ? 1 : 0;
}

void ComputePins(int inCheck) {
  EveryMoveTested = inCheck != 0;
  memset(PinTable + 20, 0, 80);
  const int side = Pos.SideToMove, enemy = side ^ 3;
  const Square king = KingSquare(side);
  PinTable[king] = 1;
  for (int direction : KingDirections) {
    const Square candidate = FirstOccupiedAlong(Pos.Board, king, direction);
    if (!IsPieceOf(Pos.Board[candidate], side)) continue;
    if (SlidesAlong(Pos.Board[FirstOccupiedAlong(Pos.Board, candidate, direction)], enemy, direction))
      PinTable[candidate] = static_cast<uint8_t>(direction < 0 ? -direction : direction);
  }
  if (inCheck) MarkCheckResolvers(king, enemy);
}
