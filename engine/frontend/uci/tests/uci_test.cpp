// SPDX-License-Identifier: GPL-3.0-or-later
// A UCI client's clock gives the engine the limits an xboard client's gives,
// and its options change what they name.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "board/position.h"
#include "core/settings.h"
#include "frontend/command_interpreter.h"
#include "frontend/frontend_state.h"
#include "frontend/playing_strength.h"
#include "frontend/set_level.h"
#include "frontend/uci/uci_commands.h"
#include "frontend/uci/uci_go.h"
#include "frontend/uci/uci_options.h"
#include "search/search_state.h"
#include "search/time_control.h"
#include "search/transposition.h"

namespace {

struct Limits {
  int soft, hard;
};

// The limits at a ply of the game, with the start position's material.
Limits LimitsAtPly(int ply) {
  Pos.GameRecord[ply] = Pos.GameRecord[0];
  Pos.GamePly = ply;
  AllocateTime();
  Pos.GamePly = 0;
  return {Searcher.SoftLimit, Settings.timeBudget};
}

// An xboard client's "level", "time" and "otim" at the ply.
Limits XboardLimits(int moves, long long incrementMs, long long clockMs, long long otherMs, int ply, bool ponder) {
  FrontEnd.Reset();
  Settings.ponder = ponder ? PonderState::Idle : PonderState::Off;
  char level[64];
  const long long increment = incrementMs / 10;  // centiseconds, as the level writes them
  snprintf(level, sizeof level, "%d 5 %lld.%02lld\n", moves, increment / 100, increment % 100);
  testing::internal::CaptureStdout();
  SetLevel(level);
  testing::internal::GetCapturedStdout();
  Settings.EngineClock = static_cast<int>(clockMs / 10);
  Settings.OpponentClock = static_cast<int>(otherMs / 10);
  return LimitsAtPly(ply);
}

// A UCI client's "go" with White's clock at the ply.
Limits UciLimits(const std::string& go, int ply, bool ponder) {
  FrontEnd.Reset();
  Settings.ponder = ponder ? PonderState::Idle : PonderState::Off;
  KeepCommandLineTimeControl();
  Pos.GamePly = ply;
  SetSearchLimits(ReadGoCommand(go.c_str()));
  return LimitsAtPly(ply);
}

// A control of L moves at ply P of its first period has L - P/2 moves to go:
// what a UCI client sends as "movestogo" then. Without it the game is played
// to its end, as "level 0".
struct ClockCase {
  const char* what;
  long long clockMs, otherMs, incrementMs;
  int controlMoves, ply;
  bool ponder;
};

const ClockCase ClockCases[] = {
    {"game in 5 minutes plus 3 s, move 1", 300000, 300000, 3000, 0, 0, false},
    {"game plus 12 s at ply 30 with 90 s left", 90000, 80000, 12000, 0, 30, false},
    {"10 s plus 0.1 s at ply 20 with 8.5 s left", 8500, 9000, 100, 0, 20, false},
    {"an increment of 1.234 s, kept to the centisecond", 60000, 60000, 1234, 0, 12, false},
    {"past ply 119 with 12 s and 1 s a move", 12000, 15000, 1000, 0, 130, false},
    {"an increment of 2 s with 1 s left", 1000, 1000, 2000, 0, 40, false},
    {"game in 10 s, move 1: little time, the soft limit halved", 10000, 10000, 0, 0, 0, false},
    {"pondering allowed, 5 s a move, move 6", 500000, 500000, 5000, 0, 10, true},
    {"40 moves in 5 minutes, move 1", 300000, 300000, 0, 40, 0, false},
    {"40 moves, move 31 as Black, 40 s left", 40000, 50000, 0, 40, 61, false},
    {"40 moves, the control's last move", 20000, 30000, 0, 40, 78, false},
    {"40 moves plus 1 s, move 21 as Black", 60000, 60000, 1000, 40, 41, true},
};

TEST(UciClock, GoGivesTheLimitsOfTheXboardClock) {
  SetPosition(StartFen);  // White to move: the clock is wtime
  for (const ClockCase& c : ClockCases) {
    const Limits xboard = XboardLimits(c.controlMoves, c.incrementMs, c.clockMs, c.otherMs, c.ply, c.ponder);
    std::string go = "wtime " + std::to_string(c.clockMs) + " btime " + std::to_string(c.otherMs) + " winc " +
                     std::to_string(c.incrementMs) + " binc " + std::to_string(c.incrementMs);
    if (c.controlMoves) go += " movestogo " + std::to_string(c.controlMoves - c.ply / 2);
    const Limits uci = UciLimits(go, c.ply, c.ponder);
    EXPECT_EQ(uci.soft, xboard.soft) << c.what;
    EXPECT_EQ(uci.hard, xboard.hard) << c.what;
  }
  FrontEnd.Reset();
}

// Limits no search can keep: a clock that ran out or over, no time, no depth,
// no nodes. Each is the least the search can do (the clock's one-centisecond
// floor, one ply with its quiescence, the first node), never the command
// line's time control, which would think for seconds.
TEST(UciClock, SpentClocksAndZeroLimitsGiveTheLeastSearch) {
  const struct {
    const char* go;
    TimeMode mode;
    int hardLimit;  // centiseconds
    long long hardMilliseconds;
    int depthCap;  // hundredths of a ply, 0 none
    uint64_t nodeLimit;
  } cases[] = {
      {"wtime -1000 btime -1000", TimeMode::Clock, 1, 1, 0, NO_NODE_LIMIT},
      {"wtime 0 btime 0 winc 0 binc 0", TimeMode::Clock, 1, 1, 0, NO_NODE_LIMIT},
      {"wtime -5 btime 60000 winc -100 binc 100", TimeMode::Clock, 1, 1, 0, NO_NODE_LIMIT},
      {"movetime 0", TimeMode::FixedPerMove, 0, 0, 0, NO_NODE_LIMIT},
      {"movetime -20", TimeMode::FixedPerMove, 0, 0, 0, NO_NODE_LIMIT},
      {"depth 0", TimeMode::FixedDepth, 1000, 10000, 200, NO_NODE_LIMIT},
      {"depth -3", TimeMode::FixedDepth, 1000, 10000, 200, NO_NODE_LIMIT},
      {"nodes 0", TimeMode::FixedDepth, 1000, 10000, 0, 1},
      {"nodes -9", TimeMode::FixedDepth, 1000, 10000, 0, 1},
  };
  SetPosition(StartFen);  // White to move: the clock is wtime
  for (const auto& c : cases) {
    FrontEnd.Reset();
    KeepCommandLineTimeControl();  // 10 s a move on average, as without arguments
    SetSearchLimits(ReadGoCommand(c.go));
    AllocateTime();
    EXPECT_EQ(Settings.timeMode, c.mode) << c.go;
    EXPECT_EQ(Settings.timeBudget, c.hardLimit) << c.go;
    EXPECT_EQ(Searcher.HardLimitMilliseconds, c.hardMilliseconds) << c.go;
    EXPECT_EQ(Settings.depthCap, c.depthCap) << c.go;
    EXPECT_EQ(FrontEnd.NodeLimit, c.nodeLimit) << c.go;
  }
  FrontEnd.Reset();
}

class UciOptionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FrontEnd.Reset();
    SetPosition(StartFen);
    ASSERT_TRUE(ResizeTranspositionTable(70000));
    Searcher.SearchCount = 0;  // no game yet
    testing::internal::CaptureStdout();
    EnterUci("uci\n");
  }

  void TearDown() override {
    said_ = testing::internal::GetCapturedStdout();
    FrontEnd.Reset();
    ResizeTranspositionTable(70000);
  }

  std::string said_;
};

