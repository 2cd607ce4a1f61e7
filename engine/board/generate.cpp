#include "generate.h"

#include <initializer_list>

#include "append.h"

namespace {

// Promotion pieces in the order the moves are listed.
constexpr PieceCode PromotionTypes[4] = {QUEEN, ROOK, BISHOP, KNIGHT};

void AppendPawnMove(Move* list, int& count, Square from, Square to, bool promotes, int side) {
  if (!promotes) return AppendMove(list, count, from, to);
  for (PieceCode type : PromotionTypes) Append(list, count, MakeOrdinaryMove(from, to, type | side));
}

void GeneratePawnMoves(Move* list, int& count, Square from, int side) {
  const PieceCode* board = Pos.Board;
  const int enemy = side ^ 3;
  if (side == WHITE) {
    if (board[from + 10] == EMPTY) {
      AppendPawnMove(list, count, from, from + 10, from + 10 > 90, side);
      if (from <= 40 && board[from + 20] == EMPTY) AppendMove(list, count, from, from + 20);
    }
    for (int offset : {9, 11})
      if (IsPieceOf(board[from + offset], enemy)) AppendPawnMove(list, count, from, from + offset, from + offset > 90, side);
  } else {
    if (board[from - 10] == EMPTY) {
      AppendPawnMove(list, count, from, from - 10, from - 10 <= 28, side);
      if (from > 78 && board[from - 20] == EMPTY) AppendMove(list, count, from, from - 20);
    }
    for (int offset : {-9, -11})
      if (IsPieceOf(board[from + offset], enemy)) AppendPawnMove(list, count, from, from + offset, from + offset < 29, side);
  }
}

void GenerateJumps(Move* list, int& count, Square from, const int (&offsets)[8], int side) {
  for (int offset : offsets) {
    PieceCode target = Pos.Board[from + offset];
    if (target == EMPTY || IsPieceOf(target, side ^ 3)) AppendMove(list, count, from, from + offset);
  }
}

template <int N>
void GenerateSlides(Move* list, int& count, Square from, const int (&directions)[N], int side) {
  for (int direction : directions) {
    Square to = from + direction;
    for (; Pos.Board[to] == EMPTY; to += direction) AppendMove(list, count, from, to);
    if (IsPieceOf(Pos.Board[to], side ^ 3)) AppendMove(list, count, from, to);
  }
}

// Captures of a pawn that has just made a double step, from the squares beside it.
void GenerateEnPassant(Move* list, int& count, int side) {
  if (Pos.GamePly == 0) return;
  const Move& last = PreviousMove();
  if (TypeOf(last.piece) != PAWN || (last.to - last.from != 20 && last.from - last.to != 20)) return;
  const PieceCode pawn = PAWN | side;
  const Square passed = last.to + (side == WHITE ? 10 : -10);
  for (Square from : {last.to - 1, last.to + 1}) {
    if (Pos.Board[from] != pawn) continue;
    Move m{static_cast<uint8_t>(from), static_cast<uint8_t>(passed), last.to, pawn, EMPTY, pawn, 0, 100};
    if (LeavesKingSafe(m)) list[count++] = m;
  }
}

void AppendCastling(Move* list, int& count, int side, uint8_t special) {
  list[count++] = Move{21, 21, special, static_cast<PieceCode>(KING | side), EMPTY, static_cast<PieceCode>(KING | side), 0, 100};
}

void GenerateCastling(Move* list, int& count, int side) {
  const PieceCode* b = Pos.Board;
  const int lost = Current().CastlingLost, enemy = side ^ 3;
  const Square base = side == WHITE ? A1 : A8;
  const int shortBit = side == WHITE ? 1 : 4, longBit = side == WHITE ? 2 : 8;
  const Square bSq = base + 1, cSq = base + 2, dSq = base + 3, fSq = base + 5, gSq = base + 6;
  if (!(lost & shortBit) && b[fSq] == EMPTY && b[gSq] == EMPTY && !IsAttacked(fSq, enemy) && !IsAttacked(gSq, enemy))
    AppendCastling(list, count, side, SPECIAL_SHORT_CASTLING);
  if (!(lost & longBit) && b[bSq] == EMPTY && b[cSq] == EMPTY && b[dSq] == EMPTY && !IsAttacked(cSq, enemy) &&
      !IsAttacked(dSq, enemy))
    AppendCastling(list, count, side, SPECIAL_LONG_CASTLING);
}

}  // namespace

int GenerateMoves(Move* list, int inCheck) {
  ComputePins(inCheck);
  const int side = Pos.SideToMove;
  int count = 0;
  for (Square from = KingSquare(side); from != 0; from = Pos.PieceLinks[from].next) {
    switch (TypeOf(Pos.Board[from])) {
      case PAWN: GeneratePawnMoves(list, count, from, side); break;
      case KNIGHT: GenerateJumps(list, count, from, KnightOffsets, side); break;
      case KING: GenerateJumps(list, count, from, KingDirections, side); break;
      case BISHOP: GenerateSlides(list, count, from, BishopDirections, side); break;
      case ROOK: GenerateSlides(list, count, from, RookDirections, side); break;
      case QUEEN: GenerateSlides(list, count, from, KingDirections, side); break;
      default: break;
    }
  }
  GenerateEnPassant(list, count, side);
  if (!inCheck) GenerateCastling(list, count, side);
  return count;
}
