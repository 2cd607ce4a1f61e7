// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <random>
#include <utility>

#include "book/book_move.h"
#include "book/find_book_line.h"
#include "book/primary_book.h"
#include "book/primary_key.h"
#include "book_fixture.h"
#include "frontend/fatal_exit.h"

namespace {

// Checks the text book, in which each line is a position key, a blank and move tokens, sorted so
// that FindBookLine can bisect. The tests build books in memory from real lines and random
// fillers, open them through the fixture, and follow a look-up from PrimaryKey through the line
// search to weighted candidates and the move BookMove draws. The first line of a book is never
// matched, which is why SortedBook puts a header there. Books and Settings are shared, so loops
// that open several books close each one before the next.
constexpr const char* StartKey = "00rnbqkbnrpppppppp32PPPPPPPPRNBQKBNR ";
constexpr const char* FirstLine = "# primary book\n";

// Sorted lines of random keys (which never begin like a real position key)
// with moves up to the longest line allowed, 99 characters with the newline.
std::vector<std::string> FillerLines(int count, unsigned seed) {
  // The fixed seed gives the same fillers on each run, so a failure can be repeated.
  std::mt19937 random(seed);
  const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  std::vector<std::string> lines;
  for (int i = 0; i < count; i++) {
    // The real keys in these tests begin with 0 or 1, so fillers sort after them.
    std::string line = "2";
    const int keyLength = 10 + static_cast<int>(random() % 55);
    for (int c = 0; c < keyLength; c++) line += letters[random() % letters.size()];
    line += ' ';
    // The longest key takes 1 + 64 + 1 = 66 characters, and one move of five makes 71, which fits
    // even the smallest length, 72.
    const int length = 72 + static_cast<int>(random() % 27);  // room for at least one move
    while (static_cast<int>(line.size()) + 5 <= length) line += "e2e4 ";
    // The loop leaves a blank after the last move, and the newline takes its place.
    line.back() = '\n';
    lines.push_back(line);
  }
  return lines;
}

// A book: the header, then the lines and fillers sorted as signed characters.
std::string SortedBook(std::vector<std::string> lines, int fillers) {
  for (std::string& filler : FillerLines(fillers, 7)) lines.push_back(filler);
  // The lines here are plain ASCII, for which signed and unsigned comparison give the same order.
  // The header's '#' sorts before the digits, so the book stays sorted with the header in front.
  std::sort(lines.begin(), lines.end());
  std::string book = FirstLine;
  for (const std::string& line : lines) book += line;
  return book;
}

class PrimaryBookTest : public BookTest {
 protected:
  // The primary candidates of the current position as (move text, weight).
  std::vector<std::pair<std::string, int>> Candidates() {
    std::vector<Move> moves = LegalMoves();
    BookCandidates found;
    LookUpPrimaryBook(moves.data(), static_cast<int>(moves.size()), found);
    std::vector<std::pair<std::string, int>> result;
    for (int i = 0; i < found.count; i++) result.emplace_back(Text(moves[found.index[i]]), found.weight[i]);
    return result;
  }

  int ChooseBookMove() {
    std::vector<Move> moves = LegalMoves();
    // The result is an index into the list of legal moves, or -1 when no book move is found.
    const int index = BookMove(moves.data(), static_cast<int>(moves.size()));
    return index;
  }
};

TEST_F(PrimaryBookTest, KeysOfPositions) {
  // The first character is the side to move, and the second is a hex digit with a bit for each
  // lost castling: 0 for none, F for all four. With Black to move the board is flipped and the
  // colours swapped, so r3k3 at the top comes out as R3K3 at the bottom. In the last case the
  // board is also mirrored left to right, which takes the king from a1 to h1.
  struct Case {
    const char* fen;
    const char* key;
  } cases[] = {
      {"rnbqkbnr/pppppppp/////PPPPPPPP/RNBQKBNR/w", "00rnbqkbnrpppppppp32PPPPPPPPRNBQKBNR "},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "00rnbqkbnrpppppppp32PPPPPPPPRNBQKBNR "},
      {"4k3/8/8/8/8/8/8/4K3 w", "0F4k55K3 "},
      {"4k3/8/8/8/8/8/8/4K3 b", "1F4k55K3 "},
      {"r3k3/8/8/8/8/8/8/4K2R b", "164k2r48R3K3 "},
      {"7k/8/8/8/8/8/8/K7 w", "0Fk62K"},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(SetPosition(c.fen), 0);
    char key[PRIMARY_KEY_SIZE];
    PrimaryKey(key);
    std::string expected = c.key;
    // The last case is written without the closing blank that PrimaryKey puts after each key.
    if (expected.back() != ' ') expected += ' ';
    EXPECT_EQ(key, expected) << c.fen;
  }
}

