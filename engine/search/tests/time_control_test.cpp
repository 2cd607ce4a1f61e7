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
    // once overflowed, "level -2 5 0" once divided by zero). A clock overdrawn
    // plans the shortest search.
    {"the longest clock and increment", 3, INT_MAX, INT_MAX, 0, INT_MAX, INT_MAX / 2},
    {"negative moves, clock and increment plan like all moves", -2, -2, -12000, 0, 1, 1},
    {"a number of moves whose double leaves the int range", 1 << 30, 0, 30000, 0, 1, 25},
    {"the longest clock without increment", 40, 0, INT_MAX, 0, INT_MAX / 84, INT_MAX / 81 * 18},
};

// The clock settings of a game in the clock mode.
void SetClock(int movesPerControl, int incrementSeconds, int engineClock, bool ponder = false) {
  Settings.timeMode = TimeMode::Clock;
  Settings.movesPerControl = movesPerControl;
  Settings.incrementSeconds = incrementSeconds;
  Settings.ponder = ponder ? PonderState::Idle : PonderState::Off;
  Settings.EngineClock = engineClock;
}

}  // namespace

TEST_F(SearchTest, ClockModeLimits) {
  Setup(StartFen);
  for (const ClockCase& c : ClockCases) {
    SetClock(c.movesPerControl, c.increment, c.engineClock, c.ponder);
    AllocateTime();
    EXPECT_EQ(Searcher.SoftLimit, c.softLimit) << c.what;
    EXPECT_EQ(Settings.timeBudget, c.hardLimit) << c.what;
  }
}

// The limits of whole-second clocks, by clock, increment and ply: the figures
// every game depends on, which a fractional increment must leave as they are.
struct PlyCase {
  const char* what;
  int movesPerControl, increment, engineClock, ply, ponder;
  int softLimit, hardLimit;
};

const PlyCase WholeSecondCases[] = {
    {"40 moves in 5 minutes, move 1", 40, 0, 30000, 0, 0, 357, 6660},
    {"40 moves, move 31 as Black, 40 s left", 40, 0, 4000, 61, 0, 130, 588},
    {"game in 5 minutes plus 3 s, move 1", 0, 3, 30000, 0, 0, 585, 8796},
    {"game plus 12 s at ply 30 with 90 s left", 0, 12, 9000, 30, 0, 426, 6510},
    {"an increment of 10 s with 100 s left: a growing share", 0, 10, 10000, 20, 0, 494, 6088},
    {"past ply 119 with 12 s and 1 s a move", 0, 1, 1200, 130, 0, 70, 421},
    {"pondering, 5 s a move, move 6", 0, 5, 50000, 10, 1, 1118, 13376},
    {"an increment of 2 s with 1 s left", 0, 2, 100, 40, 0, 21, 50},
    {"game in 10 s plus nothing, move 1", 0, 0, 1000, 0, 0, 7, 42},
};

void AllocateAtPly(int ply) {
  Pos.GameRecord[ply] = Pos.GameRecord[0];  // the material of the start position
  Pos.GamePly = ply;
  AllocateTime();
  Pos.GamePly = 0;
}

TEST_F(SearchTest, WholeSecondClockLimitsByPly) {
  Setup(StartFen);
  for (const PlyCase& c : WholeSecondCases) {
    SetClock(c.movesPerControl, c.increment, c.engineClock, c.ponder);
    AllocateAtPly(c.ply);
    EXPECT_EQ(Searcher.SoftLimit, c.softLimit) << c.what;
    EXPECT_EQ(Settings.timeBudget, c.hardLimit) << c.what;
  }
}

