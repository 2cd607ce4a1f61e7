// SPDX-License-Identifier: GPL-3.0-or-later
// How the number of nodes between two polls follows the search's speed.
#include <gtest/gtest.h>

#include <climits>

#include "frontend/input_polling.h"

namespace {

struct PollIntervalCase {
  int interval;
  int milliseconds;  // since the poll before
  int expected;
};

class PollIntervalTest : public ::testing::TestWithParam<PollIntervalCase> {};

TEST_P(PollIntervalTest, GrowsWhenPollsComeTooOftenAndShrinksOtherwise) {
  const PollIntervalCase& c = GetParam();
  EXPECT_EQ(AdaptedPollInterval(c.interval, c.milliseconds), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, PollIntervalTest,
                         ::testing::Values(PollIntervalCase{4000, 1, 4400}, PollIntervalCase{4000, 4, 4400},
                                           PollIntervalCase{4000, 5, 3636}, PollIntervalCase{4000, 500, 3636},
                                           // A wall clock set back reads as a fast poll.
                                           PollIntervalCase{4000, -3000, 4400},
                                           // Small intervals still move both ways.
                                           PollIntervalCase{5, 0, 6}, PollIntervalCase{9, 0, 10},
                                           PollIntervalCase{5, 20, 4}, PollIntervalCase{1, 20, 1},
                                           // Growth stops at a bound, far below overflow.
                                           PollIntervalCase{10'000'000, 0, 10'000'000},
                                           PollIntervalCase{INT_MAX, 0, 10'000'000}));

// Many fast polls in a row (a long pondering game of short searches) once
// multiplied the interval past INT_MAX.
TEST(PollIntervalLimit, StaysBoundedOverAnyNumberOfFastPolls) {
  int interval = 4000;
  for (int i = 0; i < 1000; ++i) interval = AdaptedPollInterval(interval, 0);
  EXPECT_EQ(interval, 10'000'000);
  for (int i = 0; i < 1000; ++i) interval = AdaptedPollInterval(interval, 100);
  EXPECT_EQ(interval, 1);
}

}  // namespace
