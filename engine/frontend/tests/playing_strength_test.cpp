// SPDX-License-Identifier: GPL-3.0-or-later
// A rating picks an easy level and nodes a move: at the measured points, in
// between, at the ends, and not outside them.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "core/settings.h"
#include "frontend/frontend_state.h"
#include "frontend/playing_strength.h"

namespace {

// A table of the form the calibration writes, with figures of its own.
constexpr int Full = 2100;
constexpr RatedLevel Points[] = {
    {0, 524288, 2000},
    {10, 8192, 1600},
    {100, 256, 1200},
};

struct RatingCase {
  int rating;
  std::optional<Strength> expected;
};

TEST(PlayingStrengthTest, RatingsPickTheLevelAndNodesOfTheTable) {
  const RatingCase cases[] = {
      {2000, Strength{0, 524288}},  // at the points
      {1600, Strength{10, 8192}},
      {1200, Strength{100, 256}},
      // Halfway: the level halfway, the nodes at the geometric mean.
      {1800, Strength{5, 65536}},
      {1400, Strength{55, 1448}},  // 8192 / sqrt(32) = 1448.2
      // A quarter of the way: 2.5 levels round up, 524288 / 2^1.5.
      {1900, Strength{3, 185364}},
      {1599, Strength{10, 8121}},  // just below a point: its level, a few nodes fewer
      // Above the strongest point up to the full engine's rating: that point.
      {2001, Strength{0, 524288}},
      {2100, Strength{0, 524288}},
      // Outside the range: nothing.
      {2101, std::nullopt},
      {1199, std::nullopt},
      {0, std::nullopt},
      {-5000, std::nullopt},
  };
  for (const RatingCase& c : cases) {
    const std::optional<Strength> got = StrengthForRating(c.rating, Points, Full);
    ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.rating;
    if (!got) continue;
    EXPECT_EQ(got->easyLevel, c.expected->easyLevel) << c.rating;
    EXPECT_EQ(got->nodesPerMove, c.expected->nodesPerMove) << c.rating;
  }
}

// The measured table can be interpolated: levels rise and nodes fall along it,
// ratings fall strictly, and the full engine is stronger than every point.
TEST(PlayingStrengthTest, TheMeasuredTableFallsFromTheFullEngine) {
  const auto table = CalibrationTable();
  ASSERT_FALSE(table.empty());
  EXPECT_GT(FullStrengthRating(), table.front().rating);
  EXPECT_EQ(WeakestRating(), table.back().rating);
  for (size_t i = 0; i < table.size(); i++) {
    EXPECT_GE(table[i].easyLevel, 0);
    EXPECT_LE(table[i].easyLevel, 100);
    EXPECT_GT(table[i].nodesPerMove, 0u);
    if (i == 0) continue;
    EXPECT_GE(table[i].easyLevel, table[i - 1].easyLevel) << i;
    EXPECT_LE(table[i].nodesPerMove, table[i - 1].nodesPerMove) << i;
    EXPECT_LT(table[i].rating, table[i - 1].rating) << i;
  }
  for (int rating = WeakestRating(); rating <= FullStrengthRating(); rating++)
    EXPECT_TRUE(StrengthForRating(rating)) << rating;
  EXPECT_FALSE(StrengthForRating(WeakestRating() - 1));
  EXPECT_FALSE(StrengthForRating(FullStrengthRating() + 1));
}

// A rating plays on the real clock with its nodes, and without what weakened
// play does without; an easy level alone counts its time in nodes.
TEST(PlayingStrengthTest, ARatingWeakensThePlayAndKeepsTheRealClock) {
  FrontEnd.Reset();
  const RatedLevel& weakest = CalibrationTable().back();
  PlayAtRating(weakest.rating);
  EXPECT_EQ(Settings.easyLevel, weakest.easyLevel);
  EXPECT_EQ(Settings.nodesPerMove, weakest.nodesPerMove);
  EXPECT_EQ(Settings.rating, weakest.rating);
  EXPECT_TRUE(Weakened());
  EXPECT_FALSE(ClockCountsNodes());
  PlayAtEasyLevel(30, 0);
  EXPECT_EQ(Settings.rating, 0);
  EXPECT_TRUE(Weakened());
  EXPECT_TRUE(ClockCountsNodes());
  PlayAtEasyLevel(30, 5000);  // given nodes, the level plays on the real clock
  EXPECT_FALSE(ClockCountsNodes());
  PlayAtEasyLevel(0, 0);
  EXPECT_FALSE(Weakened());
  FrontEnd.Reset();
}

}  // namespace