// Near the end of the clock the hard limit keeps 0.1 s on it for what a move
// costs outside the search; below about 1.1 s its 0.25 s floor gives way to
// the plan's share of each move it still expects (49 at ply 100 of a game in
// 5 s): a quarter of the last second lost long sudden-death games on time. A
// clock run out plans the shortest search. From about a second up the limits
// are those of the table above.
const PlyCase LowClockCases[] = {
    {"game in 5 s, 0.3 s left at ply 100: the least there is", 0, 0, 30, 100, 0, 1, 1},
    {"game in 5 s, 1 s left at ply 100: 0.9 s over 49 moves", 0, 0, 100, 100, 0, 1, 1},
    {"game in 5 s, 1.1 s left at ply 100: the floor of 0.25 s", 0, 0, 110, 100, 0, 1, 25},
    {"game in 50 s, 1.05 s left at ply 20: the plan's own limit", 0, 0, 105, 20, 0, 1, 3},
    {"30 moves in 3 s, 0.6 s left at move 21: 0.5 s over 24 moves", 30, 0, 60, 40, 0, 1, 2},
    {"30 moves in 3 s, 0.15 s left at move 28: one centisecond", 30, 0, 15, 54, 0, 1, 1},
    {"0.05 s left, less than the reserve: one centisecond", 0, 0, 5, 100, 0, 1, 1},
    {"a clock run out: one centisecond", 0, 0, 0, 100, 0, 1, 1},
    {"a clock overdrawn: one centisecond", 0, 0, -30, 100, 0, 1, 1},
    {"an increment of 1 s with 0.15 s left: all but the reserve", 0, 1, 15, 100, 0, 10, 5},
    {"one move a control of 5 s: all but the reserve", 1, 0, 500, 0, 0, 42, 490},
};

TEST_F(SearchTest, HardLimitKeepsAReserveNearTheEndOfTheClock) {
  Setup(StartFen);
  for (const PlyCase& c : LowClockCases) {
    SetClock(c.movesPerControl, c.increment, c.engineClock, c.ponder);
    AllocateAtPly(c.ply);
    EXPECT_EQ(Searcher.SoftLimit, c.softLimit) << c.what;
    EXPECT_EQ(Settings.timeBudget, c.hardLimit) << c.what;
  }
}

// Below a centisecond a move the hard limit counts in milliseconds: the
// plan's share of the clock beyond the reserve, at least one. From one
// centisecond up the limit is timeBudget's, to the millisecond.
TEST_F(SearchTest, HardLimitBelowACentisecondCountsInMilliseconds) {
  const struct {
    const char* what;
    int movesPerControl, engineClock, ply;
    int hardLimit;
    long long milliseconds;
  } cases[] = {
      {"game in 5 s, 0.3 s left at ply 100: 0.2 s over 49 moves", 0, 30, 100, 1, 4},
      {"game in 5 s, 1 s left at ply 100: a whole centisecond", 0, 100, 100, 1, 10},
      {"30 moves in 3 s, 0.15 s left at move 28: 0.05 s over 10 plies", 30, 15, 54, 1, 5},
      {"0.05 s left, less than the reserve: one millisecond", 0, 5, 100, 1, 1},
      {"a clock overdrawn: one millisecond", 0, -30, 100, 1, 1},
      {"30 moves in 3 s, 0.6 s left at move 21: two centiseconds", 30, 60, 40, 2, 20},
      {"game in 5 s, 1.1 s left at ply 100: the floor of 0.25 s", 0, 110, 100, 25, 250},
  };
  Setup(StartFen);
  for (const auto& c : cases) {
    SetClock(c.movesPerControl, 0, c.engineClock);
    AllocateAtPly(c.ply);
    EXPECT_EQ(Settings.timeBudget, c.hardLimit) << c.what;
    EXPECT_EQ(Searcher.HardLimitMilliseconds, c.milliseconds) << c.what;
  }
}

// A long sudden-death game: with one second left at ply 120, every move costs
// its hard limit and 3 ms the search never sees (pipes, polling). Paying a
// whole centisecond a move, the clock ran out after 77 moves; an 8 s game of
// 298 plies was lost so. The shares in milliseconds last beyond 100.
TEST_F(SearchTest, OneSecondLeftLastsALongEndgame) {
  Setup(StartFen);
  SetClock(0, 0, 100);
  constexpr long long Overhead = 3;
  long long clockMilliseconds = 1000;
  int moves = 0;
  for (int ply = 120; clockMilliseconds > 0 && moves < 100; ply += 2, moves++) {
    Settings.EngineClock = static_cast<int>(clockMilliseconds / 10);  // as the GUI tells it
    AllocateAtPly(ply);
    clockMilliseconds -= Searcher.HardLimitMilliseconds + Overhead;
  }
  EXPECT_GT(clockMilliseconds, 0) << "the clock ran out after " << moves << " moves";
}

