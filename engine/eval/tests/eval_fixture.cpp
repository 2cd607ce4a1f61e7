// SPDX-License-Identifier: GPL-3.0-or-later
#include "eval_fixture.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "board/position.h"

namespace {

class EvalEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    AllocateEvalCache();
  }
};

// Initialised before main, so the environment is registered by the time the tests run. GoogleTest
// takes ownership of the object and deletes it.
const ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new EvalEnvironment);

}  // namespace

void EvalTest::SetUp() {
  Pos.SearchPly = 0;
  Eval.Reset();
}

void EvalTest::TearDown() { Pos.SearchPly = 0; }

// The assertion returns from this helper alone; after a rejected text the calling test still runs
// on, already marked as failed.
void EvalTest::Set(const std::string& fen) { ASSERT_EQ(SetPosition(fen.c_str()), 0) << fen; }

int EvalTest::Scan() {
  // The scan is called here without EvaluatePosition, so the total is set by hand; otherwise the
  // phase tests would see the previous position's material.
  Eval.TotalMaterial = Current().MaterialToMove + Current().MaterialOther;
  ResetScratch();
  int score = 0;
  ScanPieces(score);
  return score;
}

int EvalTest::PrepareSidePasses() {
  int score = Scan();
  ScorePins(score);
  ScoreHangingPieces(score);
  ScoreKingZones();
  MarkOppositeWings();
  SetCastlingPaths();
  return score;
}

// Reverses the ranks and swaps the case of each letter, so "8/8/8/P7/8/8/8/K6k w" becomes
// "k6K/8/8/8/p7/8/8/8 b". Digits pass through toupper unchanged, and fields after the side to move
// are dropped.
std::string MirrorFen(const std::string& fen) {
  std::istringstream in(fen);
  std::string placement, side;
  in >> placement >> side;
  std::vector<std::string> ranks;
  std::stringstream ranksIn(placement);
  for (std::string rank; std::getline(ranksIn, rank, '/');) ranks.push_back(rank);
  std::reverse(ranks.begin(), ranks.end());
  std::string mirrored;
  for (size_t i = 0; i < ranks.size(); i++) {
    if (i > 0) mirrored += '/';
    for (char c : ranks[i]) {
      mirrored += std::isupper(static_cast<unsigned char>(c)) ? static_cast<char>(std::tolower(c))
                                                               : static_cast<char>(std::toupper(c));
    }
  }
  return mirrored + (side == "w" ? " b" : " w");
}

// A file that cannot be opened yields an empty list, not an error, so callers should assert that
// it is not empty. Lines with fewer than two fields are skipped.
std::vector<std::string> LoadEpd(const std::string& name) {
  std::ifstream file(std::string(TEST_DATA_DIR) + "/" + name);
  std::vector<std::string> positions;
  for (std::string line; std::getline(file, line);) {
    std::istringstream in(line);
    std::string placement, side;
    if (in >> placement >> side) positions.push_back(placement + " " + side);
  }
  return positions;
}
