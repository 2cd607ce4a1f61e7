// SPDX-License-Identifier: GPL-3.0-or-later
// Where the two programs differ: version and start-up lines, help text, and the
// second build's missing input polling. Each case runs against both programs.
#include <algorithm>
#include <string>

#include "dialogue.h"

namespace {

// Runs the same input through both programs and checks where their answers part. RunProgram fills
// in a run by hand because the program changes from call to call, while the directory stays that
// of the fixture, so files written by one run are there for the next one in the same test. The
// last test starts a process and watches its output as it grows, since a benchmark takes far too
// long to wait for its end.
class SecondBuildTest : public EngineTest {
 protected:
  EngineResult RunProgram(const std::string& program, const std::string& input, std::vector<std::string> arguments) {
    EngineRun run;
    run.program = program;
    run.arguments = std::move(arguments);
    run.directory = directory.path().string();
    return RunEngine(input, run);
  }
};

TEST_F(SecondBuildTest, VersionOption) {
  EXPECT_EQ(RunProgram(Velmora, "", {"-v"}).output, "Velmora Q12\n");
  EXPECT_EQ(RunProgram(Velmoraf, "", {"-v"}).output, "tellics set 1 Velmora Q12c\n");
}

TEST_F(SecondBuildTest, FirstLineAndStartLine) {
  const std::string first = RunProgram(Velmora, "", {"-l-"}).output;
  // Searching backwards from position 0 can match only at the very start, so a result of 0 means
  // the output begins with this text.
  EXPECT_EQ(first.rfind("Velmora Q12\n", 0), 0u) << first;
  EXPECT_NE(first.find("tellics set 1 Velmora Q12, 820 kB hashtable, 0/0 kB P/S opening book\n"), std::string::npos);
  const std::string second = RunProgram(Velmoraf, "", {"-l-"}).output;
  EXPECT_EQ(second.rfind("tellics set 1 Velmora Q12c\n", 0), 0u) << second;
  EXPECT_EQ(second.find("kB hashtable"), std::string::npos) << second;
  // The newline matters: "Velmora Q12c\n" does not contain "Velmora Q12\n", so only the first
  // program's version line would match.
  EXPECT_EQ(second.find("Velmora Q12\n"), std::string::npos) << second;
  const std::string about = RunProgram(Velmoraf, "about\n", {"-l-"}).output;
  EXPECT_NE(about.find(" Velmora Q12c\n"), std::string::npos) << about;
}

TEST_F(SecondBuildTest, HelpTexts) {
  const std::string first = Dialogue(RunProgram(Velmora, "xboard\nhelp\n", {"-l-"}).output);
  EXPECT_NE(first.find("COMMAND SUMMARY: about (shows settings), bd (displays position - same\n"), std::string::npos);
  EXPECT_NE(first.find("# (comment)\n"), std::string::npos);
  const std::string output = RunProgram(Velmoraf, "xboard\nhelp\n", {"-l-"}).output;
  const size_t start = output.find("COMMAND SUMMARY\n");
  ASSERT_NE(start, std::string::npos) << output;
  // Cuts out the help text alone, from its heading to the final report, so that the lines can be
  // counted below.
  const std::string help = output.substr(start, output.find("Processor time") - start);
  EXPECT_EQ(help.rfind("COMMAND SUMMARY\n"
                       "about              about Velmora, show settings\n"
                       "bd                 display position (same as 'd')\n",
                       0),
            0u)
      << help;
  EXPECT_NE(help.find("\nlevel N M I        set level to N moves in M minutes, increment I seconds\n"), std::string::npos);
  EXPECT_NE(help.find("\n<FEN position>     set test position, start search, show result\n#                  comment\n"),
            std::string::npos);
  // The count covers the heading and each line after it, so a line added to or removed from this
  // help text changes the number.
  EXPECT_EQ(std::count(help.begin(), help.end(), '\n'), 24);
}

// Without "-o -" the second build cannot search: its first poll ends it.
TEST_F(SecondBuildTest, SearchWithPollingOn) {
  const EngineResult first = RunProgram(Velmora, "xboard\ndepth 2\ngo\n", {"-l-"});
  EXPECT_NE(first.output.find("my move is "), std::string::npos);
  EXPECT_EQ(first.status, 0);
  // The same script as before. The depth is accepted, but the search ends the process with status
  // 1 before a move is printed.
  const EngineResult second = RunProgram(Velmoraf, "xboard\ndepth 2\ngo\n", {"-l-"});
  EXPECT_NE(second.output.find("Error! Polling not implemented in the hacked version.\n"), std::string::npos)
      << second.output;
  EXPECT_EQ(second.output.find("my move is "), std::string::npos);
  EXPECT_EQ(second.status, 1);
  // With polling off the search never asks for input, and the second program plays its move and
  // ends normally.
  const EngineResult off = RunProgram(Velmoraf, "xboard\ndepth 2\ngo\n", {"-l-", "-o", "-"});
  EXPECT_NE(off.output.find("my move is "), std::string::npos) << off.output;
  EXPECT_EQ(off.status, 0);
}

// The benchmark switches polling off, so both programs start searching.
TEST_F(SecondBuildTest, BenchmarkStartsSearching) {
  for (const std::string& program : {Velmora, Velmoraf}) {
    EngineRun run;
    run.program = program;
    run.arguments = {"bench"};
    run.directory = directory.path().string();
    EngineProcess bench(run);
    // The ten dashes are a progress bar, and the ten backspaces put the cursor back on its first
    // dash. Waiting for them shows that the start of the bar is complete.
    EXPECT_TRUE(bench.WaitFor("Running benchmark, this will take 5 minutes of CPU time.\n----------\b\b\b\b\b\b\b\b\b\b", 60))
        << bench.Output();
    // A search with polling on would end the second build at its first node.
    EXPECT_FALSE(bench.WaitFor("Error", 1.5)) << program << "\n" << bench.Output();
  }
}

}  // namespace