// A fraction of a second of increment counts to the centisecond: 10 s + 0.1 s
// is no longer played as 10 s + 0 (which halves the soft limit of a short clock).
TEST_F(SearchTest, FractionalIncrementCountsToTheCentisecond) {
  const struct {
    const char* what;
    int seconds, hundredths, engineClock, ply;
    int softLimit, hardLimit;
  } cases[] = {
      {"game in 10 s plus 0.1 s, move 1", 0, 10, 1000, 0, 19, 82},
      {"game in 10 s plus 0.1 s, 3 s left at ply 40", 0, 10, 300, 40, 10, 46},
      {"game in 1 minute plus 0.5 s, move 11", 0, 50, 5000, 20, 102, 896},
      {"1.25 s counts as 125 centiseconds", 1, 25, 30000, 0, 30000 / 74 + 60 * 125 / 100, 30000 / 71 * 18 + 4 * 125},
  };
  Setup(StartFen);
  for (const auto& c : cases) {
    SetClock(0, c.seconds, c.engineClock);
    Settings.incrementHundredths = c.hundredths;
    AllocateAtPly(c.ply);
    EXPECT_EQ(Searcher.SoftLimit, c.softLimit) << c.what;
    EXPECT_EQ(Settings.timeBudget, c.hardLimit) << c.what;
  }
}

// "sd": no iteration beyond the cap, whatever the time control allows.
TEST_F(SearchTest, DepthCapEndsTheIterationsInEveryTimeMode) {
  for (TimeMode mode : {TimeMode::Clock, TimeMode::AveragePerMove, TimeMode::FixedPerMove}) {
    Settings.timeMode = mode;
    Settings.timeBudget = 100000;
    Searcher.SoftLimit = 100000;
    Searcher.EasyMove = 0;
    Searcher.BestChanges = 0;
    Searcher.SearchStart = ReadClock();
    Settings.depthCap = 500;
    Pos.RemainingDepth = 490;
    EXPECT_TRUE(TimeForNextIteration()) << static_cast<int>(mode);
    Pos.RemainingDepth = 590;
    EXPECT_FALSE(TimeForNextIteration()) << static_cast<int>(mode);
    Settings.depthCap = 0;
    EXPECT_TRUE(TimeForNextIteration()) << static_cast<int>(mode);
  }
  Setup("r1bq1r1k/2pn2bp/1p1p1np1/pN1Pp3/1PP1Pp2/P2B1P2/1BQN2PP/1R3RK1 b");
  Settings.timeMode = TimeMode::FixedPerMove;
  Settings.timeBudget = 100000;
  Settings.depthCap = 500;
  RootSearch();
  EXPECT_EQ(Searcher.IterationNumber, 5);  // as "depth 5": iterations 3, 4 and 5
}

TEST_F(SearchTest, TheLongestLimitsAreNotUpAtOnce) {
  Settings.timeMode = TimeMode::Clock;
  Searcher.SoftLimit = INT_MAX;
  Searcher.BestChanges = 40;  // the first iteration's allowance multiplies the soft limit
  Searcher.EasyMove = 0;
  Searcher.SearchStart = ReadClock();
  EXPECT_TRUE(TimeForNextIteration());

  Settings.timeMode = TimeMode::FixedPerMove;
  Settings.timeBudget = INT_MAX;
  StartSearchClock();
  Searcher.SearchStart += 1000;  // the clock counts from its first reading: as if ten seconds into the run
  CheckTime();
  EXPECT_EQ(static_cast<StopRequest>(Searcher.StopSearch), StopRequest::Run);
}

