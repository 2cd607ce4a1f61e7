// SPDX-License-Identifier: GPL-3.0-or-later
// The "level" command's time controls, the "time" and "otim" clocks and the
// "rating" command's draw score.
#include <gtest/gtest.h>

#include <cstring>

#include "core/settings.h"
#include "frontend/command_interpreter.h"
#include "frontend/frontend_state.h"
#include "frontend/game_commands.h"
#include "frontend/set_level.h"

namespace {

// One "level" command with the output and settings it has to leave. The same text can mean
// different things by easyLevel: "30" alone is a fixed 30 seconds a move at level 0, but 30 moves
// in 0:00 at level 100.
struct LevelCase {
  const char* text;      // after "level "
  int easyLevel;
  const char* printed;
  TimeMode timeMode;
  // timeBudget is in centiseconds, for the whole control under TimeMode::Clock and for a single
  // move under TimeMode::FixedPerMove. A movesPerControl of 0 stands for all moves of the game.
  int timeBudget, movesPerControl, incrementSeconds;
};

// With an easy level the control is folded into one fixed time per move, so moves and increment
// are expected to be 0. "40 5 0" at level 50 gives 300 s / 40 = 7 s truncated, times (150 - 50) =
// 700; "0 5 2" counts 80 moves, so 300 / 80 = 3, plus 2, gives 500.
const LevelCase LevelCases[] = {
    {"40 5 0\n", 0, "level: 40 moves in 5:00, increment 0 seconds\n", TimeMode::Clock, 30000, 40, 0},
    {"0 2:30 12\n", 0, "level: all moves in 2:30, increment 12 seconds\n", TimeMode::Clock, 15000, 0, 12},
    {"  40   5   3\n", 0, "level: 40 moves in 5:00, increment 3 seconds\n", TimeMode::Clock, 30000, 40, 3},
    {"30\n", 0, "fixed time 30 seconds\n", TimeMode::FixedPerMove, 3000, 0, 0},
    {"30", 0, "fixed time 30 seconds\n", TimeMode::FixedPerMove, 3000, 0, 0},
    {"\n", 0, "fixed time 0 seconds\n", TimeMode::FixedPerMove, 0, 0, 0},
    {"x 5\n", 0, "level: all moves in 0:00, increment 0 seconds\n", TimeMode::Clock, 0, 0, 0},
    {"40 5 0\n", 50, "level: 40 moves in 5:00, increment 0 seconds\n", TimeMode::FixedPerMove, 700, 0, 0},
    {"0 5 2\n", 50, "level: all moves in 5:00, increment 2 seconds\n", TimeMode::FixedPerMove, 500, 0, 0},
    {"30\n", 100, "level: 30 moves in 0:00, increment 0 seconds\n", TimeMode::FixedPerMove, 0, 0, 0},
};

TEST(SetLevelTest, SetsTheTimeControl) {
  for (const LevelCase& c : LevelCases) {
    // Each case needs the reset, as settings are global and would carry over from the case before.
    // The easy level is set after it and before SetLevel, whose result depends on it.
    FrontEnd.Reset();
    Settings.easyLevel = static_cast<uint8_t>(c.easyLevel);
    testing::internal::CaptureStdout();
    SetLevel(c.text);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed) << c.text;
    EXPECT_EQ(Settings.timeMode, c.timeMode) << c.text;
    EXPECT_EQ(Settings.timeBudget, c.timeBudget) << c.text;
    EXPECT_EQ(Settings.movesPerControl, c.movesPerControl) << c.text;
    EXPECT_EQ(Settings.incrementSeconds, c.incrementSeconds) << c.text;
    // The clock starts full only for a real clock control.
    EXPECT_EQ(Settings.EngineClock, c.timeMode == TimeMode::Clock ? c.timeBudget : 60000) << c.text;
  }
}