TEST_F(PrimaryBookTest, KeyAfterMovesKeepsLostCastlings) {
  Play("e4 e5 Ke2");
  char key[PRIMARY_KEY_SIZE];
  PrimaryKey(key);
  // The digit 3 stands for White's two castlings, lost by Ke2. Black is to move, so White's king
  // on e2 appears as a small k on the seventh rank.
  EXPECT_EQ(std::string(key), "13rnbq1bnrppppkppp12p7P11PPPP1PPPRNBQKBNR ");
}

// Every line but the first is found, in small books (scan only) and large ones
// (bisection first), with lines of up to 99 characters; absent keys are not.
TEST_F(PrimaryBookTest, FindsEveryLineButTheFirst) {
  for (int fillers : {3, 40, 2000}) {
    SCOPED_TRACE(fillers);
    const std::string book = SortedBook({}, fillers);
    OpenPrimaryBook(book);
    std::vector<std::string> lines;
    // Splits the book into lines that keep their newline, as FindBookLine returns them. The inner
    // assignment sets end, from which the next round starts.
    for (size_t start = 0, end; start < book.size(); start = end + 1) lines.push_back(book.substr(start, (end = book.find('\n', start)) - start + 1));
    char line[BOOK_LINE_SIZE];
    for (size_t i = 1; i < lines.size(); i++) {
      // The key includes its blank, so it cannot match a longer key that merely begins the same
      // way.
      const std::string key = lines[i].substr(0, lines[i].find(' ') + 1);
      ASSERT_EQ(FindBookLine(Books.PrimaryBook, 0, Books.PrimaryBookSize, key.c_str(), line), 0) << key;
      EXPECT_EQ(std::string(line), lines[i]);
      // Filler keys hold no 0, so this key is absent, yet it sorts right behind the real one and
      // the search has to end among existing lines.
      const std::string absent = key.substr(0, key.size() - 1) + "0" + key.substr(key.size() - 1);  // "0" before the blank
      EXPECT_EQ(FindBookLine(Books.PrimaryBook, 0, Books.PrimaryBookSize, absent.c_str(), line), -1) << absent;
    }
    fclose(Books.PrimaryBook);
    // Leaves no closed stream behind in the shared state.
    Books.PrimaryBook = nullptr;
  }
}

TEST_F(PrimaryBookTest, FirstLineIsNeverMatched) {
  for (int fillers : {0, 2000}) {
    // Cutting off the header makes the start position's own line the first one, so the look-up
    // must miss it although the key is there.
    SCOPED_TRACE(fillers);
    // The start position's line placed first, before the sorted rest.
    std::string book = std::string(StartKey) + "e2e4\n" + SortedBook({}, fillers).substr(strlen(FirstLine));
    OpenPrimaryBook(book);
    EXPECT_EQ(ChooseBookMove(), -1);
    fclose(Books.PrimaryBook);
    Books.PrimaryBook = nullptr;
  }
}

TEST_F(PrimaryBookTest, TokensAndEmphasis) {
  // A legal token weighs 100 plus 100 for each exclamation mark, so e2e4!!! gives 400.
  struct Case {
    const char* moves;
    std::vector<std::pair<std::string, int>> expected;
  } cases[] = {
      {"e2e4! d2d4 g1f3", {{"Pe2-e4", 200}, {"Pd2-d4", 100}, {"Ng1-f3", 100}}},
      {"e2e4!!! b1c3!", {{"Pe2-e4", 400}, {"Nb1-c3", 200}}},
      // Illegal tokens count for nothing, and so do their marks.
      {"e2e5! x9x9!! e2e4 O-O! e7e8q!", {{"Pe2-e4", 100}}},
      {"e2e4  d2d4", {{"Pe2-e4", 100}, {"Pd2-d4", 100}}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moves);
    OpenPrimaryBook(SortedBook({std::string(StartKey) + c.moves + "\n"}, 2000));
    EXPECT_EQ(Candidates(), c.expected);
    fclose(Books.PrimaryBook);
    Books.PrimaryBook = nullptr;
  }
}

