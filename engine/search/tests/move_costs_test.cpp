// SPDX-License-Identifier: GPL-3.0-or-later
// Move costs: replies to check, passed-pawn pushes, recaptures, pawn-ending entry;
// and the thinning of move lists at an easy level.
#include "board/generate.h"
#include "board/make_move.h"
#include "search/move_costs.h"
#include "search/move_ordering.h"
#include "search/search.h"
#include "search_fixture.h"

namespace {

class MoveCostsTest : public SearchTest {
 protected:
  void Generate() { count = GenerateMoves(list, SideToMoveInCheck()); }

  void Play(const char* text) {
    Generate();
    MakeMove(*ParseMove(text, list, count));
    Generate();
  }

  int CostOf(const char* text) { return ParseMove(text, list, count)->cost; }

  Move list[MAX_MOVES];
  int count = 0;
};

}  // namespace

TEST_F(MoveCostsTest, RepliesToCheck) {
  struct Case {
    int replies, depth, staticScore, cost;
  } cases[] = {
      {3, 300, 0, 0},      // 40 + 60 - 100
      {1, 300, 0, -40},    // a lone reply to a first check
      {14, 300, 0, 60},    // many replies: capped
      {3, 150, 0, -20},
      {3, 300, -250, 60},  // losing anyway
  };
  Setup(StartFen);
  for (const auto& c : cases) {
    Generate();
    Pos.RemainingDepth = c.depth;
    AssignCheckAndPawnCosts(list, c.replies, 1, c.staticScore, 0);
    for (int i = 0; i < c.replies; i++) EXPECT_EQ(list[i].cost, c.cost) << c.replies << " replies at " << c.depth;
  }
}

TEST_F(MoveCostsTest, SafePassedPawnToTheSeventh) {
  Setup("k7/8/4P3/8/8/8/8/K7 w");
  Generate();
  Pos.RemainingDepth = 300;
  Eval.TotalMaterial = 100;
  AssignCheckAndPawnCosts(list, count, 0, 0, 0);
  EXPECT_EQ(CostOf("e7"), 15 + 1 - 60 + 10);  // Q + 10 with P = 2
  EXPECT_EQ(CostOf("Kb1"), 100);
}

TEST_F(MoveCostsTest, RecaptureAfterQueenTakesQueen) {
  Setup("3qk3/n7/8/8/8/8/8/3QK3 w");  // the knight keeps it out of a pawn ending
  Play("Qxd8");
  Pos.RemainingDepth = 300;
  AssignRecaptureCosts(list, count, 0, 0);
  EXPECT_EQ(CostOf("Kxd8"), -30);
  EXPECT_EQ(CostOf("Kf7"), 100);
}

TEST_F(MoveCostsTest, CaptureIntoAPawnEnding) {
  Setup("4k3/8/4p3/3n4/8/8/8/3RK3 w");
  Play("Rxd5");
  Pos.RemainingDepth = 300;
  AssignRecaptureCosts(list, count, 0, 0);
  EXPECT_EQ(CostOf("exd5"), -30 - 200);
  // Never in quiescence: the depth must exceed two plies.
  Generate();
  Pos.RemainingDepth = 0;
  AssignRecaptureCosts(list, count, 0, 0);
  EXPECT_EQ(CostOf("exd5"), 30 - 70);
}

TEST_F(MoveCostsTest, WeakenedListsKeepFourMovesAndSpareTheOpening) {
  Settings.easyLevel = 100;
  Setup(StartFen);
  Generate();
  EXPECT_EQ(WeakenMoveList(list, count), 20);  // first plies of a game
  Play("e4");
  Play("e5");
  const int kept = WeakenMoveList(list, count);
  EXPECT_GE(kept, 4);
  EXPECT_LT(kept, count);
}