// The forms the protocol allows: minutes and seconds, an increment with a
// fraction (kept to the hundredth), an increment right after the time field.
TEST(SetLevelTest, FractionalIncrementsAndTimeFieldsWithMore) {
  const struct {
    const char* text;
    int easyLevel;
    const char* printed;
    // The increment is split into whole seconds and hundredths: 1.25 is 1 and 25, and .5 is 0 and
    // 50, not 5.
    int timeBudget, movesPerControl, incrementSeconds, incrementHundredths;
  } cases[] = {
      {"0 0:10 0.1\n", 0, "level: all moves in 0:10, increment 0.1 seconds\n", 1000, 0, 0, 10},
      {"0 2 1.25\n", 0, "level: all moves in 2:00, increment 1.25 seconds\n", 12000, 0, 1, 25},
      {"0 2 .5\n", 0, "level: all moves in 2:00, increment 0.5 seconds\n", 12000, 0, 0, 50},
      {"40 0:30 0\n", 0, "level: 40 moves in 0:30, increment 0 seconds\n", 3000, 40, 0, 0},
      // The increment is read where the time field's numbers end (protocol 1's reading).
      {"40 25+5 0\n", 0, "level: 40 moves in 25:00, increment 5 seconds\n", 150000, 40, 5, 0},
      {"40 25:30+2.5 0\n", 0, "level: 40 moves in 25:30, increment 2.5 seconds\n", 153000, 40, 2, 50},
      // Weakened play: (60 s / 80 moves, truncated, + 0.5 s) x (150 - 50) centiseconds.
      {"0 1 0.5\n", 50, "level: all moves in 1:00, increment 0.5 seconds\n", 50, 0, 0, 0},
  };
  for (const auto& c : cases) {
    FrontEnd.Reset();
    Settings.easyLevel = static_cast<uint8_t>(c.easyLevel);
    testing::internal::CaptureStdout();
    SetLevel(c.text);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed) << c.text;
    EXPECT_EQ(Settings.timeBudget, c.timeBudget) << c.text;
    EXPECT_EQ(Settings.movesPerControl, c.movesPerControl) << c.text;
    EXPECT_EQ(Settings.incrementSeconds, c.incrementSeconds) << c.text;
    EXPECT_EQ(Settings.incrementHundredths, c.incrementHundredths) << c.text;
  }
}

// With thinking shown, weakened play also prints the time per move it worked out: 300 s / 40 moves
// is 7 s truncated, times 100 gives 700 cs.
TEST(SetLevelTest, AverageTimeIsReportedWithThinkingOn) {
  FrontEnd.Reset();
  Settings.easyLevel = 50;
  Settings.showThinking = true;
  testing::internal::CaptureStdout();
  SetLevel("40 5 0\n");
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "level: 40 moves in 5:00, increment 0 seconds\nsetting avg time to 700 cs\n");
}

// The clocks are read in decimal whatever leading zeros they carry; a line
// without a number keeps the old value and prints nothing.
TEST(ClockTest, TimeAndOtimReadDecimalCentiseconds) {
  const struct {
    const char* line;
    // Both clocks are checked in every row, so a command that also changed the other side's clock
    // would fail. 60000 is the value after a reset.
    int engineClock, opponentClock;
  } cases[] = {
      {"time 010000\n", 10000, 60000},
      {"otim 010000\n", 60000, 10000},
      {"time   0x10\n", 0, 60000},
      {"time -250\n", -250, 60000},
      {"time abc\n", 60000, 60000},
      {"otim \n", 60000, 60000},
      {"time 99999999999\n", 2147483647, 60000},
  };
  for (const auto& c : cases) {
    FrontEnd.Reset();
    Settings.xboardMode = Protocol::XboardAnnounced;  // no prompt
    // ProcessCommand takes its command from this shared buffer, so the line has to be in place
    // before the call. strcpy checks no length: a new case must fit the buffer with its
    // terminating NUL.
    strcpy(FrontEnd.InputLine, c.line);
    testing::internal::CaptureStdout();
    EXPECT_EQ(ProcessCommand(), 1) << c.line;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << c.line;
    EXPECT_EQ(Settings.EngineClock, c.engineClock) << c.line;
    EXPECT_EQ(Settings.OpponentClock, c.opponentClock) << c.line;
  }
}

// The expected scores are the opponent's rating minus the own one, divided by 15, truncated toward
// zero and held within -20 to 20: 299 gives 19, 14 and -14 give 0, and 400 gives 20 instead of 26.
// The extreme pairs differ by more than an int can hold, so they catch a subtraction done in int.
TEST(RatingTest, DrawScoreFollowsTheRatingDifference) {
  const struct {
    int own, opponent, drawScore;
  } cases[] = {
      {2000, 2400, 20}, {2000, 2150, 10},  {2150, 2000, -10}, {2000, 2300, 20},  {2000, 2301, 20},
      {2301, 2000, -20}, {2000, 2014, 0},  {2014, 2000, 0},   {2000, 2299, 19},  {2299, 2000, -19},
      {-2147483647 - 1, 2147483647, 20},   {2147483647, -2147483647 - 1, -20},
  };
  for (const auto& c : cases) EXPECT_EQ(DrawScoreFromRatings(c.own, c.opponent), c.drawScore) << c.own << " " << c.opponent;
}

}  // namespace
