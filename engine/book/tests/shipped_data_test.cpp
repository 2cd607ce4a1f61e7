// The data files the distribution ships, as scripts/make-data made them.
#include <set>
#include <sstream>

#include "book/book_listing.h"
#include "book/book_move.h"
#include "book/eco_index.h"
#include "book/primary_book.h"
#include "book/secondary_book.h"
#include "book_fixture.h"

namespace {

const std::string DataDir = PROJECT_SOURCE_DIR "/data/";

class ShippedDataTest : public BookTest {
 protected:
  void OpenShipped(FILE*& file, long& size, const char* name) {
    const std::string path = DataDir + name;
    file = fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr) << path;
    size = SizeOf(path);
  }

  std::vector<std::string> CandidateTexts(int (*probe)(BookCandidates&, const Move*, int)) {
    std::vector<Move> list = LegalMoves();
    BookCandidates found;
    probe(found, list.data(), static_cast<int>(list.size()));
    std::vector<std::string> texts;
    for (int i = 0; i < found.count; i++) texts.push_back(Text(list[found.index[i]]));
    return texts;
  }
};

int PrimaryProbe(BookCandidates& found, const Move* moves, int count) {
  LookUpPrimaryBook(moves, count, found);
  return found.count;
}

// Every record's moves are legal moves that ParseMove reads, without numbers.
TEST_F(ShippedDataTest, EcoRecordsReplayCompletely) {
  std::istringstream text(ReadFile(DataDir + "eco.velmora"));
  std::string line;
  int records = 0;
  while (std::getline(text, line)) {
    if (line.empty()) continue;
    if (line[0] == '[') {
      ASSERT_EQ(line.back(), ']') << line;
      ASSERT_LE(line.size(), static_cast<size_t>(ECO_LINE_LENGTH)) << line;
      records++;
      ASSERT_EQ(SetPosition(StartFen), 0);
      continue;
    }
    std::istringstream tokens(line);
    for (std::string token; tokens >> token;) {
      ASSERT_LE(token.size(), static_cast<size_t>(ECO_TOKEN_LENGTH));
      std::vector<Move> list = LegalMoves();
      ASSERT_NE(ParseMove(token.c_str(), list.data(), static_cast<int>(list.size())), nullptr) << records << " " << token;
      MakeMove(*ParseMove(token.c_str(), list.data(), static_cast<int>(list.size())));
    }
  }
  EXPECT_GT(records, 2048);
}

TEST_F(ShippedDataTest, EcoNameOfASicilian) {
  OpenShipped(EcoFile, PrimaryBookSize, "eco.velmora");
  PrimaryBookSize = 0;
  std::vector<Move> list = LegalMoves();
  CapturedOutput([&] { BookListing(list.data(), static_cast<int>(list.size())); });
  Play("e4 c5 Nf3 d6");
  list = LegalMoves();
  const std::string out = CapturedOutput([&] { BookListing(list.data(), static_cast<int>(list.size())); });
  EXPECT_EQ(out.substr(0, 5), " B50 ") << out;
  EXPECT_NE(out.find("Sicilian"), std::string::npos) << out;
}

TEST_F(ShippedDataTest, PrimaryBookIsSortedAndEveryLineIsFound) {
  OpenShipped(PrimaryBook, PrimaryBookSize, "pbook.velmora");
  std::istringstream text(ReadFile(DataDir + "pbook.velmora"));
  std::vector<std::string> lines;
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  ASSERT_GT(lines.size(), 1000u);
  EXPECT_EQ(lines[0][0], '#');
  char found[BOOK_LINE_SIZE];
  for (size_t i = 1; i < lines.size(); i++) {
    ASSERT_LE(lines[i].size() + 1, static_cast<size_t>(BOOK_LINE_SIZE - 1)) << lines[i];
    ASSERT_LT(lines[i - 1], lines[i]);  // std::string compares chars, which are signed here
    const std::string key = lines[i].substr(0, lines[i].find(' ') + 1);
    ASSERT_LE(key.size(), static_cast<size_t>(PRIMARY_KEY_LENGTH));
    ASSERT_EQ(FindBookLine(PrimaryBook, 0, PrimaryBookSize, key.c_str(), found), 0) << key;
  }
}

TEST_F(ShippedDataTest, PrimaryBookOpensWithTheMainMoves) {
  OpenShipped(PrimaryBook, PrimaryBookSize, "pbook.velmora");
  const std::vector<std::string> moves = CandidateTexts(PrimaryProbe);
  const std::set<std::string> texts(moves.begin(), moves.end());
  for (const char* main : {"Pe2-e4", "Pd2-d4", "Pc2-c4", "Ng1-f3"}) EXPECT_TRUE(texts.count(main)) << main;
  Play("e4 c5");
  EXPECT_FALSE(CandidateTexts(PrimaryProbe).empty());
}

TEST_F(ShippedDataTest, SecondaryBookIsSortedWithBookMovesOfTheStart) {
  const std::string bytes = ReadFile(DataDir + "sbook.velmora");
  ASSERT_EQ(bytes.size() % 6, 0u);
  ASSERT_GT(bytes.size(), 600u);
  uint32_t previous = 0;
  for (size_t i = 0; i < bytes.size(); i += 6) {
    uint32_t key = 0;
    for (int b = 0; b < 4; b++) key |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + b])) << (8 * b);
    ASSERT_GE(key, previous) << i;
    previous = key;
  }
  OpenSecondaryBook(bytes);
  EXPECT_FALSE(CandidateTexts(SecondaryProbe).empty());
  std::vector<Move> list = LegalMoves();
  EXPECT_GE(BookMove(list.data(), static_cast<int>(list.size())), 0);
}

}  // namespace
