// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdio>

#include "board/position.h"
#include "primary_key.h"

namespace {

// Letters by piece code: white in lower case, black in upper case (the reverse of FEN).
char KeyLetter(PieceCode code) {
  static constexpr char Letters[] = " pnbrqk";
  const char letter = Letters[TypeIndex(code) & 7];
  return ColourOf(code) == BLACK ? static_cast<char>(letter - 'a' + 'A') : letter;
}

}  // namespace

void PrimaryKey(char* key) {
  int length = snprintf(key, PRIMARY_KEY_SIZE, "%1X%1X", Pos.SideToMove == BLACK ? 1 : 0, Current().CastlingLost & 15);
  int emptyRun = 0;
  for (Square s = A1; s <= H8; s++) {
    const PieceCode code = Pos.Board[s];
    if (code == OFFBOARD) continue;
    if (code == EMPTY) {
      emptyRun++;
      continue;
    }
    // A run of empty squares goes on across the end of a rank.
    if (emptyRun) length += snprintf(key + length, PRIMARY_KEY_SIZE - length, "%i", emptyRun);
    emptyRun = 0;
    key[length++] = KeyLetter(code);
  }
  if (emptyRun) length += snprintf(key + length, PRIMARY_KEY_SIZE - length, "%i", emptyRun);
  key[length++] = ' ';
  key[length] = '\0';
}
