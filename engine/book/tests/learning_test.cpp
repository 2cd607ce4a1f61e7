// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/book_state.h"
#include "book/learning.h"
#include "book_fixture.h"
#include "board/position.h"
#include "small_disk.h"

namespace {

// Exercises a learn file made of eight-byte slots, where a position's search starts at its hash
// key modulo the number of slots. LearnStore and LearnProbe work on the current position through
// the shared Books, Settings and Pos, so a test opens a file and sets these before it calls them.
// Put and At bypass both functions and touch the bytes directly, which lets a test plant
// collisions and check the layout on its own. The last tests make writes fail and check the report
// and what remains.
struct Entry {
  uint32_t key;
  int16_t depth, score;
};

class LearningTest : public BookTest {
 protected:
  void SetUp() override {
    BookTest::SetUp();
    // LearnProbe takes no depth argument but reads it from Pos, so every test starts from a known
    // zero.
    Pos.RemainingDepth = 0;
  }

  void OpenLearnFile(long size) {
    // An all-zero slot counts as empty, so this is an empty table. Mode "r+" allows reading and
    // writing without truncating the file.
    Books.LearnFile = fopen(WriteFile("learn.velmora", std::string(static_cast<size_t>(size), '\0')).c_str(), "r+");
    Books.LearnFileSize = size;
  }

  // Reads through the path, not through Books.LearnFile, so it sees only what has been flushed.
  // The slot must lie inside the file, since the index is not checked.
  Entry At(long slot) const {
    const std::string bytes = ReadFile(Path("learn.velmora"));
    // Going through unsigned char stops a byte such as 0xFF from being sign-extended over the
    // higher bytes. The int16_t casts below bring the sign back: EC FF becomes 0xFFEC, which is
    // -20.
    auto byte = [&](long i) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[slot * 8 + i])); };
    return {byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24, static_cast<int16_t>(byte(4) | byte(5) << 8),
            static_cast<int16_t>(byte(6) | byte(7) << 8)};
  }

  void Put(long slot, Entry e) {
    fseek(Books.LearnFile, slot * 8, SEEK_SET);
    const unsigned char bytes[8] = {static_cast<unsigned char>(e.key), static_cast<unsigned char>(e.key >> 8),
                                    static_cast<unsigned char>(e.key >> 16), static_cast<unsigned char>(e.key >> 24),
                                    static_cast<unsigned char>(e.depth), static_cast<unsigned char>(e.depth >> 8),
                                    static_cast<unsigned char>(e.score), static_cast<unsigned char>(e.score >> 8)};
    fwrite(bytes, 1, 8, Books.LearnFile);
    // Without the flush the entry could stay in the stream's buffer, where At would miss it.
    fflush(Books.LearnFile);
  }

  int ProbeAt(int depth) {
    Pos.RemainingDepth = depth;
    return LearnProbe();
  }

  long Home(long slots) const { return static_cast<long>(Current().HashKey % slots); }
};

TEST_F(LearningTest, FreshFileHoldsNothing) {
  OpenLearnFile(262144);
  EXPECT_EQ(ProbeAt(0), LEARN_NONE);
  Play("e4 e5");
  EXPECT_EQ(ProbeAt(0), LEARN_NONE);
}

TEST_F(LearningTest, StoredScoreServesSearchesNoDeeper) {
  OpenLearnFile(262144);
  LearnStore(450, 35);
  EXPECT_EQ(ProbeAt(450), 35);
  EXPECT_EQ(ProbeAt(300), 35);
  EXPECT_EQ(ProbeAt(451), LEARN_NONE);
  // 262144 bytes at 8 per slot make 32768 slots.
  const Entry e = At(Home(32768));
  EXPECT_EQ(e.key, Current().HashKey);
  EXPECT_EQ(e.depth, 450);
  EXPECT_EQ(e.score, 35);
  Play("d4");
  EXPECT_EQ(ProbeAt(0), LEARN_NONE);  // another position
}

TEST_F(LearningTest, StoreRules) {
  struct Case {
    const char* name;
    int firstDepth, firstScore, secondDepth, secondScore;
    int16_t depth, score;  // what the slot holds afterwards
  } cases[] = {
      {"four plies are not stored", 400, 10, 400, 20, 0, 0},
      {"a smaller depth keeps the deeper entry", 800, 10, 600, 20, 800, 10},
      {"an equal depth overwrites", 800, 10, 800, -20, 800, -20},
      {"a greater depth overwrites", 500, 10, 900, -29950, 900, -29950},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenLearnFile(8 * 1000);
    LearnStore(c.firstDepth, c.firstScore);
    LearnStore(c.secondDepth, c.secondScore);
    const Entry e = At(Home(1000));
    EXPECT_EQ(e.depth, c.depth);
    EXPECT_EQ(e.score, c.score);
    // A zero key in the next slot shows that the second store did not move on to a neighbour when
    // it met the first entry.
    EXPECT_EQ(At((Home(1000) + 1) % 1000).key, 0u);  // the position has one slot
    // Closes this case's file before the next case opens one under the same name.
    FrontEnd.Reset();
  }
}

