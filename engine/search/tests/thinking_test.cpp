// SPDX-License-Identifier: GPL-3.0-or-later
// The thinking lines in console, option-xboard and xboard-command form.
#include <cstring>

#include "search/search.h"
#include "search/thinking.h"
#include "search_fixture.h"
#include "board/generate.h"

namespace {

// Pins the exact text of the thinking lines by putting a made-up search state into the global
// Searcher and Settings and comparing what PrintThinking writes. The set-up fakes iteration 5 with
// its nodes, clock and a one-move best line; a test then changes what it needs, often through
// SetLine. Line() hands PrintThinking a buffer, so the text comes back as a string instead of
// going to stdout. Since spaces are compared too, a changed column width in the formatter breaks
// these tests.
class ThinkingTest : public SearchTest {
 protected:
  void SetUp() override {
    // Must come first: it replaces Settings as a whole and would wipe the values set below.
    SearchTest::SetUp();
    Settings.showThinking = true;
    Setup(StartFen);
    Searcher.IterationNumber = 5;
    // Set before the ReadClock() call below: with an easy level the clock is this count, so a
    // later change would shift the elapsed time.
    Searcher.NodeCount = 123456;
    Searcher.BestChanges = 1;
    Settings.easyLevel = 1;  // the clock counts nodes: the elapsed time is exact
    Searcher.SearchStart = ReadClock() - 250;  // "two and a half seconds" ago
    Searcher.BestChangeTime = Searcher.SearchStart + 120;
    SetLine({"e4"});
  }

  // The best line the search reports becomes the moves named, each read in
  // the current position (only the first is legal there; the lines are printed
  // as they are recorded).
  void SetLine(std::initializer_list<const char*> moves, int score = 35) {
    Move list[MAX_MOVES];
    const int count = GenerateMoves(list, 0);
    RootLine& line = Searcher.Lines[0];
    line.length = 0;
    for (const char* text : moves) line.moves[line.length++] = *ParseMove(text, list, count);
    line.score = score;
  }

  static std::string Line(int kind) {
    char text[THINKING_LINE_SIZE];
    // PrintThinking leaves the buffer untouched when no line is due, so silence reads as an empty
    // string.
    text[0] = '\0';
    PrintThinking(kind, text);
    return text;
  }
};

}  // namespace

TEST_F(ThinkingTest, NewBestLineWithShortVariationIsPadded) {
  // One move counts as a short variation and gets 11 more spaces after its own padding.
  EXPECT_EQ(Line(THINK_NEW_BEST), "  5     35   250   123456  Pe2-e4             \n");
}

TEST_F(ThinkingTest, IterationEndSingularAndPlural) {
  EXPECT_EQ(Line(THINK_ITERATION_END), "  5 ->   0:02.50   123456   1 turn                          \n");
  Searcher.BestChanges = 0;
  EXPECT_EQ(Line(THINK_ITERATION_END), "  5 ->   0:02.50   123456   0 turns                         \n");
  Searcher.BestChanges = 3;
  EXPECT_EQ(Line(THINK_ITERATION_END), "  5 ->   0:02.50   123456   3 turns                         \n");
}

TEST_F(ThinkingTest, RootWindowEvents) {
  EXPECT_EQ(Line(THINK_FAIL_LOW), "  5     35   250   123456  Pe2-e4  ??      \n");
  EXPECT_EQ(Line(THINK_FAIL_HIGH), "  5     35   250   123456  Pe2-e4  !!      \n");
  EXPECT_EQ(Line(THINK_BETTER_MOVE), "  5     35   250   123456  Pe2-e4  !       \n");
}

TEST_F(ThinkingTest, SummaryWithMateAnnouncement) {
  // A score of 29997 gives (30001 - 29997) / 2 = 2 moves to mate; 250 hundredths count as 2 whole
  // seconds, so 123456 / 2 = 61728 nodes per second.
  SetLine({"e4"}, 30000 - 3);
  EXPECT_EQ(Line(THINK_SUMMARY),
            "Depth=5, Value=29997, Time=2.50, Last turn=1.20, Nodes=123456, N/s=61728\n"
            "PV = Pe2-e4             \n"
            "     Mate in 2\n");
}

