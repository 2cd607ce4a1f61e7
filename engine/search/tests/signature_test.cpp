// SPDX-License-Identifier: GPL-3.0-or-later
// The search signature: the node count of a fixed-depth search of the benchmark
// positions. A change that should not alter the search must keep it; a change
// that alters it on purpose updates the number here and says so.
#include "search/search_signature.h"
#include "search_fixture.h"

TEST_F(SearchTest, SignatureAtFivePlies) {
  EXPECT_EQ(SearchSignature(5), 502270u);
  EXPECT_EQ(SearchSignature(5), 502270u) << "a second run must not depend on the first";
}