TEST_F(LearningTest, FullProbeSequenceReplacesTheDeepestEntry) {
  constexpr long Slots = 10;  // the sequence wraps around the end of the file
  OpenLearnFile(8 * Slots);
  const long home = Home(Slots);
  const int16_t depths[8] = {500, 900, 700, 900, 300, 800, 100, 600};
  // Keys that differ from the current one fill eight successive slots. With home 5 these are slots
  // 5 to 9 and then 0 to 2.
  for (int i = 0; i < 8; i++) Put((home + i) % Slots, Entry{Current().HashKey + 1 + i, depths[i], 7});
  EXPECT_EQ(ProbeAt(0), LEARN_NONE);
  // Depth 450 still gets in, although most of the entries are deeper: with no empty slot and no
  // match, the deepest entry gives way.
  LearnStore(450, 35);
  EXPECT_EQ(At((home + 1) % Slots).key, Current().HashKey);  // the first of the two 900s
  EXPECT_EQ(At((home + 3) % Slots).depth, 900);
  EXPECT_EQ(ProbeAt(450), 35);
}

TEST_F(LearningTest, ProbingStopsAtTheFirstEmptySlot) {
  OpenLearnFile(8 * 64);
  const long home = Home(64);
  Put(home, Entry{Current().HashKey + 1, 900, 1});
  Put((home + 2) % 64, Entry{Current().HashKey, 900, 55});  // behind an empty slot
  EXPECT_EQ(ProbeAt(0), LEARN_NONE);
  // Once the gap is filled, the same entry two slots past home can be reached.
  Put((home + 1) % 64, Entry{Current().HashKey + 2, 900, 1});
  EXPECT_EQ(ProbeAt(0), 55);
}

TEST_F(LearningTest, OddSizesAndSwitchedOff) {
  // Sizes 0 and 7 have no whole slot, 8 has one, and 43 has five slots and three spare bytes,
  // which must stay zero.
  for (long size : {0L, 7L, 8L, 8 * 5 + 3L}) {
    SCOPED_TRACE(size);
    OpenLearnFile(size);
    LearnStore(900, 12);
    const std::string bytes = ReadFile(Path("learn.velmora"));
    EXPECT_EQ(static_cast<long>(bytes.size()), size);  // never grows
    if (size >= 8) {
      EXPECT_EQ(ProbeAt(900), 12);
      EXPECT_EQ(bytes.substr(size / 8 * 8), std::string(static_cast<size_t>(size % 8), '\0'));
    } else {
      EXPECT_EQ(ProbeAt(0), LEARN_NONE);
      EXPECT_EQ(bytes, std::string(static_cast<size_t>(size), '\0'));
    }
    FrontEnd.Reset();
  }
  OpenLearnFile(64);
  Settings.useLearning = false;
  LearnStore(900, 12);
  EXPECT_EQ(ProbeAt(0), LEARN_NONE);
  EXPECT_EQ(ReadFile(Path("learn.velmora")), std::string(64, '\0'));
}

// A write that fails is reported, and learning stops for the run: /dev/full
// reads as zeros (an empty table) and refuses every write with "no space".
TEST_F(LearningTest, FailedWriteIsReportedAndEndsLearning) {
  // The stream and size are set by hand because OpenLearnFile would create an ordinary file.
  Books.LearnFile = fopen("/dev/full", "r+");
  ASSERT_NE(Books.LearnFile, nullptr);
  Books.LearnFileSize = 262144;
  Books.LearnFilePath = "/dev/full";
  const std::string out = CapturedOutput([] { LearnStore(900, 12); });
  EXPECT_EQ(out, "telluser Velmora: cannot write learn file /dev/full (No space left on device); learning is off\n");
  EXPECT_EQ(Settings.useLearning, 0);
  EXPECT_EQ(CapturedOutput([] { LearnStore(900, 12); }), "");  // said once
}

// The same on a real full disk: the entry that needs a new block is refused,
// the entries already in the file stay.
TEST_F(LearningTest, FullDiskKeepsWhatWasLearnt) {
  SmallDisk disk;
  if (!disk.Mounted()) GTEST_SKIP() << "no small disk to fill (mounting needs root)";
  const long size = 262144, home = Home(size / 8);
  // With home 1000 the entry is at byte 8000, on page 1, so the kept slot is the first of page 2,
  // 2 * 4096 / 8 = 1024. The modulo wraps the last page round to page 0.
  const long kept = (home * 8 / 4096 + 1) % (size / 4096) * 4096 / 8;  // a slot on another page than home's
  {
    FILE* sparse = fopen(disk.File("learn.velmora").c_str(), "w");  // a file with holes: no blocks yet
    ASSERT_EQ(ftruncate(fileno(sparse), size), 0);
    fclose(sparse);
  }
  Books.LearnFile = fopen(disk.File("learn.velmora").c_str(), "r+");
  Books.LearnFileSize = size;
  Books.LearnFilePath = disk.File("learn.velmora");
  // Must come before Fill: this write gets its page a block while there is still room, and home's
  // page stays a hole.
  Put(kept, Entry{12345, 700, -3});
  disk.Fill();
  const std::string out = CapturedOutput([] { LearnStore(900, 12); });
  EXPECT_NE(out.find("cannot write learn file " + disk.File("learn.velmora") + " (No space left on device); learning is off\n"),
            std::string::npos)
      << out;
  FrontEnd.Reset();  // closes the file
  Books.LearnFile = fopen(disk.File("learn.velmora").c_str(), "r");
  fseek(Books.LearnFile, kept * 8, SEEK_SET);
  unsigned char bytes[8] = {};
  ASSERT_EQ(fread(bytes, 1, 8, Books.LearnFile), 8u);
  // 12345 fits in 16 bits, so the two low bytes are enough to recognise the key.
  EXPECT_EQ(bytes[0] | bytes[1] << 8, 12345);
}

}  // namespace