TEST_F(PrimaryBookTest, CastlingAndPromotionTokens) {
  ASSERT_EQ(SetPosition("r3k2r/1P6/8/8/8/8/8/R3K2R w"), 0);
  char key[PRIMARY_KEY_SIZE];
  PrimaryKey(key);
  // PrimaryKey already ends in a blank, so the moves follow directly. The tokens mix O-O with the
  // king's move e1c1, and small with capital promotion letters.
  OpenPrimaryBook(SortedBook({std::string(key) + "O-O e1c1 b7b8n b7a8Q!\n"}, 50));
  const std::vector<std::pair<std::string, int>> expected = {{"O-O", 100}, {"O-O-O", 100}, {"Pb7-b8N", 100}, {"Pb7xa8Q", 200}};
  EXPECT_EQ(Candidates(), expected);
}

TEST_F(PrimaryBookTest, ChoiceFollowsTheWeights) {
  OpenPrimaryBook(SortedBook({std::string(StartKey) + "e2e4! d2d4 g1f3\n"}, 500));
  std::vector<Move> moves = LegalMoves();
  // BookMove draws with rand, so a fixed seed makes the count repeatable.
  srand(12345);
  int e4 = 0, other = 0;
  constexpr int Draws = 4000;
  for (int i = 0; i < Draws; i++) {
    const int index = BookMove(moves.data(), static_cast<int>(moves.size()));
    ASSERT_GE(index, 0);
    const std::string text = Text(moves[index]);
    if (text == "Pe2-e4")
      e4++;
    else
      EXPECT_TRUE(text == "Pd2-d4" || text == "Ng1-f3") << text;
    other += text != "Pe2-e4";
  }
  // The marked move holds 200 of the total weight of 400, hence 0.5. Over 4000 draws the standard
  // deviation is about 0.008, so the tolerance is five times that.
  EXPECT_NEAR(static_cast<double>(e4) / Draws, 0.5, 0.04);
  EXPECT_EQ(e4 + other, Draws);
}

// A line without a legal move sends the look-up to the secondary book.
TEST_F(PrimaryBookTest, NoLegalMoveFallsBackToTheSecondaryBook) {
  for (const char* moves : {"", "e2e5 a1a1!"}) {
    SCOPED_TRACE(moves);
    OpenPrimaryBook(SortedBook({std::string(StartKey) + moves + "\n"}, 100));
    // Only the secondary book offers g1f3, so the chosen move shows which book answered.
    OpenSecondaryBook(EncodeRecords({{Current().HashKey, CodeOf("g1f3")}}));
    std::vector<Move> list = LegalMoves();
    Settings.showThinking = true;
    Settings.xboardMode = Protocol::Console;
    int index = -1;
    const std::string out = CapturedOutput([&] { index = BookMove(list.data(), static_cast<int>(list.size())); });
    ASSERT_GE(index, 0);
    EXPECT_EQ(Text(list[index]), "Ng1-f3");
    EXPECT_EQ(out, "Book moves 2 Ng1-f3  \n");
    FrontEnd.Reset();
  }
}

