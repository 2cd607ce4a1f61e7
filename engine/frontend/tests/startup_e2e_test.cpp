// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up: version line, options, time-control words, usage errors, the
// start-up line and the final report.
#include <string>
#include <vector>

#include "dialogue.h"
#include "frontend/playing_strength.h"

namespace {

// The ratings -E takes, as a refusal names them.
std::string RatingRange() {
  // Both ends come from the rating functions of playing_strength.h, so a recalibrated table
  // changes the expected refusal along with the program's.
  return "the rating is " + std::to_string(WeakestRating()) + " to " + std::to_string(FullStrengthRating());
}

// The range of -E is the calibration table's.
std::string RatingUsageLine() {
  const std::string option =
      "-E <rating " + std::to_string(WeakestRating()) + "..." + std::to_string(FullStrengthRating()) + ">";
  // Ten blanks, then the option padded to 36 characters, put the description in the same column as
  // in the neighbouring lines of Usage. Two four-digit ratings make an option of 23 characters,
  // followed by 13 blanks. The option must not grow past 36: the subtraction is unsigned and would
  // wrap.
  return "          " + option + std::string(36 - option.size(), ' ') + "picks the easy level that plays so\n";
}

// Compared character for character by the help and the usage-error tests, so a reworded option or
// a moved blank in the program's text has to be repeated here. It is built before main runs, which
// means the rating functions must already work during static initialization.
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
    "          -v        print version and exit (also --version)\n"
    "          -h        print this text and exit (also --help)\n"
    "          -P <primary book directory>\n"
    "          -S <secondary book directory>\n"
    "          -L <learning file directory>\n"
    "          -g <log file name>\n"
    "Examples: velmora -c+ -s+ -o - -x- -f 60 -t4000\n"
    "          xboard -fcp \"velmora -l+ -r800\"\n";

// Adds nothing to EngineTest; it gives these tests their own suite name, and Run and directory are
// inherited.
class StartupTest : public EngineTest {};

// Empty input: no command is given, so the output is the start-up lines followed by the final
// report.
TEST_F(StartupTest, PlainStartPrintsTheReportLinesAndEndsWithTheFinalReport) {
  const EngineResult result = Run("", {});
  // The folders searched after the current one are the program's defaults (data_files_e2e_test.cpp).
  const std::string expectedStart =
      "Velmora Q12\n"
      "telluser Velmora: created learn file ./learn.velmora\n"
      "learning file ./learn.velmora, 262144 bytes\n"
      "telluser Velmora: Cannot open both [sbook.velmora] and [pbook.velmora]\n"
      "searched for the books in ., ";
  // Just the beginning is compared, up to "in ., ", because the folders that follow on that line
  // depend on the program's defaults.
  EXPECT_EQ(result.output.substr(0, expectedStart.size()), expectedStart);
  const std::string expectedEnd =
      "tellics set 1 Velmora Q12, 820 kB hashtable, 0/0 kB P/S opening book\n"
      "[ white, 1 ]\n"
      "Processor time ......... 0:00:00.";
  // Skips the rest of the "searched for the books" line: the search starts behind the known text,
  // finds that line's newline and steps over it. Without a newline, npos + 1 is 0, and the next
  // check fails with a readable difference instead of throwing.
  const size_t end = result.output.find('\n', expectedStart.size()) + 1;
  // The expected text stops at "0:00:00." since the hundredths differ from run to run; the run
  // must still stay below one second of processor time.
  EXPECT_EQ(result.output.substr(end, expectedEnd.size()), expectedEnd) << result.output;
  EXPECT_NE(result.output.find("\nHash table age ......... 0\nGood bye!\n"), std::string::npos) << result.output;
  // No search was made, so there is no average to report.
  EXPECT_EQ(result.output.find("Average search depth"), std::string::npos);
  // A new learning file is 262144 zero bytes, the size the start-up line names.
  EXPECT_EQ(directory.read("learn.velmora"), std::string(262144, '\0'));
}

// The version line alone, and the usage text when asked for: status 0.
TEST_F(StartupTest, VersionAndHelpOptionsPrintTheirTextAndEnd) {
  const struct {
    const char* option;
    std::string output;
  } cases[] = {
      {"-v", "Velmora Q12\n"},
      {"-v+", "Velmora Q12\n"},
      {"--version", "Velmora Q12\n"},
      {"-h", "Velmora Q12\n" + Usage},
      {"--help", "Velmora Q12\n" + Usage},
  };
  for (const auto& c : cases) {
    EngineRun run;
    run.arguments = {c.option};
    run.directory = directory.path().string();
    const EngineResult result = RunEngine("", run);
    // Equality, not a search for a part: start-up lines, a prompt or a final report after the text
    // would fail here.
    EXPECT_EQ(result.output, c.output) << c.option;
    EXPECT_EQ(result.status, 0) << c.option;
  }
}

// Options and words that are usage errors: a line that says what is wrong, the
// usage text and a failure status, nothing else. A table larger than the
// entries' 32-bit count allows is refused, not wrapped, and so is a time
// control that cannot be played.
TEST_F(StartupTest, UsageErrorsSayWhyAndFail) {
  // Each reason repeats the refused words first; an attached value is shown apart, so "-tv" comes
  // back as "-t v". The bound of -t follows from that of -T: 4294967295 entries of 12 bytes are
  // 50331647.99 kB, rounded down to 50331647. A number too long for 64 bits is still a number,
  // reported as out of range. "--" ends the options, which is why "-3" after it is read as a time
  // and refused for its sign.
  const struct {
    std::vector<std::string> arguments;
    std::string reason;
  } cases[] = {
      {{"-e", "101"}, "-e 101: the easy level is 0 to 100"},
      {{"-e", "500"}, "-e 500: the easy level is 0 to 100"},
      {{"-e", "-1"}, "-e -1: the easy level is 0 to 100"},
      {{"-z"}, "-z: not an option"},
      {{"-Z"}, "-Z: not an option"},
      {{"-x", "x"}, "-x x: the switch takes + or -"},
      {{"-p", "on"}, "-p on: the switch takes + or -"},
      {{"-c", "*"}, "-c *: the switch takes + or -"},
      {{"-tv"}, "-t v: not a number"},
      {{"-t", "abc"}, "-t abc: not a number"},
      {{"-t", "-5"}, "-t -5: the table size is 0 to 50331647 kB"},
      {{"-t", "99999999"}, "-t 99999999: the table size is 0 to 50331647 kB"},
      {{"-t", "99999999999999999999999"}, "-t 99999999999999999999999: the table size is 0 to 50331647 kB"},
      {{"-T", "-1"}, "-T -1: the table holds 0 to 4294967295 entries"},
      {{"-T", "4294967296"}, "-T 4294967296: the table holds 0 to 4294967295 entries"},
      {{"-f", "x"}, "-f x: not a number"},
      {{"-f", "-5"}, "-f -5: a time cannot be negative"},
      {{"-r", "--"}, "-r --: not a number"},
      {{"--verbose"}, "--verbose: not an option"},
      {{"1", "2", "3", "4"}, "1 2 3 4: a time control is one to three numbers"},
      {{"-t", "1000", "bench"}, "bench: velmora bench takes nothing else"},
      {{"seven"}, "seven: a time control is numbers"},
      {{"foo"}, "foo: a time control is numbers"},
      {{"40", "five"}, "40 five: a time control is numbers"},
      {{"-"}, "-: a time control is numbers"},
      {{"0", "0", "0"}, "0 0 0: the clock needs minutes or an increment"},
      {{"40", "0"}, "40 0: the clock needs minutes or an increment"},
      {{"40", "-5"}, "40 -5: a time control cannot be negative"},
      {{"-3"}, "-3: not an option"},
      {{"--", "-3"}, "-3: a time control cannot be negative"},
      {{"40", "5", "-1"}, "40 5 -1: a time control cannot be negative"},
      {{"-E", "strong"}, "-E strong: not a number"},
      {{"-E", std::to_string(FullStrengthRating() + 1)},
       "-E " + std::to_string(FullStrengthRating() + 1) + ": " + RatingRange()},
      {{"-E", std::to_string(WeakestRating() - 1)}, "-E " + std::to_string(WeakestRating() - 1) + ": " + RatingRange()},
      {{"-n", "-1"}, "-n -1: the nodes a move are 0 to 4294967295"},
      {{"-n", "4294967296"}, "-n 4294967296: the nodes a move are 0 to 4294967295"},
      {{"-n", "many"}, "-n many: not a number"},
  };
  for (const auto& c : cases) {
    EngineRun run;
    run.arguments = c.arguments;
    run.directory = directory.path().string();
    const EngineResult result = RunEngine("quit\n", run);
    EXPECT_EQ(result.output, "Velmora Q12\nError: " + c.reason + "\n" + Usage) << c.reason;
    EXPECT_EQ(result.status, 1) << c.reason;
    EXPECT_TRUE(result.errors.empty()) << result.errors;  // the parser itself says nothing
    // A plain start creates this file, so its absence shows that the refusal comes before the
    // learning file is set up. The cases share one directory: a file left by one of them would
    // fail those after it as well.
    EXPECT_FALSE(directory.exists("learn.velmora"));
  }
}

// Edges that can be played: no time per move (the engine moves at once), an
// increment alone, no table, the largest table size (which weakened play
// does not allocate).
TEST_F(StartupTest, PlayableEdgesOfTheCommandLineAreTaken) {
  // Each list needs at least two words, because the failure message prints arguments[1]. The
  // increment in "0 0 5" is what sets it apart from the refused "0 0 0". At 12 bytes an entry the
  // largest table would take about 48 GiB, so that case depends on -e 1 to leave it out.
  const std::vector<std::vector<std::string>> cases = {
      {"-l-", "0"},
      {"-l-", "-f", "0"},
      {"-l-", "0", "0", "5"},
      {"-l-", "-t", "0"},
      {"-l-", "-T", "4294967295", "-e", "1"},
  };
  for (const std::vector<std::string>& arguments : cases) {
    const EngineResult result = Run("quit\n", arguments);
    EXPECT_EQ(result.output.find("Error:"), std::string::npos) << arguments[1] << "\n" << result.output;
  }
}

// Options shown by the settings report ("about").
struct SettingCase {
  // Must not be empty: the first word labels a failure.
  std::vector<std::string> arguments;
  std::string expected;  // a line of the "about" report or of the start-up
};

TEST_F(StartupTest, OptionsAndTimeControlWordsReachTheSettings) {
  // The sizes follow from 12 bytes a position: 840 kB are 860160 bytes, or 71680 positions, and
  // 1000 positions are 12000 bytes, shown as 11 kB. With -n 5000 the table keeps its default 70000
  // positions, the 820 kB of a plain start. A resign value loses its sign and may be hexadecimal:
  // 0x320 is 800 centipawns, shown as 8.00. The last case begins with a newline to show that no
  // "telluser" stands before the message.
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
    // The expected text may stand anywhere in the output, since some cases look at the start-up
    // lines and others at the "about" report.
    EXPECT_NE(result.output.find(c.expected), std::string::npos) << c.arguments[0] << "\n" << result.output;
  }
}

