// SPDX-License-Identifier: GPL-3.0-or-later
#include "show_board.h"

#include <cstdio>
#include <cstring>

#include "position.h"

namespace {

// Indexed by TypeIndex, 1 for P up to 6 for K; the leading space stands for index 0.
constexpr char PieceLetters[] = " PNBRQK";
constexpr const char* FrameLine = "  +---+---+---+---+---+---+---+---+";

}  // namespace

// Builds the whole text locally, rank 8 first, with t moving past what each sprintf wrote. The
// strcpy is unchecked, so destination needs room for BOARD_TEXT_SIZE characters.
void ShowBoard(char* destination) {
  char text[BOARD_TEXT_SIZE];
  char* t = text;
  t += sprintf(t, "%s\n  ", FrameLine);
  for (int row = 9; row >= 2; row--) {
    for (int column = 1; column <= 8; column++) {
      const PieceCode code = Pos.Board[MakeSquare(column, row)];
      const char letter = PieceLetters[TypeIndex(code) & 7];
      if (IsPieceOf(code, WHITE)) t += sprintf(t, "| %c ", letter);
      else if (IsPieceOf(code, BLACK)) t += sprintf(t, "| *%c", letter);
      else t += sprintf(t, "|   ");
    }
    t += sprintf(t, "|\n%s", FrameLine);
    // After rank 1 the line stays open for the side-to-move note.
    if (row > 2) t += sprintf(t, "\n  ");
  }
  sprintf(t, "   %s to move\n", Pos.SideToMove == WHITE ? "White" : "Black");
  if (destination) strcpy(destination, text);
  else fputs(text, stdout);
}
