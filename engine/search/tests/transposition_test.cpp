// SPDX-License-Identifier: GPL-3.0-or-later
// The transposition table: mate distances, depths, bounds and replacement.
#include <cstring>

#include "search/search.h"
#include "search_fixture.h"

namespace {

class TableTest : public SearchTest {
 protected:
  void SetUp() override {
    SearchTest::SetUp();
    // Entries left by an earlier test could otherwise be found again, as the tests share the start
    // position and so its key.
    memset(Searcher.TranspositionTable, 0, Searcher.HashEntries * sizeof(TableEntry));
    // The age of the current search; entries filled in with age 7 count as current and those with
    // 6 as old.
    Searcher.SearchCount = 7;
    Setup(StartFen);
    Searcher.PVTable[Pos.SearchPly][0].from = 0;
  }

  // Tests set the ply by hand, and SetUp uses it as an index into PVTable.
  void TearDown() override { Pos.SearchPly = 0; }

  static uint32_t Key() { return Current().HashKey; }
  // The slots of a key follow one another from its remainder and wrap round at the end of the
  // table.
  static TableEntry& SlotOf(uint32_t key, int i) { return Searcher.TranspositionTable[(key + i) % Searcher.HashEntries]; }
};

}  // namespace

TEST_F(TableTest, MateScoresAreStoredAsDistanceFromTheNode) {
  Pos.SearchPly = 2;
  Pos.RemainingDepth = 300;
  // Mate 5 plies from the root is mate 3 plies from a node at ply 2, so 29995 is stored as 29997.
  StoreTable(30000 - 5, -30000, 30000);
  const TableEntry* e = ProbeTable();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->value, 30000 - 3);
  EXPECT_EQ(e->Bound(), BOUND_EXACT);
  // Read back by a node at ply 4: the same mate distance counted from there.
  Pos.SearchPly = 4;
  // The shallower request lets the entry of depth 300 answer the search: 29997 less the 4 plies
  // gives 29993.
  Pos.RemainingDepth = 100;
  EXPECT_EQ(Search(-30000, 30000), 30000 - 7);

  Pos.SearchPly = 2;
  Pos.RemainingDepth = 300;
  // For the side being mated the ply is subtracted instead: -29995 becomes -29997.
  StoreTable(-30000 + 5, -30000, 30000);
  EXPECT_EQ(ProbeTable()->value, -30000 + 3);
}

TEST_F(TableTest, QuiescenceDepthsReadBackNegative) {
  // Depth shares 16 bits with the bound and has 14 of them, so -150 is held as 16234 and must get
  // its sign back when read.
  Pos.RemainingDepth = -150;
  StoreTable(35, 0, 100);
  EXPECT_EQ(ProbeTable()->Depth(), -150);
  EXPECT_EQ(ProbeTable()->Bound(), BOUND_EXACT);
  Pos.RemainingDepth = -150;
  EXPECT_EQ(Search(-30000, 30000), 35);  // usable at the same depth
}

TEST_F(TableTest, BoundTypes) {
  Pos.RemainingDepth = 100;
  // A value at or below the lower end of the window is an upper bound, one at or above the upper
  // end a lower bound, and only one strictly between is exact.
  StoreTable(10, 10, 50);
  EXPECT_EQ(ProbeTable()->Bound(), BOUND_UPPER);
  StoreTable(50, 10, 50);
  EXPECT_EQ(ProbeTable()->Bound(), BOUND_LOWER);
  StoreTable(20, 10, 50);
  EXPECT_EQ(ProbeTable()->Bound(), BOUND_EXACT);
}

TEST_F(TableTest, DeeperKnowledgeIsKeptUnlessItIsALowerBound) {
  Pos.RemainingDepth = 500;
  StoreTable(20, 10, 50);  // exact, depth 500
  Pos.RemainingDepth = 300;
  StoreTable(40, 10, 50);
  EXPECT_EQ(ProbeTable()->Depth(), 500);
  EXPECT_EQ(ProbeTable()->value, 20);

  Pos.RemainingDepth = 500;
  // This replaces the exact entry of equal depth; the exact result of depth 300 then displaces it
  // in turn.
  StoreTable(60, 10, 50);  // lower bound, depth 500
  Pos.RemainingDepth = 300;
  StoreTable(40, 10, 50);
  EXPECT_EQ(ProbeTable()->Depth(), 300);
  EXPECT_EQ(ProbeTable()->value, 40);
}

TEST_F(TableTest, ReplacementPrefersOldThenShallowThenLowerBounds) {
  const uint32_t key = Key();
  auto fill = [&](int i, int depth, int bound, int age) {
    TableEntry& e = SlotOf(key, i);
    // The keys differ from the one being stored, so StoreTable has to evict an entry and cannot
    // update its own.
    e.key = key + 1000 * (i + 1) * Searcher.HashEntries;  // other positions in the same slots
    e.depthAndBound = static_cast<uint16_t>((depth & 0x3FFF) | (bound << 14));
    e.age = static_cast<uint16_t>(age);
  };
  Pos.RemainingDepth = 200;

  // All ages are equal and slots 1 and 2 are equally shallow, so the bound decides.
  fill(0, 300, BOUND_EXACT, 7);
  fill(1, 100, BOUND_EXACT, 7);
  fill(2, 100, BOUND_LOWER, 7);
  StoreTable(0, -10, 10);
  EXPECT_EQ(SlotOf(key, 2).key, key) << "the shallowest lower bound goes first";

  fill(0, 300, BOUND_EXACT, 7);
  // The old entry is also the deepest, which shows that age outranks depth.
  fill(1, 500, BOUND_EXACT, 6);
  fill(2, 100, BOUND_LOWER, 7);
  StoreTable(0, -10, 10);
  EXPECT_EQ(SlotOf(key, 1).key, key) << "an entry of an earlier search goes first";
}