// 1 MB is a table of 65536 entries: the megabyte less the evaluation cache's
// 256 kB, in entries of 12 bytes.
TEST_F(UciOptionTest, HashSizesTheTableAndClearHashEmptiesIt) {
  SetOption("name Hash value 16");
  EXPECT_EQ(Searcher.HashEntries, (16u * 1024 * 1024 - 262144) / 12);
  SetOption("name Hash value 1");
  EXPECT_EQ(Searcher.HashEntries, 65536u);
  Searcher.TranspositionTable[100].key = 12345;
  SetOption("name Clear Hash");
  EXPECT_EQ(Searcher.TranspositionTable[100].key, 0u);
}

// An easy level plays as -e: no table, no pondering, no learning; back at 0
// the table has its size again and pondering is as the option says.
TEST_F(UciOptionTest, EasyLevelPlaysAsTheCommandLinesOption) {
  SetOption("name Hash value 2");
  SetOption("name Ponder value true");
  EXPECT_EQ(Settings.ponder, PonderState::Idle);
  SetOption("name Easy Level value 40");
  EXPECT_EQ(Settings.easyLevel, 40);
  EXPECT_EQ(Searcher.HashEntries, 0u);
  EXPECT_EQ(Settings.ponder, PonderState::Off);
  EXPECT_EQ(Settings.useLearning, 0);
  SetOption("name Hash value 4");  // kept for later
  SetOption("name Easy Level value 0");
  EXPECT_EQ(Searcher.HashEntries, (4u * 1024 * 1024 - 262144) / 12);
  EXPECT_EQ(Settings.ponder, PonderState::Idle);
}

// What one "setoption" says.
std::string SaidBy(const std::string& words) {
  testing::internal::GetCapturedStdout();
  testing::internal::CaptureStdout();
  SetOption(words.c_str());
  const std::string said = testing::internal::GetCapturedStdout();
  testing::internal::CaptureStdout();
  return said;
}