// The easy level overrides what was asked for: -p+ is given, yet the report says that the
// permanent brain is off.
TEST_F(StartupTest, EasyLevelRunsWithoutTableLearningAndPondering) {
  const EngineResult result = Run("about\n", {"-e", "50", "-p+"});
  // The empty line right after the level shows that neither a table size nor a book size follows
  // it.
  EXPECT_NE(result.output.find("tellics set 1 Velmora Q12, easy level 50\n\n"), std::string::npos) << result.output;
  EXPECT_NE(result.output.find(" Permanent brain ....... off\n"), std::string::npos);
  EXPECT_NE(result.output.find(" Learning .............. off\n"), std::string::npos);
  EXPECT_NE(result.output.find(" Transposition table ... not used\n"), std::string::npos);
  // Learning is off without -l- on the command line, so no file is created either.
  EXPECT_FALSE(directory.exists("learn.velmora"));
}

// A rating plays its easy level and nodes exactly as -e and -n would, but
// for the rating it names; it sets -e aside, and says so.
TEST_F(StartupTest, ARatingPlaysItsEasyLevelAsTheOptionsWould) {
  const RatedLevel& point = CalibrationTable().back();  // an easy level above 0
  const std::string rating = std::to_string(point.rating), level = std::to_string(point.easyLevel),
                    nodes = std::to_string(point.nodesPerMove);
  const EngineResult rated = Run("about\n", {"-E", rating, "-p+"});
  // The same play spelled out: the point's easy level and nodes, with the table turned off
  // explicitly.
  const EngineResult given = Run("about\n", {"-e", level, "-n", nodes, "-T", "0", "-p+"});
  const std::string ratingLine = " Rating ................ " + rating + "\n";
  const std::string& expected = given.output;
  EXPECT_NE(rated.output.find("tellics set 1 Velmora Q12, rating " + rating + ", easy level " + level + "\n\n"),
            std::string::npos)
      << rated.output;
  EXPECT_NE(rated.output.find(" Transposition table ... not used\n"), std::string::npos) << rated.output;
  EXPECT_NE(rated.output.find(" Learning .............. off\n Permanent brain ....... off\n"), std::string::npos);
  // The leading blank and the newline pick out the title of the "about" report: the version line
  // has no blank before it, and the start-up line goes on with a comma.
  const size_t about = rated.output.find(" Velmora Q12\n"), givenAbout = expected.find(" Velmora Q12\n");
  // Both titles must be found before the reports are cut out, as substr throws when it starts at
  // npos.
  ASSERT_NE(about, std::string::npos);
  ASSERT_NE(givenAbout, std::string::npos);
  // The report runs from its title to the first empty line; what follows, such as times, is left
  // out of the comparison.
  std::string ratedAbout = rated.output.substr(about, rated.output.find("\n\n", about) - about);
  // The rating line is the one permitted difference, so it is removed before the reports are
  // compared. If it were missing, erase would throw and fail the test.
  ratedAbout.erase(ratedAbout.find(ratingLine), ratingLine.size());
  EXPECT_EQ(ratedAbout, expected.substr(givenAbout, expected.find("\n\n", givenAbout) - givenAbout));
  EXPECT_FALSE(directory.exists("learn.velmora"));

  // With both options given, the rating's level wins over the 40, and a message names the value
  // that was dropped.
  const EngineResult both = Run("about\n", {"-e", "40", "-E", rating});
  EXPECT_NE(both.output.find("-e 40 is set aside: -E " + rating + " plays at easy level " + level + "\n"),
            std::string::npos)
      << both.output;
  EXPECT_NE(both.output.find(" Easy level ............ " + level + "\n"), std::string::npos) << both.output;
}

