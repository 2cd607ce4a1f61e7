// SPDX-License-Identifier: GPL-3.0-or-later
// Positions for the end-to-end tests, set up through the position editor (a
// FEN line would also start a search once the engine can search).
#pragma once
#include <string>

// Lines that start a new game and edit the FEN placement and side to move onto the board.
inline std::string SetUpLines(const std::string& fen) {
  std::string white, black;
  int row = 8, column = 0;
  size_t i = 0;
  for (; i < fen.size() && fen[i] != ' '; i++) {
    const char c = fen[i];
    if (c == '/') {
      row--;
      column = 0;
    } else if (c >= '1' && c <= '8') {
      column += c - '0';
    } else {
      const std::string square = {static_cast<char>('a' + column), static_cast<char>('0' + row)};
      (c >= 'a' ? black : white) += std::string(1, c) + square + "\n";
      column++;
    }
  }
  const bool blackToMove = i + 1 < fen.size() && fen[i + 1] == 'b';
  return "new\nedit\n#\n" + white + "c\n" + black + (blackToMove ? "s\n" : "") + ".\n";
}
