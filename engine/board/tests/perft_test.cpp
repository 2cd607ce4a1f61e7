// SPDX-License-Identifier: GPL-3.0-or-later
// Perft: leaf counts of the move tree against published counts, in this engine's
// FEN convention (castling from the placement, no en passant after a set-up).
#include <fstream>
#include <sstream>

#include "board_fixture.h"

namespace {

struct PerftCase {
  std::string fen;
  std::vector<uint64_t> counts;  // counts[d - 1] for depth d
};

// Lines read "<FEN>;D1 <n>;D2 <n>;...".
std::vector<PerftCase> ReadSuite(const std::string& path) {
  std::ifstream in(path);
  std::vector<PerftCase> cases;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    std::stringstream fields(line);
    PerftCase c;
    std::getline(fields, c.fen, ';');
    std::string depth;
    while (std::getline(fields, depth, ';')) c.counts.push_back(std::stoull(depth.substr(depth.find(' ') + 1)));
    cases.push_back(c);
  }
  return cases;
}

// Runs every depth whose count stays within the node budget.
void CheckSuite(const std::vector<PerftCase>& cases, uint64_t budget) {
  for (const PerftCase& c : cases) {
    ASSERT_EQ(SetPosition(c.fen.c_str()), 0) << c.fen;
    for (size_t d = 1; d <= c.counts.size() && c.counts[d - 1] <= budget; d++)
      ASSERT_EQ(Perft(static_cast<int>(d)), c.counts[d - 1]) << c.fen << " depth " << d;
  }
}

}  // namespace

using PerftTest = BoardTest;

TEST_F(PerftTest, StandardAndStressPositions) {
  const auto cases = ReadSuite(TEST_DATA_DIR "/perft-engine.epd");
  ASSERT_EQ(cases.size(), 165u) << "the perft suite is missing or truncated";
  CheckSuite(cases, 1'000'000);
}

TEST_F(PerftTest, RandomPositionsSample) {
  const auto cases = ReadSuite(TEST_DATA_DIR "/perft-engine-marcel-sample.epd");
  ASSERT_EQ(cases.size(), 271u) << "the perft suite is missing or truncated";
  CheckSuite(cases, 200'000);
}

TEST_F(PerftTest, DepthZeroAndOne) {
  Setup(StartFen);
  EXPECT_EQ(Perft(0), 1u);
  EXPECT_EQ(Perft(1), 20u);
  Setup("7k/5Q2/6K1/8/8/8/8/8 b");  // stalemate
  EXPECT_EQ(Perft(1), 0u);
}
