// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up: version line, options, time-control words, usage errors, the
// start-up line and the final report.
#include <string>
#include <vector>

#include "dialogue.h"
#include "frontend/playing_strength.h"

namespace {

// The range of -E is the calibration table's.
std::string RatingUsageLine() {
  const std::string option =
      "-E <rating " + std::to_string(WeakestRating()) + "..." + std::to_string(FullStrengthRating()) + ">";
  return "          " + option + std::string(36 - option.size(), ' ') + "picks the easy level that plays so\n";
}

const std::string Usage =
    "Usage:    velmora [options] [<moves> <minutes> [<increment in seconds>]]\n"
    "          velmora [options] [<seconds per move>]\n"
    "          velmora bench\n"
    "          velmora bcreate [options]\n"
    "Options:  -t <transposition table size in kilobytes>\n"
    "          -f <fixed search time in seconds>\n"
    "          -x <+/->  xboard mode on/off        default: on\n"
    "          -p <+/->  permanent brain on/off    default: off\n"
    "          -s <+/->  show thinking on/off      default: off\n"
    "          -c <+/->  cpu time                  default: off\n"
    "          -o <+/->  polling input             default: on\n"
    "          -b <+/->  opening book              default: on\n"
    "          -r <resign value in centipawns>     default: 0 (no resigning)\n"
    "          -e <easy level 0...100>             default: 0 (best play)\n" +
    RatingUsageLine() +
    "          -n <nodes a move at most>           default: 0 (no limit)\n"
    "          -l <+/->  learning on/off           default: on\n"
    "          -v        print version and exit\n"
    "          -P <primary book directory>\n"
    "          -S <secondary book directory>\n"
    "          -L <learning file directory>\n"
    "          -g <log file name>\n"
    "Examples: velmora -c+ -s+ -o - -x- -f 60 -t4000\n"
    "          xboard -fcp \"velmora -l+ -r800\"\n";

class StartupTest : public EngineTest {};

TEST_F(StartupTest, PlainStartPrintsTheReportLinesAndEndsWithTheFinalReport) {
  const EngineResult result = Run("", {});
  const std::string expectedStart =
      "Velmora Q12\n"
      "telluser Velmora: created learn file ./learn.velmora\n"
      "learning file ./learn.velmora, 262144 bytes\n"
      "telluser Velmora: Cannot open both [sbook.velmora] and [pbook.velmora]\n"
      "tellics set 1 Velmora Q12, 820 kB hashtable, 0/0 kB P/S opening book\n"
      "[ white, 1 ]\n"
      "Processor time ......... 0:00:00.";
  EXPECT_EQ(result.output.substr(0, expectedStart.size()), expectedStart);
  EXPECT_NE(result.output.find("\nHash table age ......... 0\nGood bye!\n"), std::string::npos) << result.output;
  EXPECT_EQ(result.output.find("Average search depth"), std::string::npos);
  EXPECT_EQ(directory.read("learn.velmora"), std::string(262144, '\0'));
}

TEST_F(StartupTest, VersionOptionPrintsOnlyTheVersionLine) {
  for (const char* option : {"-v", "-v+", "-tv"}) {
    EngineRun run;
    run.arguments = {option};
    run.directory = directory.path().string();
    const EngineResult result = RunEngine("", run);
    if (std::string(option) == "-tv") {  // "v" is the table size here: a usage error
      EXPECT_EQ(result.output, "Velmora Q12\n" + Usage);
      continue;
    }
    EXPECT_EQ(result.output, "Velmora Q12\n") << option;
    EXPECT_EQ(result.status, 0);
  }
}

// Options and words that are usage errors: the usage text, status 0, nothing else.
TEST_F(StartupTest, UsageErrorsPrintTheUsageText) {
  const std::vector<std::vector<std::string>> cases = {
      {"-e", "101"}, {"-e", "-1"},  {"-z"},        {"-x", "x"},    {"-p", "on"}, {"-t", "abc"},
      {"1", "2", "3", "4"},         {"-t", "1000", "bench"},       {"seven"},    {"40", "five"},
      {"-"},         {"-f"  , "x"}, {"-r", "--"},  {"-c", "*"},
      {"-E", std::to_string(FullStrengthRating() + 1)},            {"-E", std::to_string(WeakestRating() - 1)},
      {"-E", "strong"},             {"-n", "-1"},  {"-n", "many"},
  };
  for (const auto& arguments : cases) {
    const EngineResult result = Run("quit\n", arguments);
    EXPECT_EQ(result.output, "Velmora Q12\n" + Usage) << arguments[0];
    EXPECT_TRUE(result.errors.empty()) << result.errors;  // the parser itself says nothing
    EXPECT_FALSE(directory.exists("learn.velmora"));
  }
}

// Options shown by the settings report ("about").
struct SettingCase {
  std::vector<std::string> arguments;
  std::string expected;  // a line of the "about" report or of the start-up
};

TEST_F(StartupTest, OptionsAndTimeControlWordsReachTheSettings) {
  const std::vector<SettingCase> cases = {
      {{"-t", "840"}, "tellics set 1 Velmora Q12, 840 kB hashtable"},
      {{"-t840"}, " Transposition table ... hashing 71680 positions in 860160 bytes\n"},
      {{"-T", "1000"}, "tellics set 1 Velmora Q12, 11 kB hashtable"},
      {{"-T0"}, " Transposition table ... not used\n"},
      {{"-r", "-300"}, " Resigning ............. 3.00\n"},
      {{"-r0x320"}, " Resigning ............. 8.00\n"},
      {{"-f", "60"}, " Level ................. fixed time 60 seconds\n"},
      {{"7"}, " Level ................. average time 7 seconds\n"},
      {{"40", "5"}, " Level ................. 40 moves in 5 minutes\n"},
      {{"40", "5", "3"}, " Level ................. 40 moves in 5 minutes\n"},
      {{"--", "7"}, " Level ................. average time 7 seconds\n"},
      {{"-c+"}, " Time .................. cpu\n"},
      {{"-c"}, " Time .................. elapsed\n"},  // argument missing at the end: ignored
      {{"-b", "-"}, " Book .................. off\n"},
      {{"-p+"}, " Permanent brain ....... on\n"},
      {{"-l-"}, " Learning .............. off\n"},
      {{"-e", "50"}, " Easy level ............ 50\n"},
      {{"-n", "5000"}, " Nodes a move .......... 5000\n"},
      {{"-n", "5000"}, " Transposition table ... hashing 70000 positions"},
      {{"-x-", "-o", "-", "-s+"}, "\nCannot open both [sbook.velmora] and [pbook.velmora]\n"},
  };
  for (const SettingCase& c : cases) {
    std::vector<std::string> arguments = c.arguments;
    const EngineResult result = Run("about\n", arguments);
    EXPECT_NE(result.output.find(c.expected), std::string::npos) << c.arguments[0] << "\n" << result.output;
  }
}

TEST_F(StartupTest, EasyLevelRunsWithoutTableLearningAndPondering) {
  const EngineResult result = Run("about\n", {"-e", "50", "-p+"});
  EXPECT_NE(result.output.find("tellics set 1 Velmora Q12, easy level 50\n\n"), std::string::npos) << result.output;
  EXPECT_NE(result.output.find(" Permanent brain ....... off\n"), std::string::npos);
  EXPECT_NE(result.output.find(" Learning .............. off\n"), std::string::npos);
  EXPECT_NE(result.output.find(" Transposition table ... not used\n"), std::string::npos);
  EXPECT_FALSE(directory.exists("learn.velmora"));
}

// A rating plays its easy level and nodes exactly as -e and -n would, but
// for the rating it names; it sets -e aside, and says so.
TEST_F(StartupTest, ARatingPlaysItsEasyLevelAsTheOptionsWould) {
  const RatedLevel& point = CalibrationTable().back();  // an easy level above 0
  const std::string rating = std::to_string(point.rating), level = std::to_string(point.easyLevel),
                    nodes = std::to_string(point.nodesPerMove);
  const EngineResult rated = Run("about\n", {"-E", rating, "-p+"});
  const EngineResult given = Run("about\n", {"-e", level, "-n", nodes, "-T", "0", "-p+"});
  const std::string ratingLine = " Rating ................ " + rating + "\n";
  const std::string& expected = given.output;
  EXPECT_NE(rated.output.find("tellics set 1 Velmora Q12, rating " + rating + ", easy level " + level + "\n\n"),
            std::string::npos)
      << rated.output;
  EXPECT_NE(rated.output.find(" Transposition table ... not used\n"), std::string::npos) << rated.output;
  EXPECT_NE(rated.output.find(" Learning .............. off\n Permanent brain ....... off\n"), std::string::npos);
  const size_t about = rated.output.find(" Velmora Q12\n"), givenAbout = expected.find(" Velmora Q12\n");
  ASSERT_NE(about, std::string::npos);
  ASSERT_NE(givenAbout, std::string::npos);
  std::string ratedAbout = rated.output.substr(about, rated.output.find("\n\n", about) - about);
  ratedAbout.erase(ratedAbout.find(ratingLine), ratingLine.size());
  EXPECT_EQ(ratedAbout, expected.substr(givenAbout, expected.find("\n\n", givenAbout) - givenAbout));
  EXPECT_FALSE(directory.exists("learn.velmora"));

  const EngineResult both = Run("about\n", {"-e", "40", "-E", rating});
  EXPECT_NE(both.output.find("-e 40 is set aside: -E " + rating + " plays at easy level " + level + "\n"),
            std::string::npos)
      << both.output;
  EXPECT_NE(both.output.find(" Easy level ............ " + level + "\n"), std::string::npos) << both.output;
}

TEST_F(StartupTest, ConsoleModeLeavesOutTheTelluserPrefix) {
  const EngineResult result = Run("", {"-x-"});
  EXPECT_NE(result.output.find("\nCannot open both [sbook.velmora] and [pbook.velmora]\n"), std::string::npos);
  EXPECT_NE(result.output.find("telluser Velmora: created learn file"), std::string::npos);
}

TEST_F(StartupTest, LogFileReceivesPositionSetUps) {
  const EngineResult result = Run("new\n", {"-g", directory.file("engine.log")});
  EXPECT_NE(result.output.find("log file " + directory.file("engine.log") + "\n"), std::string::npos);
  EXPECT_EQ(directory.read("engine.log"), "\n\nsetting position\nrnbqkbnr/pppppppp/////PPPPPPPP/RNBQKBNR/w\n\n");
}

TEST_F(StartupTest, LogFileThatCannotBeOpenedIsReportedAndSkipped) {
  const EngineResult result = Run("", {"-g", directory.file("missing/engine.log")});
  EXPECT_NE(result.output.find("telluser Velmora: cannot open log file\n"), std::string::npos);
  EXPECT_NE(result.output.find(StartLineBegin), std::string::npos);
}

TEST_F(StartupTest, BookBuilderRunsFromTheCommandLine) {
  EngineRun run;
  run.directory = directory.path().string();
  run.arguments = {"bcreate"};
  const EngineResult bcreate = RunEngine("", run);
  EXPECT_NE(bcreate.output.find("end of file, parsed 0 positions in 0 games\nopening book not created\n"), std::string::npos)
      << bcreate.output;
  EXPECT_EQ(bcreate.status, 1);  // no book came of the run
  run.arguments = {"bcreate", "-v"};
  EXPECT_NE(RunEngine("", run).output.find("Usage:   velmora bcreate"), std::string::npos);
}

}  // namespace
