// SPDX-License-Identifier: GPL-3.0-or-later
// A line the engine printed, replayed move by move on the test's own board:
// each move has to be the text of a legal move where it stands.
#pragma once
#include <sstream>
#include <string>
#include <vector>

#include "board/generate.h"
#include "board/make_move.h"
#include "board/notation.h"
#include "board/perft.h"
#include "board/position.h"

// The words of a text.
inline std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// How a dialogue writes a move: in coordinates (protocol 2 and UCI) or in the
// engine's long notation (the console and protocol 1).
inline std::string Coordinates(const Move& m) {
  char text[MOVE_TEXT_SIZE];
  FormatCoordinateMove(m, text);
  return text;
}

inline std::string LongNotation(const Move& m) {
  char text[MOVE_TEXT_SIZE];
  PrintMove(m, text);
  const std::string written(text);
  return written.substr(0, written.find(' '));
}

// Plays a line from the position (a FEN record): "" when every move is the
// text of a legal move where it stands, else the first one that is not.
inline std::string FirstIllegalMove(const std::string& fen, const std::vector<std::string>& line,
                                    std::string (*write)(const Move&) = Coordinates) {
  if (SetFullPosition(fen.c_str()) != nullptr) return "<the test cannot set up " + fen + ">";
  for (const std::string& text : line) {
    Move list[MAX_MOVES];
    const int count = GenerateMoves(list, SideToMoveInCheck());
    const Move* found = nullptr;
    for (int i = 0; i < count && !found; i++)
      if (write(list[i]) == text) found = &list[i];
    if (!found) return text;
    MakeMove(*found);
  }
  return "";
}
