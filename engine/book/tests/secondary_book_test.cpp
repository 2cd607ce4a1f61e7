// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <random>
#include <set>

#include "book/book_state.h"
#include "book/secondary_book.h"
#include "book_fixture.h"

namespace {

class SecondaryBookTest : public BookTest {
 protected:
  // Records of the start position (four legal moves and one that is not),
  // among fillers of random keys below and above it, sorted as the builder writes them.
  std::vector<SecondaryRecord> BookAround(int below, int above, unsigned seed = 5) {
    const uint32_t start = Current().HashKey;
    std::vector<SecondaryRecord> records;
    for (const char* move : {"e2e4", "d2d4", "c2c4", "g1f3"}) records.push_back({start, CodeOf(move)});
    records.push_back({start, static_cast<uint16_t>(MoveCode(LegalMoves()[0]) ^ 0x0F00)});  // no move here
    std::mt19937 random(seed);
    for (int i = 0; i < below; i++) records.push_back({static_cast<uint32_t>(random() % start), 0x1234});
    for (int i = 0; i < above; i++)
      records.push_back({start + 1 + static_cast<uint32_t>(random() % (UINT32_MAX - start)), 0x1234});
    std::stable_sort(records.begin(), records.end(), [](auto& a, auto& b) { return a.key < b.key; });
    return records;
  }

  std::multiset<std::string> Probe(int* result = nullptr) {
    std::vector<Move> list = LegalMoves();
    BookCandidates found;
    const int count = SecondaryProbe(found, list.data(), static_cast<int>(list.size()));
    if (result) *result = count;
    std::multiset<std::string> texts;
    for (int i = 0; i < found.count; i++) {
      EXPECT_EQ(found.weight[i], 100);
      texts.insert(Text(list[found.index[i]]));
    }
    EXPECT_EQ(count < 0 ? 0 : count, found.count);
    return texts;
  }
};

const std::multiset<std::string> StartMoves = {"Pe2-e4", "Pd2-d4", "Pc2-c4", "Ng1-f3"};

TEST_F(SecondaryBookTest, FindsEveryRecordOfTheKey) {
  struct Case {
    const char* name;
    int below, above;
  } cases[] = {
      {"only the position", 0, 0},         {"first key", 0, 3000}, {"last key, up to the end of the file", 3000, 0},
      {"in the middle", 2000, 2000},       {"one record on each side", 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (unsigned seed = 1; seed <= 5; seed++) {
      OpenSecondaryBook(EncodeRecords(BookAround(c.below, c.above, seed)));
      int result = 0;
      EXPECT_EQ(Probe(&result), StartMoves);
      EXPECT_EQ(result, 4);
      FrontEnd.Reset();
    }
  }
}

// Trailing bytes short of a record are no record; the last whole one still counts.
TEST_F(SecondaryBookTest, IncompleteLastRecordIsIgnored) {
  std::string bytes = EncodeRecords(BookAround(500, 0));
  OpenSecondaryBook(bytes);
  Books.SecondaryBookSize += 4;  // as if four more bytes stood in the file
  fclose(Books.SecondaryBook);
  Books.SecondaryBook = fopen(WriteFile("sbook.velmora", bytes + "\x01\x02\x03\x04").c_str(), "rb");
  EXPECT_EQ(Probe(), StartMoves);
}

TEST_F(SecondaryBookTest, PositionsNotLookedUp) {
  struct Case {
    const char* name;
    std::vector<SecondaryRecord> records;
  } cases[] = {
      {"keys all above", {{Current().HashKey + 1, 1}, {Current().HashKey + 2, 2}}},
      {"keys all below", {{Current().HashKey - 2, 1}, {Current().HashKey - 1, 2}}},
      {"key inside the range but absent", {{Current().HashKey - 2, 1}, {Current().HashKey - 1, 2}, {Current().HashKey + 1, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenSecondaryBook(EncodeRecords(c.records));
    int result = 0;
    EXPECT_TRUE(Probe(&result).empty());
    EXPECT_EQ(result, -1);
    FrontEnd.Reset();
  }
  int result = 0;
  EXPECT_TRUE(Probe(&result).empty());  // no book at all
  EXPECT_EQ(result, -1);
}

// Keys of an unsorted file still end every search, inside the file.
TEST_F(SecondaryBookTest, UnsortedFileIsSafe) {
  std::vector<SecondaryRecord> records = BookAround(3000, 3000);
  std::shuffle(records.begin() + 1, records.end() - 1, std::mt19937(3));
  records.front().key = 0;
  records.back().key = UINT32_MAX;
  OpenSecondaryBook(EncodeRecords(records));
  int result = 0;
  Probe(&result);
  EXPECT_LE(result, 4);
}

}  // namespace