TEST_F(StartupTest, ConsoleModeLeavesOutTheTelluserPrefix) {
  const EngineResult result = Run("", {"-x-"});
  // The newline directly before the text is what proves the prefix is gone.
  EXPECT_NE(result.output.find("\nCannot open both [sbook.velmora] and [pbook.velmora]\n"), std::string::npos);
  // The message about the new learning file keeps its prefix even with -x-.
  EXPECT_NE(result.output.find("telluser Velmora: created learn file"), std::string::npos);
}

TEST_F(StartupTest, LogFileReceivesPositionSetUps) {
  const EngineResult result = Run("new\n", {"-g", directory.file("engine.log")});
  EXPECT_NE(result.output.find("log file " + directory.file("engine.log") + "\n"), std::string::npos);
  // The whole file is compared, so "new" logs exactly one set-up. An empty rank is written as
  // nothing between its slashes: five slashes in a row stand for four empty ranks.
  EXPECT_EQ(directory.read("engine.log"), "\n\nsetting position\nrnbqkbnr/pppppppp/////PPPPPPPP/RNBQKBNR/w\n\n");
}

TEST_F(StartupTest, LogFileThatCannotBeOpenedIsReportedAndSkipped) {
  // The folder "missing" is never created, so the file cannot be opened.
  const EngineResult result = Run("", {"-g", directory.file("missing/engine.log")});
  EXPECT_NE(result.output.find("telluser Velmora: cannot open log file\n"), std::string::npos);
  // The engine still gets as far as its start-up line: a failed log file does not end the program.
  EXPECT_NE(result.output.find(StartLineBegin), std::string::npos);
}

TEST_F(StartupTest, BookBuilderRunsFromTheCommandLine) {
  EngineRun run;
  run.directory = directory.path().string();
  run.arguments = {"bcreate"};
  const EngineResult bcreate = RunEngine("", run);
  // Empty input is a valid, empty game collection to the builder: it reports zero games and then
  // that no book was made.
  EXPECT_NE(bcreate.output.find("end of file, parsed 0 positions in 0 games\nopening book not created\n"), std::string::npos)
      << bcreate.output;
  EXPECT_EQ(bcreate.status, 1);  // no book came of the run
  // Behind "bcreate" the builder reads the options itself: -v brings up its own usage text, where
  // the engine's -v prints the version. The directory set above stays in force.
  run.arguments = {"bcreate", "-v"};
  EXPECT_NE(RunEngine("", run).output.find("Usage:   velmora bcreate"), std::string::npos);
}

}  // namespace