TEST_F(PrimaryBookTest, ReportLines) {
  struct Case {
    int showThinking;
    Protocol xboardMode;
    const char* output;
    const char* log;
  } cases[] = {
      {0, Protocol::Console, "", ""},
      {1, Protocol::Console, "Book moves 1 Pe2-e4  Pd2-d4  \n",
       "Book moves 1 Pe2-e4  Pd2-d4  \n  selected move Pd2-d4  \n"},
      {1, Protocol::XboardByOption, "   0      0       0      0  book1 Pe2-e4  Pd2-d4  \n",
       "   0  book1 Pe2-e4  Pd2-d4  \n  selected move Pd2-d4  \n"},
  };
  for (const Case& c : cases) {
    OpenPrimaryBook(SortedBook({std::string(StartKey) + "e2e4 d2d4!!!!!!!!!!!!!!!!!!!!\n"}, 10));
    Settings.showThinking = c.showThinking;
    Settings.xboardMode = c.xboardMode;
    Settings.logFile = tmpfile();
    std::vector<Move> list = LegalMoves();
    unsigned seed = 1;  // a seed that draws d2d4 (2100 of the 2200)
    // Repeats the draw BookMove will make: values up to 100 may fall to e2e4, so the loop moves on
    // to a seed whose first number lies above that.
    for (srand(seed); rand() % 2200 <= 100; srand(++seed)) {
    }
    // The check used up the first number, so the seed is set again for BookMove to get the same
    // one.
    srand(seed);
    int index = -1;
    const std::string out = CapturedOutput([&] { index = BookMove(list.data(), static_cast<int>(list.size())); });
    ASSERT_EQ(Text(list[index]), "Pd2-d4");
    EXPECT_EQ(out, c.output);
    // The stream was last written to, and C requires a reposition before it is read.
    rewind(Settings.logFile);
    char log[256] = "";
    // Reading one byte less than the array keeps the terminating zero.
    fread(log, 1, sizeof log - 1, Settings.logFile);
    EXPECT_EQ(std::string(log), c.log);
    FrontEnd.Reset();
  }
}

// The look-up reports the corrupt book; the front end ends the program with it.
TEST_F(PrimaryBookTest, CorruptBookEndsTheProgram) {
  const std::string key(PRIMARY_KEY_LENGTH, 'a');
  // The line runs four characters past PRIMARY_KEY_LENGTH before its first blank, which
  // FindBookLine reports by throwing FatalError.
  OpenPrimaryBook(std::string(FirstLine) + key + "aaaa e2e4\n");
  char line[BOOK_LINE_SIZE];
  const auto lookUp = [&] {
    try {
      FindBookLine(Books.PrimaryBook, 0, Books.PrimaryBookSize, key.c_str(), line);
    } catch (const FatalError& fatal) {
      ExitOnFatalError(fatal);
    }
  };
  // The exit happens in a child process, so the test program itself goes on.
  EXPECT_EXIT(lookUp(), ::testing::ExitedWithCode(2), "Velmora error: Opening book corrupted.");
}

// Whatever the file holds, the look-up stays inside its buffers.
TEST_F(PrimaryBookTest, GarbageFilesAreSafe) {
  std::mt19937 random(99);
  std::string noNewlines(20000, 'x'), binary, longLines;
  for (int i = 0; i < 20000; i++) binary += static_cast<char>(random());
  // These lines run to more than 300 characters, against the 99 a book line may have.
  for (int i = 0; i < 50; i++) longLines += std::string(StartKey) + std::string(300 + i, 'e') + "\n";
  for (const std::string& bytes : {noNewlines, binary, longLines, std::string("\n"), std::string()}) {
    OpenPrimaryBook(bytes);
    std::vector<Move> list = LegalMoves();
    BookCandidates found;
    LookUpPrimaryBook(list.data(), static_cast<int>(list.size()), found);
    EXPECT_LE(found.count, MAX_BOOK_CANDIDATES);
    fclose(Books.PrimaryBook);
    Books.PrimaryBook = nullptr;
  }
}

TEST_F(PrimaryBookTest, CandidatesBeyondEightyAreDropped) {
  std::string line = StartKey;
  for (int i = 0; i < 100; i++) line += "g1f3! ";
  std::vector<Move> list = LegalMoves();
  BookCandidates found;
  // Parses the line directly, since 100 tokens of six characters would not fit in a line of a book
  // file. Repeated moves are not merged: each token takes a place of its own.
  PrimaryCandidates(line.c_str(), list.data(), static_cast<int>(list.size()), found);
  EXPECT_EQ(found.count, MAX_BOOK_CANDIDATES);
  // The last place kept still has its mark counted.
  EXPECT_EQ(found.weight[MAX_BOOK_CANDIDATES - 1], 200);
}

}  // namespace
