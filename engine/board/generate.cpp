// SPDX-License-Identifier: GPL-3.0-or-later
#include "generate.h"

#include <initializer_list>

#include "append.h"

namespace {

// Promotion pieces in the order the moves are listed.
constexpr PieceCode PromotionTypes[4] = {QUEEN, ROOK, BISHOP, KNIGHT};

// The generators for one piece; Tested says whether its moves need the
// legality test, decided once per piece.
template <bool Tested>
struct PieceMoves {
  static void Add(Move*& out, Square from, Square to, PieceCode piece) {
    Append<Tested>(out, from, to, piece, Pos.Board[to], piece);
  }

  static void AddPawnMove(Move*& out, Square from, Square to, PieceCode pawn, bool promotes, Side side) {
    if (!promotes) return Add(out, from, to, pawn);
    for (PieceCode type : PromotionTypes)
      Append<Tested>(out, from, to, pawn, Pos.Board[to], static_cast<PieceCode>(type | side));
  }

  // Squares count up by 10 a rank from 21, so bare numbers tell the rank: a white pawn on 81 steps
  // to 91, above 90, and promotes, while one on 31 to 38 is within the limit of 40 and may step
  // twice.
  static void Pawn(Move*& out, Square from, Side side) {
    const PieceCode* board = Pos.Board;
    const PieceCode pawn = board[from];
    const Side enemy = Opponent(side);
    if (side == WHITE) {
      if (board[from + 10] == EMPTY) {
        AddPawnMove(out, from, from + 10, pawn, from + 10 > 90, side);
        // Nested in the single step's test, so a piece directly ahead also stops the double step.
        if (from <= 40 && board[from + 20] == EMPTY) Add(out, from, from + 20, pawn);
      }
      // From an edge file an offset lands on a border entry, which must not count as an enemy
      // piece.
      for (int offset : {9, 11})
        if (IsPieceOf(board[from + offset], enemy)) AddPawnMove(out, from, from + offset, pawn, from + offset > 90, side);
    } else {
      if (board[from - 10] == EMPTY) {
        AddPawnMove(out, from, from - 10, pawn, from - 10 <= 28, side);
        if (from > 78 && board[from - 20] == EMPTY) Add(out, from, from - 20, pawn);
      }
      for (int offset : {-9, -11})
        if (IsPieceOf(board[from + offset], enemy)) AddPawnMove(out, from, from + offset, pawn, from + offset < 29, side);
    }
  }

  static void Jumps(Move*& out, Square from, const int (&offsets)[8], Side side) {
    const PieceCode piece = Pos.Board[from];
    for (int offset : offsets) {
      const PieceCode target = Pos.Board[from + offset];
      if (target == EMPTY || IsPieceOf(target, Opponent(side))) Add(out, from, from + offset, piece);
    }
  }

  template <int N>
  static void Slides(Move*& out, Square from, const int (&directions)[N], Side side) {
    const PieceCode piece = Pos.Board[from];
    for (int direction : directions) {
      Square to = from + direction;
      // Border entries must differ from EMPTY, or this loop would run off the board.
      for (; Pos.Board[to] == EMPTY; to += direction) Append<Tested>(out, from, to, piece, EMPTY, piece);
      if (IsPieceOf(Pos.Board[to], Opponent(side))) Add(out, from, to, piece);
    }
  }

  static void OfPiece(Move*& out, Square from, Side side) {
    switch (TypeOf(Pos.Board[from])) {
      case PAWN: Pawn(out, from, side); break;
      case KNIGHT: Jumps(out, from, KnightOffsets, side); break;
      case KING: Jumps(out, from, KingDirections, side); break;
      case BISHOP: Slides(out, from, BishopDirections, side); break;
      case ROOK: Slides(out, from, RookDirections, side); break;
      case QUEEN: Slides(out, from, KingDirections, side); break;
      default: break;
    }
  }
};

// Captures of a pawn that has just made a double step, from the squares beside it.
void GenerateEnPassant(Move*& out, Side side) {
  const Square stepped = DoubleStepPawn();
  if (stepped == 0) return;
  const PieceCode pawn = PAWN | side;
  // After a black pawn steps to 64, a white pawn on 63 or 65 captures it by moving to 74; the move
  // carries 64 separately because its destination is empty.
  const Square passed = stepped + (side == WHITE ? 10 : -10);
  for (Square from : {stepped - 1, stepped + 1}) {
    if (Pos.Board[from] != pawn) continue;
    Move m{static_cast<uint8_t>(from), static_cast<uint8_t>(passed), static_cast<uint8_t>(stepped), pawn, EMPTY, pawn, 0, 100};
    // Two pawns leave one rank at once, which can open a line that PinTable does not mark, so the
    // move is played out.
    if (LeavesKingSafe(m)) *out++ = m;
  }
}

// Both squares are 21 for either side and wing, so special and the piece code must tell castling
// moves apart.
void AppendCastling(Move*& out, Side side, uint8_t special) {
  *out++ = Move{21, 21, special, static_cast<PieceCode>(KING | side), EMPTY, static_cast<PieceCode>(KING | side), 0, 100};
}

// King and rook are not looked for on their squares, so CastlingLost must already rule out
// castling without them.
void GenerateCastling(Move*& out, Side side) {
  const PieceCode* b = Pos.Board;
  const int lost = Current().CastlingLost;
  const Side enemy = Opponent(side);
  const Square base = side == WHITE ? A1 : A8;
  const int shortBit = side == WHITE ? 1 : 4, longBit = side == WHITE ? 2 : 8;
  const Square bSq = base + 1, cSq = base + 2, dSq = base + 3, fSq = base + 5, gSq = base + 6;
  if (!(lost & shortBit) && b[fSq] == EMPTY && b[gSq] == EMPTY && !IsAttacked(fSq, enemy) && !IsAttacked(gSq, enemy))
    AppendCastling(out, side, SPECIAL_SHORT_CASTLING);
  // The b-file square must be empty for the rook but may be attacked, as the king crosses only d
  // and c.
  if (!(lost & longBit) && b[bSq] == EMPTY && b[cSq] == EMPTY && b[dSq] == EMPTY && !IsAttacked(cSq, enemy) &&
      !IsAttacked(dSq, enemy))
    AppendCastling(out, side, SPECIAL_LONG_CASTLING);
}

}  // namespace

int GenerateMoves(Move* list, int inCheck) {
  // Must come first: NeedsTest and the legality test read the tables it fills.
  ComputePins(inCheck);
  const Side side = Pos.SideToMove;
  Move* out = list;
  // Testing a capture relinks only an enemy piece, so this walk of the own list stays valid; 0
  // ends it.
  for (Square from = KingSquare(side); from != 0; from = Pos.PieceLinks[from].next) {
    if (NeedsTest(from)) PieceMoves<true>::OfPiece(out, from, side);
    else PieceMoves<false>::OfPiece(out, from, side);
  }
  // Runs in check too, since the capture may remove the checker.
  GenerateEnPassant(out, side);
  if (!inCheck) GenerateCastling(out, side);
  return static_cast<int>(out - list);
}
