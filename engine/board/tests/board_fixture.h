// SPDX-License-Identifier: GPL-3.0-or-later
// Shared set-up of the board tests: distance tables filled, a position from FEN.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/generate.h"
#include "board/notation.h"
#include "board/perft.h"
#include "board/position.h"

class BoardTest : public ::testing::Test {
 protected:
  static void Setup(const char* fen) { ASSERT_EQ(SetPosition(fen), 0) << fen; }

  static std::vector<Move> LegalMoves() {
    Move list[MAX_MOVES];
    int count = GenerateMoves(list, SideToMoveInCheck());
    return std::vector<Move>(list, list + count);
  }

  // Long-notation texts of the moves, trimmed, e.g. "Ng1-f3".
  static std::vector<std::string> Texts(const std::vector<Move>& moves) {
    std::vector<std::string> texts;
    for (const Move& m : moves) {
      char text[MOVE_TEXT_SIZE];
      PrintMove(m, text);
      std::string s(text);
      texts.push_back(s.substr(0, s.find(' ')));
    }
    return texts;
  }
};

inline Square Sq(const char* name) { return (name[0] - 'a' + 1) + 10 * (name[1] - '1' + 2); }
