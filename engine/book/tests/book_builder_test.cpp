// SPDX-License-Identifier: GPL-3.0-or-later
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <random>

#include "book/book_writer.h"
#include "book/builder_progress.h"
#include "book/builder_state.h"
#include "book/raw_book.h"
#include "book_fixture.h"
#include "small_disk.h"
#include "program_under_test.h"

namespace {

// Tests compare this text with the builder's output byte for byte when -h is given, so spacing and
// line ends count. For a bad option they look for it inside the output, since another line may
// come before it.
constexpr const char* UsageText =
    "Usage:   velmora bcreate <buffer size in cells>\n"
    "Options: -b <buffer size in cells>     one cell is 12 bytes\n"
    "         -p <maxply>\n"
    "         -c <max length of comment>\n"
    "         -v <min value of move to add>\n"
    "         -g <min value percentage of best move to add others>\n"
    "         -w <winning move value>\n"
    "         -d <drawing move value>\n"
    "         -l <losing move value>\n"
    "         -u <unknown result move value>\n";

// Printed at the start of stage 1. A run over empty input is checked against this header plus its
// closing lines as one exact string, so nothing may be printed in between.
constexpr const char* StageOneHeader =
    "creating opening book\n-----------------------------\n   games positions buffer%\n-----------------------------\n";

// The result appears twice, as the tag and as the closing token after the moves. A blank line ends
// the tags and another ends the game, so games can simply be joined. Game("1-0", "1. e4") gives
// three tag lines, a blank line, "1. e4 1-0" and a blank line.
std::string Game(const char* result, const std::string& moves) {
  return std::string("[Event \"test\"]\n[Round \"3\"]\n[Result \"") + result + "\"]\n\n" + moves + " " + result + "\n\n";
}

// Repeating a game raises the value of its moves, which is how the tests reach or miss a
// threshold. With the default values a win adds 5, a draw 2 and a loss 1, seen from the side that
// moves.
std::string Repeat(const std::string& text, int times) {
  std::string all;
  for (int i = 0; i < times; i++) all += text;
  return all;
}

// What a run printed, standard output and standard error together, and how it ended. The status is
// the exit code, or -1 when the shell started by std::system did not exit normally.
struct BuilderOutput {
  std::string output;
  int status;
};

// The line of a file that could not be made or written: "<failure> (<the
// system's reason>)". Only the Linux reason is given: Wine's differ.
testing::AssertionResult SaysFailure(const std::string& output, const std::string& failure, const char* reason) {
  // On Windows the searched text stops after the opening bracket, so any reason is accepted there.
  // Elsewhere the bracket, the reason and the line end must match too.
  const std::string line = failure + " (" + (program_under_test::windows() ? "" : std::string(reason) + ")\n");
  if (output.find(line) != std::string::npos) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "no line \"" << line << "\" in\n" << output;
}

// The ending of a failed run that found a book from before. Without such a book the line is just
// "opening book not created", so a test that expects this text must put sbook.velmora in place
// first.
constexpr const char* OldBookKept = "opening book not created, sbook.velmora is kept unchanged\n";

// The builder runs as a child process and is judged by its output, its exit status and the files
// it leaves. The expected records come from the engine code linked into the test, which works on
// its own board, so both must agree on position keys and move codes.
class BookBuilderTest : public BookTest {
 protected:
  // Runs the builder program (a program under test: velmora or velmoraf) with a
  // file of games as its standard input. The games and the output stay in the
  // scratch directory; the builder works in `where` (the scratch directory by default).
  BuilderOutput Build(const std::string& options, const std::string& games, const std::string& program = "velmora",
                      const std::string& where = "") {
    // Written to the scratch directory even when the builder works elsewhere, so that a full or
    // read-only `where` affects the builder's own files and not the test's input or captured
    // output.
    WriteFile("games.pgn", games);
    std::string command = "cd '" + (where.empty() ? dir : where) + "' &&";
    // The command may consist of several words. Quoting each one separately keeps a path with
    // spaces together while leaving the words apart.
    for (const std::string& word : program_under_test::command(program_under_test::require(program)))
      command += " '" + word + "'";
    // The options stay unquoted so that the shell splits them into separate arguments. Standard
    // output is redirected before 2>&1, which sends both streams to the same file.
    command += " bcreate " + options + " < '" + Path("games.pgn") + "' > '" + Path("output.txt") + "' 2>&1";
    const int status = std::system(command.c_str());
    std::string output = ReadFile(Path("output.txt"));
    // The version line is cut off so that tests can compare complete output. The two programs
    // print different lines, and if the expected one is not at the start the output is left as it
    // is.
    const std::string version = program == "velmora" ? "Velmora Q12\n" : "tellics set 1 Velmora Q12c\n";
    if (output.compare(0, version.size(), version) == 0) output.erase(0, version.size());
    return {output, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
  }

  // A missing book reads as an empty string and so gives no records, which lets tests compare with
  // an empty list when no book should be written. Fewer than 6 bytes left at the end are ignored.
  std::vector<SecondaryRecord> BookRecords() const {
    const std::string bytes = ReadFile(Path("sbook.velmora"));
    std::vector<SecondaryRecord> records;
    for (size_t i = 0; i + 6 <= bytes.size(); i += 6) {
      // The step through unsigned char prevents sign extension where char is signed: a byte 0xf0
      // must become 0x000000f0, not 0xfffffff0, or it would overwrite the higher bytes of the key.
      auto byte = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + k])); };
      records.push_back({byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24, static_cast<uint16_t>(byte(4) | byte(5) << 8)});
    }
    return records;
  }

  // The record of a move after the given moves from the start position.
  static SecondaryRecord RecordOf(const std::string& movesBefore, const char* move) {
    // The board is shared by the whole process, so it is set up afresh for each call. The key is
    // that of the position before the move, and the move's code is looked up in that same
    // position. The board stays there afterwards.
    SetPosition(StartFen);
    Play(movesBefore);
    return {Current().HashKey, CodeOf(move)};
  }
};