TEST_F(SearchTest, ClockModeWithoutMovesPerControlPlansByPlyAndMaterial) {
  Setup(StartFen);
  Settings.timeMode = TimeMode::Clock;
  Settings.movesPerControl = 0;
  Settings.incrementSeconds = 0;
  Settings.EngineClock = 30000;
  AllocateTime();
  const int plies = 0 + 8700 / 800 + 60;  // 70
  EXPECT_EQ(Searcher.SoftLimit, 30000 / (plies + 4));
  EXPECT_EQ(Settings.timeBudget, 30000 / (plies + 1) * 18);
}

TEST_F(SearchTest, OtherModesKeepTheirLimits) {
  Settings.timeMode = TimeMode::AveragePerMove;
  Settings.timeBudget = 700;
  AllocateTime();
  EXPECT_EQ(Searcher.SoftLimit, 233);
  EXPECT_EQ(Settings.timeBudget, 700);

  Settings.timeMode = TimeMode::FixedDepth;
  Settings.depthLimit = 500;
  const int depths[] = {290, 390, 490, 590};
  const bool more[] = {true, true, true, false};
  for (int i = 0; i < 4; i++) {
    Pos.RemainingDepth = depths[i];
    EXPECT_EQ(TimeForNextIteration(), more[i]) << depths[i];
  }
  Settings.timeMode = TimeMode::FixedPerMove;
  EXPECT_TRUE(TimeForNextIteration());
}

TEST_F(SearchTest, FixedDepthRunsTheIterationsUpToTheLimit) {
  Setup("r1bq1r1k/2pn2bp/1p1p1np1/pN1Pp3/1PP1Pp2/P2B1P2/1BQN2PP/1R3RK1 b");
  SearchToDepth(500);
  EXPECT_EQ(Searcher.IterationNumber, 5);  // depths 290, 390 and 490 report 3, 4 and 5
}

TEST_F(SearchTest, EasyLevelCountsNodesAsTime) {
  Setup("r1bq1r1k/2pn2bp/1p1p1np1/pN1Pp3/1PP1Pp2/P2B1P2/1BQN2PP/1R3RK1 b");
  Settings.easyLevel = 1;
  Settings.timeMode = TimeMode::FixedPerMove;
  Settings.timeBudget = 6660;
  RootSearch();
  EXPECT_EQ(static_cast<StopRequest>(Searcher.StopSearch), StopRequest::TimeUp);
  EXPECT_GE(Searcher.NodeCount, 6660u);
  EXPECT_LT(Searcher.NodeCount, 6660u + 5 * 6660u);
}

// The search reads its clock at the nodes whose count the check interval
// divides, the interval changing with every reading; it finds the next such
// node once per reading instead of dividing at every node. With an easy level
// the clock is the node count, so both ways stop at a node known in advance.
TEST_F(SearchTest, TimedSearchReadsItsClockAtMultiplesOfTheInterval) {
  const auto stopNode = [](bool everyNode) {
    Settings.easyLevel = 1;
    Settings.timeMode = TimeMode::FixedPerMove;
    Settings.timeBudget = 100000;
    Searcher.SearchStart = 0;
    Searcher.StopSearch = StopRequest::Run;
    Searcher.TimeCheckInterval = 2000;
    Searcher.NextTimeCheck = 1;
    for (Searcher.NodeCount = 1; Searcher.NodeCount < 1000000; Searcher.NodeCount++) {
      if (everyNode) {
        if (Searcher.NodeCount % static_cast<uint64_t>(Searcher.TimeCheckInterval) == 0) CheckTime();
      } else if (Searcher.NodeCount == Searcher.NextTimeCheck) {
        TimeCheckStep();
      }
      if (Searcher.StopSearch != StopRequest::Run) return Searcher.NodeCount;
    }
    return uint64_t{0};
  };
  const uint64_t expected = stopNode(true);
  EXPECT_GT(expected, 100000u);
  EXPECT_EQ(stopNode(false), expected);
  EXPECT_EQ(stopNode(false), expected);  // a second search: the count starts from 1 again
}
