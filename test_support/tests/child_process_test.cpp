// SPDX-License-Identifier: GPL-3.0-or-later
// The harness every end-to-end test and the soak tool stand on, with the shell
// as the program it runs: what comes back, how a program ended, and that no
// wait outlasts its deadline.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "child_process.h"
#include "temp_folder.h"

namespace {

using namespace std::chrono_literals;
using test_support::ChildProcess;
using test_support::Clock;
using test_support::Input;
using test_support::Launch;

constexpr auto Limit = 60s;  // only a hang reaches it

// The script goes to sh as one argument, so quotes, redirections and $ in it are the shell's to
// read. Fields left alone keep Launch's defaults: the test's own environment and folder, and
// standard error on a pipe.
Launch Shell(const std::string& script, Input input = Input::pipe) {
    Launch launch;
    launch.command = {"sh", "-c", script};
    launch.input = input;
    return launch;
}

TEST(ChildProcessTest, LinesRawOutputErrorsAndExitStatus) {
    // read holds the shell until the test writes a line, so "got hello" also proves that the input
    // arrived. The printf leaves its text without a line feed, for the checks on unfinished lines
    // below.
    ChildProcess child(Shell("read a; echo \"got $a\"; echo oops >&2; printf 'no end'; exit 3"));
    ASSERT_TRUE(child.write("hello\n", Clock::now() + Limit));
    // wait_for takes nothing, so the same line is still there for take_line.
    ASSERT_TRUE(child.wait_for("got hello\n", 0, Clock::now() + Limit)) << child.output();
    EXPECT_EQ(child.take_line(), "got hello");
    EXPECT_TRUE(child.read_to_end(Clock::now() + Limit));
    EXPECT_EQ(child.take_line(), std::nullopt) << "an unfinished last line is no line";
    EXPECT_EQ(child.take_rest(), "no end");
    EXPECT_EQ(child.output(), "got hello\nno end") << "lines taken stay in the output";
    EXPECT_EQ(child.errors(), "oops\n");
    const test_support::Exit exit = child.wait_exit(Clock::now() + Limit);
    EXPECT_TRUE(exit.exited);
    EXPECT_EQ(exit.code, 3);
    EXPECT_FALSE(exit.killed);
}

TEST(ChildProcessTest, TakeThroughTakesUpToTheTextAndReadsOnFromThere) {
    ChildProcess child(Shell("printf 'one two\\nthree two\\nend'"));
    // The output is "one two\nthree two\nend". The first call takes 7 characters; the second
    // searches from offset 7, finds "two" at 14 and takes up to 17. The failed third call leaves
    // that position alone, so take_rest starts at 17.
    EXPECT_EQ(child.take_through("two", Clock::now() + Limit), "one two");
    EXPECT_EQ(child.take_through("two", Clock::now() + Limit), "\nthree two") << "on from the text taken";
    EXPECT_EQ(child.take_through("never", Clock::now() + Limit), std::nullopt) << "the output ended first";
    EXPECT_EQ(child.take_rest(), "\nend") << "a text that never came takes nothing";
}

TEST(ChildProcessTest, ClosingTheInputEndsAReaderAndASignalEndsASleeper) {
    ChildProcess reader(Shell("cat; echo done"));
    ASSERT_TRUE(reader.write("a\nb\n", Clock::now() + Limit));
    // cat ends only at the end of its input; without this close, read_to_end would wait out its
    // whole deadline.
    reader.close_input();
    EXPECT_TRUE(reader.read_to_end(Clock::now() + Limit));
    EXPECT_EQ(reader.output(), "a\nb\ndone\n");
    EXPECT_EQ(reader.wait_exit(Clock::now() + Limit).code, 0);

    // exec puts sleep in the shell's place, so the signal reaches the sleeper itself and no second
    // process is left holding the pipes.
    ChildProcess sleeper(Shell("exec sleep 60"));
    sleeper.send_signal(SIGTERM);
    const test_support::Exit exit = sleeper.wait_exit(Clock::now() + Limit);
    EXPECT_FALSE(exit.exited);
    EXPECT_EQ(exit.signal, SIGTERM);
    EXPECT_FALSE(exit.killed);
}

TEST(ChildProcessTest, DeadlinesEndEveryWait) {
    ChildProcess silent(Shell("exec sleep 60"));
    // All four waits share this one deadline. The first uses it up, so the others also show that a
    // deadline already past is honoured at once.
    const auto soon = Clock::now() + 50ms;
    EXPECT_FALSE(silent.wait_for("never", 0, soon));
    EXPECT_FALSE(silent.read_some(soon));
    EXPECT_FALSE(silent.read_to_end(soon));
    const test_support::Exit exit = silent.wait_exit(soon);
    EXPECT_TRUE(exit.killed) << "a program that outlives its deadline is killed";
    EXPECT_EQ(exit.signal, SIGKILL);
}

TEST(ChildProcessTest, WritingToAProgramThatHasGoneFailsWithoutEndingTheTest) {
    ChildProcess gone(Shell("exit 0"));
    // Once the program has ended, nobody reads its input pipe. A plain write there raises SIGPIPE,
    // which by default ends the writing process, so reaching the check below is part of the test.
    gone.wait_exit(Clock::now() + Limit);
    EXPECT_FALSE(gone.write(std::string(1 << 20, 'x'), Clock::now() + Limit));
}

TEST(ChildProcessTest, AWriteLargerThanAPipeDoesNotBlockOnTheProgramsOutput) {
    // The program echoes everything: the test must read while it writes.
    ChildProcess echo(Shell("cat"));
    // 1 << 20 is 1048576 bytes, while a Linux pipe holds 64 KiB by default. If the test only
    // wrote, cat would block on its full output and stop reading, and both sides would wait for
    // each other.
    const std::string text(1 << 20, 'y');
    ASSERT_TRUE(echo.write(text, Clock::now() + Limit));
    echo.close_input();
    EXPECT_TRUE(echo.read_to_end(Clock::now() + Limit));
    EXPECT_EQ(echo.output().size(), text.size());
}

TEST(ChildProcessTest, FolderEnvironmentErrorFileAndNoInput) {
    test_support::TempFolder folder;
    Launch launch = Shell("pwd; echo \"$ONLY\"; echo to-file >&2; [ -e /dev/fd/0 ] || echo no-input", Input::none);
    launch.directory = folder.path().string();
    // This list is the whole environment, so it has to name PATH again.
    launch.environment = std::vector<std::string>{"ONLY=this", "PATH=/usr/bin:/bin"};
    launch.error_file = folder.file("errors.txt");
    ChildProcess child(launch);
    EXPECT_TRUE(child.read_to_end(Clock::now() + Limit));
    // The temporary folder's path may contain symbolic links; with no PWD in its environment the
    // shell prints the resolved path, hence canonical.
    EXPECT_EQ(child.output(), std::filesystem::canonical(folder.path()).string() + "\nthis\nno-input\n");
    EXPECT_EQ(child.wait_exit(Clock::now() + Limit).code, 0);
    EXPECT_EQ(child.errors(), "");
    EXPECT_EQ(folder.read("errors.txt"), "to-file\n");
}

TEST(ChildProcessTest, WhatCannotStartIsAnError) {
    test_support::TempFolder folder;
    Launch missing_folder = Shell("true");
    missing_folder.directory = folder.file("missing");
    Launch not_executable = Shell("true");
    folder.write("plain", "");
    // A word with a slash skips the PATH search, so this failure comes from starting the file, not
    // from finding it.
    not_executable.command = {folder.file("plain")};
    Launch not_on_path = Shell("true");
    not_on_path.command = {"velmora-no-such-program"};
    for (const Launch& launch : {missing_folder, not_executable, not_on_path}) {
        EXPECT_THROW(ChildProcess{launch}, std::runtime_error) << launch.command[0];
    }
}

TEST(ChildProcessTest, WaitingForSeveralProgramsReturnsWhenOneHasALine) {
    ChildProcess quiet(Shell("exec sleep 60"));
    // The sleep keeps the talker's output open, so the wait must end because of the line, not
    // because the output ended.
    ChildProcess talker(Shell("echo hi; exec sleep 60"));
    ChildProcess* both[] = {&quiet, &talker};
    const auto deadline = Clock::now() + Limit;
    while (!talker.take_line() && Clock::now() < deadline) ChildProcess::wait_for_output(both, deadline);
    EXPECT_EQ(talker.output(), "hi\n");
}

// A terminal in its usual mode turns LF into CR LF; the shown text has no CR
// and no control sequences, and a cursor move right counts as blanks.
TEST(ChildProcessTest, ATerminalsShownTextAndRawOutput) {
    // The sequences are a move right by three, a window title and bold. Shown text keeps three
    // blanks for the move and drops the other two: "a   bcX". The read keeps the shell waiting for
    // the typed line.
    const std::string script = "printf 'a\\033[3Cb\\033]0;title\\007c\\033[1mX\\n'; read line; echo \"[$line]\"";
    struct Case {
        bool shown;
        // The raw text is split after \x07 because a hex escape takes in every hex digit that
        // follows, and c is one.
        std::string expected;
    } cases[] = {
        {true, "a   bcX\n"},
        {false, "a\x1b[3Cb\x1b]0;title\x07" "c\x1b[1mX\r\n"},
    };
    for (const Case& c : cases) {
        Launch launch = Shell(script, Input::session_terminal);
        launch.shown_text = c.shown;
        ChildProcess child(launch);
        ASSERT_TRUE(child.wait_for(c.expected, 0, Clock::now() + Limit)) << c.shown << child.output();
        ASSERT_TRUE(child.write("typed\r", Clock::now() + Limit)) << "Enter ends the line";
        // The terminal echoes "typed" by itself; only the brackets prove that the shell read the
        // line.
        EXPECT_TRUE(child.wait_for("[typed]", 0, Clock::now() + Limit)) << c.shown << child.output();
        EXPECT_EQ(child.wait_exit(Clock::now() + Limit).code, 0);
    }
}

}  // namespace