// Three wins give each white move 3 * 5 = 15, exactly the default minimum value, so the limit
// itself is enough. The count of 12 positions is 4 plies in each of 3 games, including the moves
// that are not written.
TEST_F(BookBuilderTest, ThreeWonGamesMeetTheMinimumValue) {
  const BuilderOutput run = Build("", Repeat(Game("1-0", "1. e4 e5 2. Nf3 Nc6"), 3));
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.output.find("end of file, parsed 12 positions in 3 games\n"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("writing book  done\n"), std::string::npos) << run.output;
  std::vector<SecondaryRecord> expected = {RecordOf("", "e2e4"), RecordOf("e4 e5", "g1f3")};
  // The book is ordered by position key, which has nothing to do with the order of play, so the
  // expected records must be sorted before they are compared.
  std::sort(expected.begin(), expected.end(), [](auto& a, auto& b) { return a.key < b.key; });
  EXPECT_EQ(BookRecords(), expected);  // black's moves have 3 each: too little
}

// In the first case e4 has 12 * 5 = 60, so 80 percent is 48. d4 has 9 * 5 + 2 + 1 = 48 and is
// kept, c4 has 45 + 2 = 47 and is dropped. In the second, e4 has 500 and the limit is 350: d4 has
// 70 * 5 = 350, c4 has 69 * 5 + 2 * 2 = 349. Both cases miss the limit by one.
TEST_F(BookBuilderTest, ThresholdsOfTheBestMove) {
  struct Case {
    const char* name;
    std::string games;
    std::vector<const char*> written;  // moves of the start position, best first
  } cases[] = {
      {"best 60: every move of 48 or more",
       Repeat(Game("1-0", "1. e4"), 12) + Repeat(Game("1-0", "1. d4"), 9) + Game("1/2-1/2", "1. d4") + Game("0-1", "1. d4") +
           Repeat(Game("1-0", "1. c4"), 9) + Game("1/2-1/2", "1. c4"),
       {"e2e4", "d2d4"}},
      {"best 500: 70 percent, 350",
       Repeat(Game("1-0", "1. e4"), 100) + Repeat(Game("1-0", "1. d4"), 70) + Repeat(Game("1-0", "1. c4"), 69) +
           Repeat(Game("1/2-1/2", "1. c4"), 2),
       {"e2e4", "d2d4"}},
      {"best 12: below the minimum value", Repeat(Game("1-0", "1. e4"), 2) + Game("1/2-1/2", "1. e4"), {}},
      {"unknown results count 1", Repeat(Game("*", "1. e4"), 15), {"e2e4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A raw book from the previous case would make the builder skip stage 1 and not read the new
    // games, and an old book would survive a run that writes nothing.
    std::filesystem::remove(Path("rbook.velmora"));
    std::filesystem::remove(Path("sbook.velmora"));
    const BuilderOutput run = Build("", c.games);
    EXPECT_EQ(run.status, c.written.empty() ? 1 : 0) << run.output;
    std::vector<SecondaryRecord> expected;
    // These records share the key of the start position, so their order here checks the order of
    // moves within a key: the highest value comes first.
    for (const char* move : c.written) expected.push_back(RecordOf("", move));
    EXPECT_EQ(BookRecords(), expected);
  }
}

// The expected thresholds show the percentage falling as the best value grows. With 80 percent, a
// best value of 100 needs 80, 101 needs 70 (70 percent, rounded down), and 5000 needs 3050 (61
// percent). The minimum value takes over when the percentage gives less, as for 12. The last row
// multiplies in 64 bits, since UINT32_MAX * 28 would wrap in 32.
TEST_F(BookBuilderTest, MoveThresholds) {
  struct Case {
    uint32_t best;
    long minPercent, minValue;
    uint32_t threshold;
  } cases[] = {
      {60, 80, 15, 48},     {500, 80, 15, 350},   {12, 80, 15, 15},       {100, 80, 15, 80},
      {101, 80, 15, 70},    {5000, 80, 15, 3050}, {5000, 100, 15, 4050},  {20, 100, 0, 20},
      {0, 80, 0, 0},        {UINT32_MAX, 80, 15, static_cast<uint32_t>(UINT32_MAX * 28ull / 100)},
  };
  for (const Case& c : cases) {
    Builder.settings.minPercent = c.minPercent;
    Builder.settings.minValue = c.minValue;
    EXPECT_EQ(MoveThreshold(c.best), c.threshold) << c.best << " " << c.minPercent;
  }
  // Builder is shared by the tests of this process, so the changed settings are cleared. The loop
  // uses EXPECT, which does not leave the test on a failure, so this line is still reached.
  Builder.Reset();
}

// With default values e4 has 2 + 2 + 5 = 9 and e5 has 2 + 2 + 1 = 5, both below 15. A move worth 0
// is not counted as a position: -d 0 leaves the 2 plies of the won game, and -l 0 drops only
// Black's move there, so 5 of 6 remain. With -v 9 -w 10 -l 0, e4 has 14 and is written, e5 has 4
// and is not. The last row gives numbers in hexadecimal and octal: 0120 is 80, whereas 120 would
// be out of range.
TEST_F(BookBuilderTest, OptionsChangeTheValues) {
  const std::string games = Repeat(Game("1/2-1/2", "1. e4 e5"), 2) + Game("1-0", "1. e4 e5");
  struct Case {
    const char* options;
    const char* parsed;
    size_t records;
  } cases[] = {
      {"", "parsed 6 positions in 3 games", 0},
      {"-d 0", "parsed 2 positions in 3 games", 0},
      {"-v 0 -d0", "parsed 2 positions in 3 games", 2},
      {"-v 9 -w 10 -l 0", "parsed 5 positions in 3 games", 1},
      {"-b 0x400 -g 0120 -p2 -c 0x10 -u 10", "parsed 6 positions in 3 games", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    std::filesystem::remove(Path("rbook.velmora"));
    std::filesystem::remove(Path("sbook.velmora"));
    const BuilderOutput run = Build(c.options, games);
    EXPECT_EQ(run.status, c.records == 0 ? 1 : 0);
    EXPECT_NE(run.output.find(c.parsed), std::string::npos) << run.output;
    EXPECT_EQ(BookRecords().size(), c.records);
  }
}

// A bad option is a usage error, with a failure status; -h asks for the usage.
TEST_F(BookBuilderTest, BadOptionsPrintTheUsage) {
  // Many of these values lie just outside the accepted range, such as -g 101, -w 0 and -b 999.
  // Others lack a number, are no number, or are too large. The last one shows that -h still asks
  // for the usage after a valid option.
  for (const char* options : {"-g 40", "-g 101", "-w 0", "-w 11", "-d 11", "-l -1", "-u 11", "-b 999", "-p 1", "-c 1",
                              "-v -1", "-x 5", "-b", "-b abc", "-b 99999999999", "-h", "-d 0 -h"}) {
    SCOPED_TRACE(options);
    const bool asked = std::string(options).find("-h") != std::string::npos;
    const BuilderOutput run = Build(options, Game("1-0", "1. e4"));
    EXPECT_EQ(run.status, asked ? 0 : 1);
    EXPECT_NE(run.output.find(UsageText), std::string::npos) << run.output;
    if (asked) {
      EXPECT_EQ(run.output, UsageText);  // no "illegal option" line
    }
    // The options are judged before any game is read, so a rejected command line must not leave a
    // raw book that the next run would reuse.
    EXPECT_FALSE(std::filesystem::exists(Path("rbook.velmora")));
  }
}

// A word that is not an option ends the options; it is named as ignored, the
// words after it too (options included), and the games are read.
TEST_F(BookBuilderTest, PlainWordsEndTheOptions) {
  // e4 is worth 2 * 2 + 3 * 5 = 19, and still 15 when -d 0 removes the draws, so a book is written
  // in every case. The parsed count shows whether -d 0 was applied: 5 games of 2 plies give 10,
  // the 3 won games alone give 6.
  const std::string games = Repeat(Game("1/2-1/2", "1. e4 e5"), 2) + Repeat(Game("1-0", "1. e4 e5"), 3);
  struct Case {
    const char* arguments;
    const char* parsed;
    const char* ignored;
  } cases[] = {
      {"100000", "parsed 10 positions in 5 games", "bcreate: ignoring 100000 (not an option)\n"},
      {"-d 0 extra", "parsed 6 positions in 5 games", "bcreate: ignoring extra (not an option)\n"},
      {"extra -d 0", "parsed 10 positions in 5 games",
       "bcreate: ignoring extra (not an option)\nbcreate: ignoring -d (not an option)\n"
       "bcreate: ignoring 0 (not an option)\n"},
      {"- -g 40", "parsed 10 positions in 5 games", "bcreate: ignoring - (not an option)\n"},
      {"-d0 -- -g 40", "parsed 6 positions in 5 games", "bcreate: ignoring -g (not an option)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    std::filesystem::remove(Path("rbook.velmora"));
    std::filesystem::remove(Path("sbook.velmora"));
    const BuilderOutput run = Build(c.arguments, games);
    EXPECT_EQ(run.status, 0);
    // -g 40 would be a usage error if it were read as an option, so the absence of the usage shows
    // that the words after "-" and "--" were left alone.
    EXPECT_EQ(run.output.find("Usage:"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(c.ignored), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(c.parsed), std::string::npos) << run.output;
    EXPECT_TRUE(std::filesystem::exists(Path("sbook.velmora")));
  }
}

// The second build's builder: one optional buffer size, no options, fixed values
// and its own threshold.
TEST_F(BookBuilderTest, SecondBuildTakesOnlyABufferSize) {
  // The whole output is compared with this text, including its double space, so an additional
  // message before or after it would fail the test.
  const char* usage = "Usage: bcreate <buffer size in cells> One cell is  12 bytes\n";
  for (const char* arguments : {"999", "abc", "0", "-h"}) {
    SCOPED_TRACE(arguments);
    const BuilderOutput run = Build(arguments, Game("1-0", "1. e4"), "velmoraf");
    EXPECT_EQ(run.output, usage);
    EXPECT_EQ(run.status, std::string(arguments) == "-h" ? 0 : 1);
    EXPECT_FALSE(std::filesystem::exists(Path("rbook.velmora")));
  }
  // Options are no words it knows: with more than one argument the default buffer is used.
  const BuilderOutput run = Build("-b 1000", Repeat(Game("1-0", "1. e4"), 3), "velmoraf");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("end of file, parsed 3 positions in 3 games\n"), std::string::npos) << run.output;
}

TEST_F(BookBuilderTest, SecondBuildHasItsOwnThreshold) {
  // Best value 12 (two wins and a draw): below velmora's minimum of 15, but the
  // second build keeps any move worth 10 or more.
  const std::string games = Repeat(Game("1-0", "1. e4"), 2) + Game("1/2-1/2", "1. e4");
  BuilderOutput run = Build("", games, "velmoraf");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(BookRecords(), std::vector<SecondaryRecord>{RecordOf("", "e2e4")});
  // Without this the next run would find the raw book of the other program and skip stage 1. The
  // book is removed so that the last check shows what the second run did.
  std::filesystem::remove(Path("rbook.velmora"));
  std::filesystem::remove(Path("sbook.velmora"));
  run = Build("", games);
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_FALSE(std::filesystem::exists(Path("sbook.velmora")));
}

// A run that reads no game leaves no raw book behind, so the next run reads
// its games and writes a book; the raw book it leaves is reused after that.
TEST_F(BookBuilderTest, RunAfterARunWithoutGamesReadsItsGames) {
  // A record with a made-up key is enough: the old book is compared as bytes and is not looked up.
  const std::string old = EncodeRecords({{0x12345678, 0x1535}});
  WriteFile("sbook.velmora", old);
  BuilderOutput run = Build("", "");
  EXPECT_EQ(run.status, 1);
  // Compared in full to show that a run without games prints no flush messages and goes straight
  // from the end of input to the failure line.
  EXPECT_EQ(run.output, std::string(StageOneHeader) + "end of file, parsed 0 positions in 0 games\n" + OldBookKept);
  EXPECT_FALSE(std::filesystem::exists(Path("rbook.velmora")));
  // Stage 1 builds the raw book under this name. It must go as well, not only stay without its
  // final name.
  EXPECT_FALSE(std::filesystem::exists(Path("rbook.velmora.part")));
  EXPECT_EQ(ReadFile(Path("sbook.velmora")), old);

  run = Build("", Repeat(Game("1-0", "1. e4"), 5));
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("end of file, parsed 5 positions in 5 games\n"), std::string::npos) << run.output;
  EXPECT_EQ(BookRecords(), std::vector<SecondaryRecord>{RecordOf("", "e2e4")});

  // The raw book left behind is reused: the games are not read again.
  run = Build("", "");
  EXPECT_EQ(run.status, 0);
  // The input is empty this time, so the book can come only from the raw book. The exact text also
  // shows that a single cell produces no progress marks.
  EXPECT_EQ(run.output, "rbook.velmora exists, skipping stage 1\nwriting book  done\n");
  EXPECT_EQ(BookRecords(), std::vector<SecondaryRecord>{RecordOf("", "e2e4")});
}

// Runs that come to no record say so, fail, and keep the book of an earlier
// run as it was; a raw book is left only when it holds cells.
TEST_F(BookBuilderTest, RunsWithoutARecordKeepTheOldBook) {
  // `says` is joined with OldBookKept when searched for, so it must be what is printed directly
  // before that line. In the second case 1. e5 is illegal, which ends the game at once: the game
  // is counted, its moves are not. Two wins in the third give 10, below the minimum of 15, yet the
  // cells exist and the raw book stays. The last case would write e4 if its games were read, so
  // failing shows that even an empty raw book skips stage 1.
  struct Case {
    const char* name;
    const char* rawBook;  // nullptr: none before the run
    std::string games;
    std::string says;
    bool rawBookAfter;
  } cases[] = {
      {"no games", nullptr, "", "end of file, parsed 0 positions in 0 games\n", false},
      {"a game without a legal move", nullptr, Game("1-0", "1. e5 Ke2 Qxh7 O-O-O"),
       "end of file, parsed 0 positions in 1 games\n", false},
      {"moves below the minimum value", nullptr, Repeat(Game("1-0", "1. e4"), 2),
       "writing book  no move has the value to be written\n", true},
      {"an empty raw book of an earlier run", "", Repeat(Game("1-0", "1. e4"), 5),
       "rbook.velmora exists, skipping stage 1\nwriting book  no move has the value to be written\n"
       "rbook.velmora is from an earlier run: remove it to read the games again\n",
       true},
  };
  const std::string old = EncodeRecords({{0x12345678, 0x1535}, {0x9abcdef0, 0x0c14}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(Path("rbook.velmora"));
    // The pointer is tested, not the text: "" creates an empty raw book, while nullptr creates
    // none.
    if (c.rawBook) WriteFile("rbook.velmora", c.rawBook);
    WriteFile("sbook.velmora", old);
    const BuilderOutput run = Build("", c.games);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find(c.says + OldBookKept), std::string::npos) << run.output;
    EXPECT_EQ(ReadFile(Path("sbook.velmora")), old);
    EXPECT_EQ(std::filesystem::exists(Path("rbook.velmora")), c.rawBookAfter);
    for (const char* temporary : {"rbook.velmora.part", "rbook.velmora.tmp", "sbook.velmora.tmp"})
      EXPECT_FALSE(std::filesystem::exists(Path(temporary))) << temporary;
  }
}

// Small buffers flush many times; the raw book comes out the same as with one flush.
TEST_F(BookBuilderTest, ManyFlushesMergeToTheSameRawBook) {
  const std::string games = ReadFile(TEST_DATA_DIR "/selfplay-sample.pgn");
  // 1000 cells is the smallest buffer the option accepts (999 is refused), which gives the most
  // flushes for the sample.
  BuilderOutput run = Build("-b 1000", games);
  ASSERT_EQ(run.status, 0) << run.output;
  ASSERT_NE(run.output.find(" in 150 games\n"), std::string::npos) << "the game sample is missing or truncated";
  // The flushes print their own lines, so a long output shows that the small buffer really was
  // emptied several times. Otherwise the comparison with the second run would prove nothing.
  EXPECT_GT(std::count(run.output.begin(), run.output.end(), '\n'), 20);
  EXPECT_NE(run.output.find("adding to file ............ done\n"), std::string::npos);
  const std::string rawSmall = ReadFile(Path("rbook.velmora")), bookSmall = ReadFile(Path("sbook.velmora"));
  // Removing the raw book makes the second run read the games again. The opening book may stay,
  // since a successful run replaces it.
  std::filesystem::remove(Path("rbook.velmora"));
  run = Build("", games);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(ReadFile(Path("rbook.velmora")), rawSmall);
  EXPECT_EQ(ReadFile(Path("sbook.velmora")), bookSmall);
  // Two empty books would also be equal, so the comparison above counts only if something was
  // written.
  EXPECT_GT(bookSmall.size(), 0u);

  // Cells sorted by key and move, each pair once.
  ASSERT_EQ(rawSmall.size() % BOOK_CELL_SIZE, 0u);
  // Starts at the second cell and compares it with the one before. Strictly rising key and move
  // rules out duplicates as well as wrong order: an equal pair fails too.
  for (size_t i = BOOK_CELL_SIZE; i < rawSmall.size(); i += BOOK_CELL_SIZE) {
    const BookCell a = DecodeCell(reinterpret_cast<const unsigned char*>(rawSmall.data() + i - BOOK_CELL_SIZE));
    const BookCell b = DecodeCell(reinterpret_cast<const unsigned char*>(rawSmall.data() + i));
    ASSERT_TRUE(a.key < b.key || (a.key == b.key && a.move < b.move)) << i;
  }
}

TEST_F(BookBuilderTest, HostileInputIsSafe) {
  // A fixed seed makes std::mt19937 give the same sequence on each run, so a failure can be
  // repeated.
  std::mt19937 random(11);
  std::string garbage;
  for (int i = 0; i < 200000; i++) garbage += static_cast<char>(random());
  std::string shuffle;
  // Both sides move a knight out on odd move numbers and back on even ones, so the moves remain
  // legal for any length. 6100 moves make 12,200 plies, and -p 100000 keeps the ply limit from
  // cutting the game short.
  for (int i = 1; i <= 6100; i++) shuffle += std::to_string(i) + (i % 2 ? ". Nf3 Nf6 " : ". Ng1 Ng8 ");
  struct Case {
    const char* name;
    std::string options, input;
    const char* parsed;  // nullptr: only check that the run ends well
  } cases[] = {
      {"garbage bytes", "", garbage, nullptr},
      {"garbage after a result tag", "", "[Result \"1-0\"]\n\n" + garbage, nullptr},
      {"endless comment", "", "[Result \"1-0\"]\n\n1. e4 {" + std::string(1000000, 'x'), "parsed 1 positions in 1 games"},
      {"100,000-character token", "", "[Result \"1-0\"]\n\n1. " + std::string(100000, 'e') + " e5\n",
       "parsed 0 positions in 1 games"},
      {"game without a result", "", "[Event \"x\"]\n\n1. e4 e5 *\n\n", "parsed 0 positions in 0 games"},
      {"illegal move ends the game", "", Game("1-0", "1. e4 e5 2. Ke3 Nc6"), "parsed 2 positions in 1 games"},
      {"CRLF lines", "", "[Result \"1-0\"]\r\n\r\n1. e4 e5 1-0\r\n", "parsed 2 positions in 1 games"},
      {"an R just before the result tag", "", "[Black \"XR\"]\n[Result \"1-0\"]\n\n1. e4 1-0\n",
       "parsed 1 positions in 1 games"},
      {"at most MaxPly + 1 plies", "-p 3", Game("1-0", "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6"), "parsed 4 positions in 1 games"},
      {"comments between moves", "", Game("1-0", "1. e4 {good} e5 2. {fine.} Nf3"), "parsed 2 positions in 1 games"},
      {"a game longer than the game record", "-p 100000", Game("1/2-1/2", shuffle), nullptr},
      {"a short comment limit", "-c 2", Game("1-0", "1. {abcdef. x} e4 e5"), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(Path("rbook.velmora"));
    std::filesystem::remove(Path("sbook.velmora"));
    const BuilderOutput run = Build(c.options, c.input);
    // A book is written, or the run says there is none.
    const bool written = std::filesystem::exists(Path("sbook.velmora"));
    // Whether a book results from random bytes is not fixed in advance, so the status is checked
    // against the file: 0 with a book, 1 without. This relies on both files having been removed
    // before the run.
    EXPECT_EQ(run.status, written ? 0 : 1) << run.output;
    if (!written) {
      EXPECT_NE(run.output.find("opening book not created\n"), std::string::npos) << run.output;
    }
    if (c.parsed) {
      EXPECT_NE(run.output.find(c.parsed), std::string::npos) << run.output;
    }
    EXPECT_EQ(run.output.find("ERROR"), std::string::npos) << run.output;
  }
}

// A raw book of one cell of value 20 for each key 1 to keys.
std::string RawBookOfKeys(uint32_t keys) {
  // The value 20 passes the default limits, as the minimum is 15 and 80 percent of 20 is 16, so a
  // key gives one record in the opening book. Counting the keys upwards keeps the cells in the
  // order a raw book needs.
  std::string raw;
  for (uint32_t key = 1; key <= keys; key++) {
    unsigned char bytes[BOOK_CELL_SIZE];
    EncodeCell(BookCell{key, 20, 0x1535}, bytes);
    // The length is passed explicitly because the cell contains zero bytes, at which a plain C
    // string would end.
    raw.append(reinterpret_cast<char*>(bytes), BOOK_CELL_SIZE);
  }
  return raw;
}

// Starting from a ready raw book skips stage 1, so the output holds only stage 2. The marks depend
// on the number of cells, so changing the 90 also changes the expected text.
TEST_F(BookBuilderTest, ProgressMarksOfStageTwo) {
  WriteFile("rbook.velmora", RawBookOfKeys(90));
  const BuilderOutput run = Build("", "");
  EXPECT_EQ(run.output, "rbook.velmora exists, skipping stage 1\nwriting book ...12%..22%..32%..42%..52%..62%..72%..82%..92%.. done\n");
  EXPECT_EQ(BookRecords().size(), 90u);
}

TEST_F(BookBuilderTest, BookFileThatCannotBeCreated) {
  // The raw book lets the run go straight to stage 2. The directory made next takes the book's
  // name and cannot be replaced by a file, so the message names sbook.velmora and not its
  // temporary file, which must be gone afterwards.
  WriteFile("rbook.velmora", RawBookOfKeys(40));
  std::filesystem::create_directory(Path("sbook.velmora"));
  const BuilderOutput run = Build("", "");
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(SaysFailure(run.output, "\ncannot create book file sbook.velmora", "Is a directory"));
  EXPECT_FALSE(std::filesystem::exists(Path("sbook.velmora.tmp")));
}

// A raw book that cannot be written in stage 1 is reported, and none is left.
TEST_F(BookBuilderTest, FailedWriteLeavesNoRawBook) {
  // /dev/full can be opened but refuses writes with "No space left on device". A link under the
  // temporary name therefore makes the flush fail while writing rather than while creating the
  // file.
  ASSERT_EQ(symlink("/dev/full", Path("rbook.velmora.tmp").c_str()), 0);
  // 200 games of 6 plies give 1200 positions, more than the 1000 cells of the buffer, so the first
  // flush comes while games are still being read.
  const BuilderOutput run = Build("-b 1000", Repeat(Game("1-0", "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6"), 200));
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(SaysFailure(run.output, "failed\ncannot write rbook.velmora.tmp", "No space left on device"));
  EXPECT_NE(run.output.find(")\nopening book not created\n"), std::string::npos) << run.output;
  EXPECT_FALSE(std::filesystem::exists(Path("rbook.velmora")));
  EXPECT_FALSE(std::filesystem::exists(Path("rbook.velmora.part")));
  EXPECT_FALSE(std::filesystem::exists(Path("sbook.velmora")));
}

// Games of random legal moves: many different positions from little text.
std::string RandomGames(int count, unsigned seed) {
  std::mt19937 random(seed);
  std::string games;
  for (int g = 0; g < count; g++) {
    SetPosition(StartFen);
    std::string moves;
    for (int ply = 0; ply < 60; ply++) {
      Move list[MAX_MOVES];
      // The list holds legal moves, so an empty one means mate or stalemate and the game ends
      // before 60 plies. This check also keeps the modulo below from dividing by zero.
      const int n = GenerateMoves(list, SideToMoveInCheck());
      if (n == 0) break;
      const Move& m = list[random() % static_cast<unsigned>(n)];
      char text[MOVE_TEXT_SIZE];
      // The text must be made before MakeMove, because it describes a move of the current
      // position. It is cut at the first space, which removes the padding. Move numbers are added
      // for White alone: ply 0 gives "1. " and ply 2 gives "2. ".
      PrintMove(m, text);
      if (ply % 2 == 0) moves += std::to_string(ply / 2 + 1) + ". ";
      moves += std::string(text).substr(0, std::string(text).find(' ')) + " ";
      MakeMove(m);
    }
    games += Game("1-0", moves);
  }
  // Generating the games moved the shared board, so it is put back to the start position for
  // whatever the test does next.
  SetPosition(StartFen);
  return games;
}

// A book that cannot be written is reported, and the one from before stays.
TEST_F(BookBuilderTest, FailedWriteKeepsTheOldSecondaryBook) {
  if (program_under_test::windows()) GTEST_SKIP() << "a link to /dev/full is no Windows file: Wine fails the write but does not remove the link";
  WriteFile("rbook.velmora", RawBookOfKeys(40));
  // This text is no valid book and need not be, as the test only checks that its bytes are still
  // there.
  const std::string old = "the book of an earlier run";
  WriteFile("sbook.velmora", old);
  ASSERT_EQ(symlink("/dev/full", Path("sbook.velmora.tmp").c_str()), 0);
  const BuilderOutput run = Build("", "");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("\ncannot write book file sbook.velmora.tmp (No space left on device)\n" +
                            std::string(OldBookKept)),
            std::string::npos)
      << run.output;
  EXPECT_EQ(ReadFile(Path("sbook.velmora")), old);
  EXPECT_FALSE(std::filesystem::is_symlink(Path("sbook.velmora.tmp")));
}

// On a disk that fills up in stage 1 no raw book is left, and in stage 2 the
// raw book stays; the book of an earlier run stays as it was in both.
TEST_F(BookBuilderTest, FullDiskKeepsRawBookAndBook) {
  if (program_under_test::windows()) GTEST_SKIP() << "Wine does not see the small disk as the full disk it is";
  // 200 games of up to 60 plies can fill the 1000-cell buffer many times, at up to 12,000 bytes of
  // new cells a flush. The merge writes a new file while the old one still exists, so both need
  // room at once and 96k runs out after a few flushes.
  SmallDisk disk("96k");
  if (!disk.Mounted()) GTEST_SKIP() << "no small disk to fill (mounting needs root)";
  const std::string old = EncodeRecords({{0x12345678, 0x1535}});
  std::ofstream(disk.File("sbook.velmora"), std::ios::binary) << old;
  const BuilderOutput first = Build("-b 1000", RandomGames(200, 15), "velmora", disk.Path());
  EXPECT_EQ(first.status, 1) << first.output;
  // At least one flush must have succeeded first. This makes the failure one of a disk filling up,
  // with an earlier part of the raw book that has to be removed.
  EXPECT_NE(first.output.find("adding to file ............ done\n"), std::string::npos) << first.output;
  EXPECT_TRUE(SaysFailure(first.output, "failed\ncannot write rbook.velmora.tmp", "No space left on device"));
  EXPECT_NE(first.output.find(")\n" + std::string(OldBookKept)), std::string::npos) << first.output;
  for (const char* name : {"rbook.velmora", "rbook.velmora.part", "rbook.velmora.tmp"})
    EXPECT_FALSE(std::filesystem::exists(disk.File(name))) << name;
  EXPECT_EQ(ReadFile(disk.File("sbook.velmora")), old);

  // Stage 1 failed and left no raw book, so one is put there by hand for stage 2. It has to be
  // written before Fill, which takes the space it needs.
  const std::string raw = RawBookOfKeys(40);
  std::ofstream(disk.File("rbook.velmora"), std::ios::binary) << raw;
  disk.Fill();
  const BuilderOutput second = Build("", "", "velmora", disk.Path());
  EXPECT_EQ(second.status, 1) << second.output;
  EXPECT_NE(second.output.find("\ncannot write book file sbook.velmora.tmp (No space left on device)\n" +
                               std::string(OldBookKept)),
            std::string::npos)
      << second.output;
  EXPECT_EQ(ReadFile(disk.File("sbook.velmora")), old);
  EXPECT_EQ(ReadFile(disk.File("rbook.velmora")), raw);
  EXPECT_FALSE(std::filesystem::exists(disk.File("sbook.velmora.tmp")));
}

// In a folder the builder may not write, either stage says which file it could
// not create and why, and leaves what was there.
TEST_F(BookBuilderTest, ReadOnlyFolderNamesTheFileAndTheReason) {
  if (program_under_test::windows()) GTEST_SKIP() << "the read-only mount is Linux's";
  SmallDisk disk;
  if (!disk.Mounted()) GTEST_SKIP() << "no small disk to mount read-only (mounting needs root)";
  const std::string old = EncodeRecords({{0x12345678, 0x1535}});
  std::ofstream(disk.File("sbook.velmora"), std::ios::binary) << old;
  // The old book has to be in place before this call, since nothing can be written to the folder
  // afterwards.
  ASSERT_TRUE(disk.MakeReadOnly());
  BuilderOutput run = Build("", Repeat(Game("1-0", "1. e4"), 5), "velmora", disk.Path());
  EXPECT_EQ(run.status, 1);
  // The full comparison shows that the file is created before the stage 1 header is printed and
  // before a game is read.
  EXPECT_EQ(run.output, "cannot create rbook.velmora.part (Read-only file system)\n" + std::string(OldBookKept));
  EXPECT_EQ(ReadFile(disk.File("sbook.velmora")), old);
}

TEST_F(BookBuilderTest, StageTwoInAReadOnlyFolder) {
  if (program_under_test::windows()) GTEST_SKIP() << "the read-only mount is Linux's";
  SmallDisk disk;
  if (!disk.Mounted()) GTEST_SKIP() << "no small disk to mount read-only (mounting needs root)";
  // The temporary stream is closed at the end of the statement, so the cells are on the disk
  // before it becomes read-only. There is no earlier book here, hence the short form of the last
  // line.
  std::ofstream(disk.File("rbook.velmora"), std::ios::binary) << RawBookOfKeys(5);
  ASSERT_TRUE(disk.MakeReadOnly());
  const BuilderOutput run = Build("", "", "velmora", disk.Path());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output,
            "rbook.velmora exists, skipping stage 1\n"
            "cannot create book file sbook.velmora.tmp (Read-only file system)\nopening book not created\n");
}

// Calls FlushBuffer directly in the test process instead of starting the builder. This gives exact
// control over the buffered cells, but needs Builder and the working directory to be set up and
// restored here.
class FlushTest : public BookBuilderTest {
 protected:
  void SetUp() override {
    BookBuilderTest::SetUp();
    // FlushBuffer uses plain file names, so the test moves into the scratch directory. The working
    // directory belongs to the whole process, so the old one is remembered for TearDown.
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(dir.c_str()), 0);
    Builder.Reset();
    // Must match the size of the buffer array below. The fields are set after Reset, which would
    // otherwise undo them.
    Builder.settings.bufferCells = 1000;
    Builder.buffer = buffer;
  }
  void TearDown() override {
    StopProgressAlarm();  // a flush restarts it
    // Builder.buffer points into this fixture, so the builder state is reset before the fixture
    // and its array go away.
    Builder.Reset();
    ASSERT_EQ(chdir(previous), 0);
    BookBuilderTest::TearDown();
  }

  static std::string Cells(const std::vector<BookCell>& cells) {
    std::string bytes;
    for (const BookCell& cell : cells) {
      unsigned char b[BOOK_CELL_SIZE];
      EncodeCell(cell, b);
      bytes.append(reinterpret_cast<char*>(b), BOOK_CELL_SIZE);
    }
    return bytes;
  }

  // Stands in for stage 1 adding moves: cells may come in any order and repeat a key and move. The
  // caller may pass at most 1000, as the copy does not check.
  void Fill(const std::vector<BookCell>& cells) {
    std::copy(cells.begin(), cells.end(), buffer);
    Builder.cells = static_cast<long>(cells.size());
  }

  char previous[4096];
  BookCell buffer[1000];
};

// Cells are {key, value, move}. The two buffered cells for key 3, move 7 become 4 + 1 = 5, leaving
// 4 of 1000 cells (0%), and the merge adds the 2 on file to make 7. Key 1 keeps two cells because
// the moves differ, ordered 9 before 10. For key 9, UINT32_MAX - 1 plus 5 stops at UINT32_MAX
// instead of wrapping round to a small value.
TEST_F(FlushTest, SortsSumsAndMerges) {
  WriteFile("rbook.velmora.part", Cells({{1, 5, 10}, {3, 2, 7}, {9, UINT32_MAX - 1, 1}}));
  Fill({{3, 4, 7}, {2, 1, 1}, {1, 1, 9}, {3, 1, 7}, {9, 5, 1}});
  std::string out;
  bool flushed = false;
  out = CapturedOutput([&] { flushed = FlushBuffer(); });
  EXPECT_TRUE(flushed);
  EXPECT_EQ(ReadFile("rbook.velmora.part"), Cells({{1, 1, 9}, {1, 5, 10}, {2, 1, 1}, {3, 7, 7}, {9, UINT32_MAX, 1}}));
  EXPECT_NE(out.find("compressing buffer ........ done, buffer usage=4 (0%)\nadding to file ............ done\n"),
            std::string::npos)
      << out;
  // The count returns to 0 so that new cells start at the front of the buffer. Otherwise the
  // flushed ones would be added a second time.
  EXPECT_EQ(Builder.cells, 0);
  EXPECT_FALSE(std::filesystem::exists("rbook.velmora.tmp"));
}

// FlushBuffer itself removes only its temporary file and leaves the raw book so far untouched.
// Deleting that one after a failed stage 1 is left to the builder that calls it.
TEST_F(FlushTest, FailedWriteKeepsTheRawBookSoFar) {
  const std::string old = Cells({{1, 5, 10}, {3, 2, 7}});
  WriteFile("rbook.velmora.part", old);
  ASSERT_EQ(symlink("/dev/full", "rbook.velmora.tmp"), 0);
  Fill({{2, 1, 1}});
  // Starts as true, the opposite of the expected result, so the check passes only if FlushBuffer
  // really returned false.
  bool flushed = true;
  const std::string out = CapturedOutput([&] { flushed = FlushBuffer(); });
  EXPECT_FALSE(flushed);
  EXPECT_EQ(ReadFile("rbook.velmora.part"), old);
  EXPECT_FALSE(std::filesystem::is_symlink("rbook.velmora.tmp"));
  EXPECT_NE(out.find("failed\ncannot write rbook.velmora.tmp (No space left on device)\n"), std::string::npos) << out;
}

}  // namespace
