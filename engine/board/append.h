// The append step shared by the generators: moves of pieces marked in PinTable
// join the list only when they leave the own king safe.
#pragma once
#include "attack.h"
#include "direction.h"
#include "make_move.h"
#include "move.h"
#include "piece_links.h"
#include "position.h"

// The reference test: make the move, look at the own king, take it back.
inline bool LeavesKingSafe(const Move& m) {
  const int side = Pos.SideToMove;
  MakeMove(m);
  const bool safe = IsAttacked(KingSquare(side), side ^ 3) == 0;
  TakeBack(m);
  return safe;
}

// The same answer as LeavesKingSafe when the side to move is not in check,
// without playing the move: a king step is safe when its destination is not
// attacked with the king lifted off its square; a pinned piece must stay on
// the line of its pin. It leaves what a make and take-back leaves behind: the
// move in the record entry, and a captured piece relinked behind its king.
inline bool LeavesKingSafeOutOfCheck(const Move& m) {
  const int side = Pos.SideToMove;
  Current().move = m;
  if (m.captured != EMPTY) {
    Unlink(m.to);
    InsertAfterKing(m.to, side ^ 3);
  }
  const Square king = KingSquare(side);
  if (m.from != king) return LineStep(king, m.to) == LineStep(king, m.from);
  Pos.Board[m.from] = EMPTY;
  const bool safe = IsAttacked(m.to, side ^ 3) == 0;
  Pos.Board[m.from] = m.piece;
  return safe;
}

inline Move MakeOrdinaryMove(Square from, Square to, PieceCode newPiece) {
  return Move{static_cast<uint8_t>(from), static_cast<uint8_t>(to), 0, Pos.Board[from], Pos.Board[to], newPiece, 0, 100};
}

inline void Append(Move* list, int& count, const Move& m) {
  if (PinTable[m.from] == 0 || (EveryMoveTested ? LeavesKingSafe(m) : LeavesKingSafeOutOfCheck(m))) list[count++] = m;
}

inline void AppendMove(Move* list, int& count, Square from, Square to) {
  Append(list, count, MakeOrdinaryMove(from, to, Pos.Board[from]));
}