// With the limit on, UCI_Elo picks the easy level and nodes of its rating,
// which play on the real clock as -e does: no table, no pondering (and no
// learning, which the end-to-end test sees). With the limit off again the
// table and pondering are back.
TEST_F(UciOptionTest, LimitStrengthPlaysTheRatingWithoutTablePonderingOrLearning) {
  const RatedLevel& weakest = CalibrationTable().back();
  SetOption("name Hash value 2");
  SetOption("name Ponder value true");
  EXPECT_EQ(SaidBy("name UCI_Elo value " + std::to_string(weakest.rating)), "");
  EXPECT_EQ(Settings.easyLevel, 0);  // the rating waits for the limit
  SetOption("name UCI_LimitStrength value true");
  EXPECT_EQ(Settings.easyLevel, weakest.easyLevel);
  EXPECT_EQ(Settings.nodesPerMove, weakest.nodesPerMove);
  EXPECT_EQ(Searcher.HashEntries, 0u);
  EXPECT_EQ(Settings.ponder, PonderState::Off);
  SetSearchLimits(ReadGoCommand("wtime 20000 btime 20000 winc 200 binc 200"));
  EXPECT_EQ(Settings.timeMode, TimeMode::Clock);
  EXPECT_EQ(Settings.timeBudget, 2000);
  SetOption("name UCI_LimitStrength value false");
  EXPECT_EQ(Settings.easyLevel, 0);
  EXPECT_EQ(Settings.nodesPerMove, 0u);
  EXPECT_EQ(Searcher.HashEntries, (2u * 1024 * 1024 - 262144) / 12);
  EXPECT_EQ(Settings.ponder, PonderState::Idle);
}

// Both set: the limit wins, and Easy Level says so; without the limit Easy
// Level plays again, its clock counting nodes.
TEST_F(UciOptionTest, TheLimitWinsOverEasyLevelAndSaysSo) {
  const RatedLevel& strongest = CalibrationTable().front();
  const std::string aside = "info string Easy Level 30 is set aside: UCI_LimitStrength plays UCI_Elo " +
                            std::to_string(FullStrengthRating()) + " at easy level " +
                            std::to_string(strongest.easyLevel) + "\n";
  SetOption("name Easy Level value 30");
  EXPECT_EQ(SaidBy("name UCI_LimitStrength value true"), aside);  // UCI_Elo's default: the full engine's
  EXPECT_EQ(Settings.easyLevel, strongest.easyLevel);
  EXPECT_EQ(Settings.nodesPerMove, strongest.nodesPerMove);
  EXPECT_EQ(SaidBy("name Easy Level value 30"), aside);
  EXPECT_EQ(SaidBy("name UCI_LimitStrength value false"), "");
  EXPECT_EQ(Settings.easyLevel, 30);
  EXPECT_EQ(Settings.nodesPerMove, 0u);
  EXPECT_TRUE(ClockCountsNodes());
}

TEST_F(UciOptionTest, RatingsOutsideTheRangeAreRefusedWithAMessage) {
  const int weakest = WeakestRating(), full = FullStrengthRating();
  SetOption("name UCI_LimitStrength value true");
  SetOption(("name UCI_Elo value " + std::to_string(weakest)).c_str());
  const EngineSettings before = Settings;
  for (int rating : {full + 1, weakest - 1, 0, -1}) {
    EXPECT_EQ(SaidBy("name UCI_Elo value " + std::to_string(rating)),
              "info string setoption: UCI_Elo takes a whole number from " + std::to_string(weakest) + " to " +
                  std::to_string(full) + ", not \"" + std::to_string(rating) + "\"; it stays as it was\n");
    EXPECT_EQ(Settings.easyLevel, before.easyLevel);
    EXPECT_EQ(Settings.nodesPerMove, before.nodesPerMove);
    EXPECT_EQ(Settings.rating, weakest);
  }
}

// The Move Overhead comes off every time the client gives, not off the
// increment nor the opponent's clock.
TEST_F(UciOptionTest, MoveOverheadComesOffTheClockAndTheFixedTime) {
  SetOption("name Move Overhead value 100");
  SetSearchLimits(ReadGoCommand("wtime 10000 btime 20000 winc 500 binc 500"));
  EXPECT_EQ(Settings.EngineClock, 990);
  EXPECT_EQ(Settings.OpponentClock, 2000);
  EXPECT_EQ(Settings.incrementHundredths, 50);
  SetSearchLimits(ReadGoCommand("movetime 1000"));
  EXPECT_EQ(Settings.timeMode, TimeMode::FixedPerMove);
  EXPECT_EQ(Settings.timeBudget, 90 - 20);  // 0.2 s kept back for the move's way to the client
  SetOption("name OwnBook value false");
  EXPECT_EQ(Settings.useBook, 0);
}

}  // namespace
