// SPDX-License-Identifier: GPL-3.0-or-later
// Time allocation for every time control, and the iteration test.
#include <climits>

#include "search/search.h"
#include "search_fixture.h"

namespace {

struct ClockCase {
  const char* what;
  int movesPerControl, increment, engineClock, ponder;
  int softLimit, hardLimit;
};

const ClockCase ClockCases[] = {
    {"40 moves in 5 minutes, move 1", 40, 0, 30000, 0, 357, 6660},
    {"the same with pondering", 40, 0, 30000, 1, 357 + 357 / 8, 6660},
    {"little time left: soft halved, hard factor 3", 40, 0, 1000, 0, 11 - 11 / 2, 1000 / 81 * 3},
    {"an increment of 2 s with 1 s left: hard at most half the clock", 40, 2, 100, 0, 100 / 84 + 20, 50},
    // Numbers a GUI or a user may type, far outside any game: the limits stay in
    // the int range and no divisor reaches 0 ("level 3 2147483647 99999999999"
    // once overflowed, "level -2 5 0" once divided by zero).
    {"the longest clock and increment", 3, INT_MAX, INT_MAX, 0, INT_MAX, INT_MAX / 2},
    {"negative moves, clock and increment plan like all moves", -2, -2, -12000, 0, 1, 25},
    {"a number of moves whose double leaves the int range", 1 << 30, 0, 30000, 0, 1, 25},
    {"the longest clock without increment", 40, 0, INT_MAX, 0, INT_MAX / 84, INT_MAX / 81 * 18},
};

}  // namespace

TEST_F(SearchTest, ClockModeLimits) {
  Setup(StartFen);
  for (const ClockCase& c : ClockCases) {
    Settings.timeMode = 0;
    Settings.movesPerControl = c.movesPerControl;
    Settings.incrementSeconds = c.increment;
    Settings.ponder = c.ponder;
    EngineClock = c.engineClock;
    AllocateTime();
    EXPECT_EQ(SoftLimit, c.softLimit) << c.what;
    EXPECT_EQ(Settings.timeBudget, c.hardLimit) << c.what;
  }
}

TEST_F(SearchTest, TheLongestLimitsAreNotUpAtOnce) {
  Settings.timeMode = 0;
  SoftLimit = INT_MAX;
  BestChanges = 40;  // the first iteration's allowance multiplies the soft limit
  EasyMove = 0;
  SearchStart = ReadClock();
  EXPECT_TRUE(TimeForNextIteration());

  Settings.timeMode = 2;
  Settings.timeBudget = INT_MAX;
  SearchStart = ReadClock() + 1000;  // the clock counts from its first reading: as if ten seconds into the run
  CheckTime();
  EXPECT_EQ(StopSearch, 0);
}

TEST_F(SearchTest, ClockModeWithoutMovesPerControlPlansByPlyAndMaterial) {
  Setup(StartFen);
  Settings.timeMode = 0;
  Settings.movesPerControl = 0;
  Settings.incrementSeconds = 0;
  EngineClock = 30000;
  AllocateTime();
  const int plies = 0 + 8700 / 800 + 60;  // 70
  EXPECT_EQ(SoftLimit, 30000 / (plies + 4));
  EXPECT_EQ(Settings.timeBudget, 30000 / (plies + 1) * 18);
}

TEST_F(SearchTest, OtherModesKeepTheirLimits) {
  Settings.timeMode = 1;
  Settings.timeBudget = 700;
  AllocateTime();
  EXPECT_EQ(SoftLimit, 233);
  EXPECT_EQ(Settings.timeBudget, 700);

  Settings.timeMode = 3;
  Settings.depthLimit = 500;
  const int depths[] = {290, 390, 490, 590};
  const bool more[] = {true, true, true, false};
  for (int i = 0; i < 4; i++) {
    RemainingDepth = depths[i];
    EXPECT_EQ(TimeForNextIteration(), more[i]) << depths[i];
  }
  Settings.timeMode = 2;
  EXPECT_TRUE(TimeForNextIteration());
}

TEST_F(SearchTest, FixedDepthRunsTheIterationsUpToTheLimit) {
  Setup("r1bq1r1k/2pn2bp/1p1p1np1/pN1Pp3/1PP1Pp2/P2B1P2/1BQN2PP/1R3RK1 b");
  SearchToDepth(500);
  EXPECT_EQ(IterationNumber, 5);  // depths 290, 390 and 490 report 3, 4 and 5
}

TEST_F(SearchTest, EasyLevelCountsNodesAsTime) {
  Setup("r1bq1r1k/2pn2bp/1p1p1np1/pN1Pp3/1PP1Pp2/P2B1P2/1BQN2PP/1R3RK1 b");
  Settings.easyLevel = 1;
  Settings.timeMode = 2;
  Settings.timeBudget = 6660;
  RootSearch();
  EXPECT_EQ(StopSearch, 2);
  EXPECT_GE(NodeCount, 6660u);
  EXPECT_LT(NodeCount, 6660u + 5 * 6660u);
}
