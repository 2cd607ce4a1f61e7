// SPDX-License-Identifier: GPL-3.0-or-later
#include "fen_text.h"

#include <cstdio>

#include "board/notation.h"
#include "board/position.h"

namespace {

// Writes the global position Pos as FEN text by moving a pointer through a buffer whose room the
// caller provides. FormatFen calls FormatPlacement first, walks to its closing zero and overwrites
// that with a blank, then appends castling, en passant and the counters. The two helpers take the
// write position and return the new end.
constexpr char WhiteLetters[] = " PNBRQK";
constexpr char BlackLetters[] = " pnbrqk";

// Castling letters and the bit of CastlingLost that cancels each.
constexpr struct {
  char letter;
  int lostBit;
} CastlingFlags[] = {{'K', 1}, {'Q', 2}, {'k', 4}, {'q', 8}};

char* WriteCastling(char* t) {
  const int lost = Current().CastlingLost;
  char* start = t;
  for (const auto& flag : CastlingFlags)
    if (!(lost & flag.lostBit)) *t++ = flag.letter;
  if (t == start) *t++ = '-';
  *t++ = ' ';
  return t;
}

// The square a pawn's double step just passed, when the last move was one.
char* WriteEnPassant(char* t) {
  if (const Square stepped = DoubleStepPawn()) {
    // The pawn belongs to the side that just moved: with White to move it is Black's and came down
    // the board, so the square it passed lies one row, 10 squares, above it.
    const Square passed = Pos.SideToMove == WHITE ? stepped + 10 : stepped - 10;
    return t + sprintf(t, "%c%c ", 'a' + Column(passed) - 1, '1' + Row(passed) - 2);
  }
  return t + sprintf(t, "- ");
}

}  // namespace

void FormatPlacement(char* destination) {
  char* t = destination;
  for (int row = 9; row >= 2; row--) {
    int empty = 0;
    for (int column = 1; column <= 8; column++) {
      const PieceCode code = Pos.Board[MakeSquare(column, row)];
      if (!IsPieceOf(code, WHITE) && !IsPieceOf(code, BLACK)) {
        empty++;
        continue;
      }
      if (empty) t += sprintf(t, "%d", empty);
      empty = 0;
      *t++ = (IsPieceOf(code, WHITE) ? WhiteLetters : BlackLetters)[TypeIndex(code) & 7];
    }
    // A run of empty squares that reaches the edge has no piece after it to write its count.
    if (empty) t += sprintf(t, "%d", empty);
    *t++ = row > 2 ? '/' : ' ';
  }
  sprintf(t, "%c", Pos.SideToMove == WHITE ? 'w' : 'b');
}

void FormatFen(char* destination) {
  FormatPlacement(destination);
  char* t = destination;
  while (*t) t++;
  *t++ = ' ';
  t = WriteCastling(t);
  t = WriteEnPassant(t);
  // Half-moves count from zero, so 0 and 1 both give move 1, and 2 gives move 2.
  sprintf(t, "%d %d\n", Current().HalfmoveClock, (Pos.StartPly + Pos.GamePly) / 2 + 1);
}
