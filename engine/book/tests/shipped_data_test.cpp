// SPDX-License-Identifier: GPL-3.0-or-later
// The data files the distribution ships, as scripts/make-data made them.
#include <cctype>
#include <map>
#include <set>
#include <sstream>

#include "book/book_listing.h"
#include "book/book_move.h"
#include "book/book_state.h"
#include "book/eco_index.h"
#include "book/find_book_line.h"
#include "book/primary_book.h"
#include "book/secondary_book.h"
#include "book_fixture.h"

namespace {

// Checks the opening names, the primary book and the secondary book in the data directory against
// the engine's own readers and move generator. Files are opened into the shared Books or read as
// bytes, then replayed or probed from the current position, so each step needs a fresh list of
// legal moves. The secondary book is also compared with the game collection it was built from,
// which is unpacked through xz. The last test runs the generating script and compares its output
// with the shipped files.
const std::string DataDir = PROJECT_SOURCE_DIR "/data/";
const std::string GamesSource = DataDir + "sources/games/selfplay-all.pgn.xz";
// The builder reads this many plies of a game: its default limit of 70, plus one.
constexpr int BuilderPlies = 71;

// A record is a four-byte key and a two-byte move code, low byte first, so 78 56 34 12 reads as
// 0x12345678. Records with the same key gather under one entry in file order.
std::map<uint32_t, std::vector<uint16_t>> SecondaryRecordsByKey(const std::string& bytes) {
  std::map<uint32_t, std::vector<uint16_t>> records;
  // The bound leaves out trailing bytes that do not make a whole record.
  for (size_t i = 0; i + SECONDARY_RECORD_SIZE <= bytes.size(); i += SECONDARY_RECORD_SIZE) {
    auto byte = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + k])); };
    records[byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24].push_back(
        static_cast<uint16_t>(byte(4) | byte(5) << 8));
  }
  return records;
}

bool IsMoveNumberOrResult(const std::string& token) {
  // A leading digit covers move numbers as well as results such as 1-0 and 1/2-1/2. Castling must
  // therefore be written with letters, since 0-0 would be skipped. The token must not be empty.
  return std::isdigit(static_cast<unsigned char>(token[0])) || token == "*";
}

class ShippedDataTest : public BookTest {
 protected:
  void OpenShipped(FILE*& file, long& size, const char* name) {
    const std::string path = DataDir + name;
    file = fopen(path.c_str(), "rb");
    // A failed ASSERT returns from this helper only, and the calling test carries on.
    ASSERT_NE(file, nullptr) << path;
    size = SizeOf(path);
  }

  std::vector<std::string> CandidateTexts(int (*probe)(BookCandidates&, const Move*, int)) {
    std::vector<Move> list = LegalMoves();
    BookCandidates found;
    // The returned count is ignored because SecondaryProbe gives -1 for an absent position, while
    // found.count is then 0.
    probe(found, list.data(), static_cast<int>(list.size()));
    std::vector<std::string> texts;
    for (int i = 0; i < found.count; i++) texts.push_back(Text(list[found.index[i]]));
    return texts;
  }
};

// Gives LookUpPrimaryBook the signature CandidateTexts expects.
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
      // A bracketed line starts a new record from the start position. The lines after it continue
      // the same game, so a record's moves may span several lines.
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
  OpenShipped(Books.EcoFile, Books.PrimaryBookSize, "eco.velmora");
  // OpenShipped has to store a size somewhere. No primary book is open here, so the borrowed field
  // goes back to zero.
  Books.PrimaryBookSize = 0;
  std::vector<Move> list = LegalMoves();
  CapturedOutput([&] { BookListing(list.data(), static_cast<int>(list.size())); });
  Play("e4 c5 Nf3 d6");
  // The earlier list belongs to the start position and no longer fits after four plies.
  list = LegalMoves();
  const std::string out = CapturedOutput([&] { BookListing(list.data(), static_cast<int>(list.size())); });
  EXPECT_EQ(out.substr(0, 5), " B50 ") << out;
  EXPECT_NE(out.find("Sicilian"), std::string::npos) << out;
}

TEST_F(ShippedDataTest, PrimaryBookIsSortedAndEveryLineIsFound) {
  OpenShipped(Books.PrimaryBook, Books.PrimaryBookSize, "pbook.velmora");
  std::istringstream text(ReadFile(DataDir + "pbook.velmora"));
  std::vector<std::string> lines;
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  ASSERT_GT(lines.size(), 1000u);
  EXPECT_EQ(lines[0][0], '#');
  char found[BOOK_LINE_SIZE];
  for (size_t i = 1; i < lines.size(); i++) {
    // getline drops the newline, which the one added here accounts for.
    ASSERT_LE(lines[i].size() + 1, static_cast<size_t>(BOOK_LINE_SIZE - 1)) << lines[i];
    // The strict comparison rules out duplicate lines as well as wrong order.
    ASSERT_LT(lines[i - 1], lines[i]);  // std::string compares chars, which are signed here
    const std::string key = lines[i].substr(0, lines[i].find(' ') + 1);
    ASSERT_LE(key.size(), static_cast<size_t>(PRIMARY_KEY_LENGTH));
    ASSERT_EQ(FindBookLine(Books.PrimaryBook, 0, Books.PrimaryBookSize, key.c_str(), found), 0) << key;
  }
}

