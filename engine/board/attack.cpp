#include "attack.h"

#include <cstring>

#include "distance.h"
#include "position.h"

uint8_t PinTable[BOARD_SIZE];
bool EveryMoveTested = false;

namespace {

// Walks from square along direction over empty squares to the first occupied byte.
inline PieceCode FirstPieceAlong(const PieceCode* board, Square square, int direction) {
  Square s = square + direction;
  while (board[s] == EMPTY) s += direction;
  return board[s];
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
    PieceCode p = FirstPieceAlong(board, square, direction);
    if (p == rook || p == queen) return 2;
  }
  for (int direction : BishopDirections) {
    PieceCode p = FirstPieceAlong(board, square, direction);
    if (p == bishop || p == queen) return 2;
  }
  return Distance.kingDistance[KingSquare(colour)][square] == 1 ? 1 : 0;
}

void ComputePins(int inCheck) {
  EveryMoveTested = inCheck != 0;
  if (inCheck) {
    memset(PinTable + 20, 1, 80);
    return;
  }
  memset(PinTable + 20, 0, 80);
  const int side = Pos.SideToMove, enemy = side ^ 3;
  const Square king = KingSquare(side);
  PinTable[king] = 1;
  for (int direction : KingDirections) {
    const bool straight = direction == 1 || direction == -1 || direction == 10 || direction == -10;
    Square s = king + direction;
    while (Pos.Board[s] == EMPTY) s += direction;
    if (!IsPieceOf(Pos.Board[s], side)) continue;
    const Square candidate = s;
    s += direction;
    while (Pos.Board[s] == EMPTY) s += direction;
    const PieceCode p = Pos.Board[s];
    if (!IsPieceOf(p, enemy)) continue;
    const PieceCode type = TypeOf(p);
    if (type == QUEEN || type == (straight ? ROOK : BISHOP))
      PinTable[candidate] = static_cast<uint8_t>(direction < 0 ? -direction : direction);
  }
}
