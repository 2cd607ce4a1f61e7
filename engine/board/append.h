// The append step shared by the generators: moves of pieces marked in PinTable are
// made, tested for the own king's safety and taken back before they join the list.
#pragma once
#include "attack.h"
#include "make_move.h"
#include "move.h"
#include "position.h"

inline bool LeavesKingSafe(const Move& m) {
  const int side = Pos.SideToMove;
  MakeMove(m);
  const bool safe = IsAttacked(KingSquare(side), side ^ 3) == 0;
  TakeBack(m);
  return safe;
}

inline Move MakeOrdinaryMove(Square from, Square to, PieceCode newPiece) {
  return Move{static_cast<uint8_t>(from), static_cast<uint8_t>(to), 0, Pos.Board[from], Pos.Board[to], newPiece, 0, 100};
}

inline void Append(Move* list, int& count, const Move& m) {
  if (PinTable[m.from] == 0 || LeavesKingSafe(m)) list[count++] = m;
}

inline void AppendMove(Move* list, int& count, Square from, Square to) {
  Append(list, count, MakeOrdinaryMove(from, to, Pos.Board[from]));
}