TEST_F(ThinkingTest, LongVariationsBreakAfterSixMovesUnlessAfterTheXboardCommand) {
  // Eight moves at six a line put the break before the seventh, followed by an indent of 27
  // spaces.
  SetLine({"e4", "e4", "e4", "e4", "e4", "e4", "e4", "e4"});
  const std::string console = Line(THINK_NEW_BEST);
  EXPECT_NE(console.find("Pe2-e4  \n" + std::string(27, ' ') + "Pe2-e4  "), std::string::npos) << console;
  Settings.xboardMode = Protocol::XboardAnnounced;
  const std::string xboard = Line(THINK_NEW_BEST);
  EXPECT_EQ(xboard.find('\n'), xboard.size() - 1) << xboard;
}

TEST_F(ThinkingTest, XboardCommandTurnsTheSummaryIntoAWhisper) {
  Settings.xboardMode = Protocol::XboardAnnounced;
  SetLine({"e4"}, -35);
  EXPECT_EQ(Line(THINK_SUMMARY), "tellics whisper depth=5; eval=-0.35; nodes=123456; nps=61728\n");
  Settings.ponder = PonderState::Running;
  EXPECT_EQ(Line(THINK_SUMMARY), "");
  Settings.ponder = PonderState::Off;
  // After the xboard command an iteration end is printed as a new best line, so both kinds must
  // give the same text.
  EXPECT_EQ(Line(THINK_ITERATION_END), Line(THINK_NEW_BEST));
}

// Whole seconds divide the node count (3.01 s count as 3); below one second,
// where that divisor is 0, the figure is the node count per hundredth times 100.
TEST_F(ThinkingTest, NodesPerSecondInTheSummaryAndTheWhisper) {
  struct Case {
    long long nodes;
    int e;
    const char* summaryTail;
    const char* nps;
  } cases[] = {
      {3333235, 301, ", N/s=1111078\n", "nps=1111078\n"},
      {123456, 250, ", N/s=61728\n", "nps=61728\n"},
      {123456, 100, ", N/s=123456\n", "nps=123456\n"},
      {12345, 99, ", N/s=12469\n", "nps=12469\n"},
      {12345, 50, ", N/s=24690\n", "nps=24690\n"},
      {12345, 0, "\n", "nps=1234500\n"},
  };
  for (const Case& c : cases) {
    Searcher.NodeCount = static_cast<uint64_t>(c.nodes);
    Searcher.SearchStart = ReadClock() - c.e;
    Searcher.BestChangeTime = Searcher.SearchStart;
    Settings.xboardMode = Protocol::Console;
    const std::string summary = Line(THINK_SUMMARY);
    const std::string head = summary.substr(0, summary.find('\n') + 1);
    // Keeps what follows the first occurrence of the node count; at 100 hundredths the same number
    // appears again as the speed.
    EXPECT_EQ(head.substr(head.find(std::to_string(c.nodes)) + std::to_string(c.nodes).size()), c.summaryTail)
        << head;
    Settings.xboardMode = Protocol::XboardAnnounced;
    const std::string whisper = Line(THINK_SUMMARY);
    EXPECT_EQ(whisper.substr(whisper.find("nps=")), c.nps) << whisper;
  }
}

TEST_F(ThinkingTest, SilentInTheFirstHalfSecondAndWhenStopped) {
  Searcher.SearchStart = ReadClock();
  EXPECT_EQ(Line(THINK_NEW_BEST), "");
  // The summary ignores the delay that silences the other kinds.
  EXPECT_NE(Line(THINK_SUMMARY), "");
  Searcher.SearchStart = ReadClock() - 250;
  Searcher.StopSearch = StopRequest::AtOnce;
  EXPECT_EQ(Line(THINK_NEW_BEST), "");
  Settings.analyzeMode = true;
  EXPECT_NE(Line(THINK_NEW_BEST), "");
}