TEST_F(ShippedDataTest, PrimaryBookOpensWithTheMainMoves) {
  OpenShipped(Books.PrimaryBook, Books.PrimaryBookSize, "pbook.velmora");
  const std::vector<std::string> moves = CandidateTexts(PrimaryProbe);
  const std::set<std::string> texts(moves.begin(), moves.end());
  // Only these four are required, and the book may offer others.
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
    // Equal keys are allowed, since a position has one record for each of its moves.
    ASSERT_GE(key, previous) << i;
    previous = key;
  }
  OpenSecondaryBook(bytes);
  EXPECT_FALSE(CandidateTexts(SecondaryProbe).empty());
  std::vector<Move> list = LegalMoves();
  // No primary book is open in this test, so the move comes from the secondary one.
  EXPECT_GE(BookMove(list.data(), static_cast<int>(list.size())), 0);
}

// The book is built from the game collection: replaying the games finds the
// position of every record, where its move must be a legal move.
TEST_F(ShippedDataTest, EverySecondaryRecordIsALegalMoveOfItsPosition) {
  // Entries are removed as the games reach their positions, so whatever is left at the end belongs
  // to no game.
  std::map<uint32_t, std::vector<uint16_t>> unchecked = SecondaryRecordsByKey(ReadFile(DataDir + "sbook.velmora"));
  size_t records = 0;
  for (const auto& entry : unchecked) records += entry.second.size();
  EXPECT_GE(records, 3000u);

  FILE* games = popen(("xz -dc '" + GamesSource + "'").c_str(), "r");
  ASSERT_NE(games, nullptr);
  auto replay = [&](const std::string& movetext) {
    // An ASSERT inside the lambda ends only this game's replay, and the loop below goes on with
    // the next game.
    ASSERT_EQ(SetPosition(StartFen), 0);
    std::istringstream tokens(movetext);
    int ply = 0;
    // The ply limit is tested before a token is taken. Each position is looked up before its move
    // is made, so the positions after 0 to 70 plies are covered.
    for (std::string token; ply < BuilderPlies && tokens >> token;) {
      if (IsMoveNumberOrResult(token)) continue;
      const std::vector<Move> list = LegalMoves();
      const auto found = unchecked.find(Current().HashKey);
      if (found != unchecked.end()) {
        std::set<uint16_t> legal;
        for (const Move& m : list) legal.insert(MoveCode(m));
        for (uint16_t code : found->second) EXPECT_TRUE(legal.count(code)) << std::hex << found->first << " " << code;
        // Each position is checked once, at its first appearance, and later games that reach it
        // pass over it.
        unchecked.erase(found);
      }
      const Move* played = ParseMove(token.c_str(), list.data(), static_cast<int>(list.size()));
      ASSERT_NE(played, nullptr) << token;
      MakeMove(*played);
      ply++;
    }
  };
  int gameCount = 0;
  std::string movetext;
  auto endGame = [&] {
    replay(movetext);
    movetext.clear();
    gameCount++;
  };
  char line[256];  // tag lines are at most 111 characters, movetext lines 79
  while (fgets(line, sizeof line, games)) {
    // Blank lines are added too, which does no harm because the tokens are split at white space.
    // The newline fgets keeps separates the last move of a line from the first of the next.
    if (line[0] != '[') {
      movetext += line;
    } else if (!movetext.empty()) {  // the first tag of the next game
      endGame();
    }
  }
  // No tag follows the last game, so it has to be ended here.
  if (!movetext.empty()) endGame();
  // A nonzero status means that xz failed, and the games read might be incomplete.
  EXPECT_EQ(pclose(games), 0);
  EXPECT_EQ(gameCount, 8889);
  EXPECT_TRUE(unchecked.empty()) << unchecked.size() << " positions of the book are met in no game";
}

// scripts/make-data, run on the sources with the programs of this build, makes
// the shipped files again byte for byte.
TEST_F(ShippedDataTest, ShippedFilesEqualAFreshRegeneration) {
  // The script writes into the test's own directory, so the shipped files are left alone. Its
  // messages go to a text file that is shown if it fails.
  const std::string command = "'" PROJECT_SOURCE_DIR "/scripts/make-data' '" VELMORA_BUILD_DIR "' --no-build --out '" +
                              dir + "' > '" + dir + "/make-data.txt' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << ReadFile(dir + "/make-data.txt");
  for (const char* name : {"eco.velmora", "pbook.velmora", "sbook.velmora", "COPYING-eco.txt"}) {
    SCOPED_TRACE(name);
    const std::string shipped = ReadFile(DataDir + name);
    // Two empty strings would compare equal below, so an empty file has to be caught first.
    EXPECT_FALSE(shipped.empty());
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing both files in full.
    EXPECT_TRUE(shipped == ReadFile(Path(name))) << "data/ differs from what scripts/make-data makes now: run it";
  }
}

}  // namespace
