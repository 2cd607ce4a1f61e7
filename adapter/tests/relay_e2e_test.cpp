// SPDX-License-Identifier: GPL-3.0-or-later
// The relay between GUI and engine: lines, terminators, "quit", how runs end.
#include "adapter_process.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace adapter_test {
namespace {

class Relay : public testing::Test {
protected:
    Outcome run(const std::string& command, const std::string& input) {
        adapter_.write_config(command_config(command));
        return run_adapter(adapter_, input);
    }
    AdapterCopy adapter_;
};

// Exit codes by platform: sh and cmd both know "exit N", but POSIX keeps only
// the low eight bits of a code, while Windows passes all 32 on.
constexpr int kNotHere = -1;

struct StatusCase {
    const char* command;
    int posix_status;
    int windows_status;
};

void PrintTo(const StatusCase& c, std::ostream* out) {
    *out << c.command;
}

class ExitStatus : public testing::TestWithParam<StatusCase> {};

TEST_P(ExitStatus, FollowsTheEngine) {
    int expected = windows() ? GetParam().windows_status : GetParam().posix_status;
    if (expected == kNotHere) GTEST_SKIP() << "not a command of this platform's interpreter";
    AdapterCopy adapter;
    std::string command = GetParam().command;
    if (std::size_t at = command.find("MOCK"); at != std::string::npos) command.replace(at, 4, mock_engine());
    adapter.write_config(command_config(command));
    EXPECT_EQ(run_adapter(adapter, "").status, expected) << command;
}

INSTANTIATE_TEST_SUITE_P(
    Engine, ExitStatus,
    testing::Values(StatusCase{"exit 0", 0, 0}, StatusCase{"exit 3", 3, 3}, StatusCase{"exit 255", 255, 255},
                    StatusCase{"exit 256", 0, 1},
                    StatusCase{"MOCK exit-code 3221225477", kNotHere, 1},  // a crash code, 0xC0000005
                    StatusCase{"MOCK exit-code 4294967295", kNotHere, 1},  // -1 as a signed code
                    StatusCase{"exec MOCK crash", 1, kNotHere},            // killed by a signal
                    StatusCase{"kill -KILL $$", 1, kNotHere}));

TEST_F(Relay, CarriageReturnsAndEmptyLinesBothWays) {
    const std::string lines = "a\r\nb\r\r\n\n\r\nlast\r";
    // Towards the engine: terminators become one LF, empty lines are kept.
    std::filesystem::path received = adapter_.folder() / "received";
    run(mock_engine() + " record " + program_view(received), lines);
    std::ifstream file(received, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "a\nb\r\n\n\nlast\r\n");
    // Towards the GUI: the same, but empty lines are not passed on.
    EXPECT_EQ(run(mock_engine() + " print a CR LF b CR CR LF LF CR LF last CR", "").out, "a\nb\r\nlast\r\n");
    EXPECT_EQ(run(mock_engine(), "\n\r\nquit\n").out, "got \ngot \nbye\n");
}

TEST_F(Relay, OnlyAnExactQuitEndsTheWriter) {
    EXPECT_EQ(run(mock_engine(), "quit \nisready\nquit\nisready\n").out, "got quit \nreadyok\nbye\n");
}

TEST_F(Relay, EndOfGuiInputWithoutQuitClosesTheEnginesInput) {
    Outcome outcome = run(mock_engine(), "hello\nisready");
    EXPECT_EQ(outcome.out, "got hello\nreadyok\nend of input\n");
    EXPECT_EQ(outcome.status, 0);
}

TEST_F(Relay, RunEndsWhenTheEngineEndsThoughTheGuiStaysOpen) {
    adapter_.write_config(command_config(mock_engine()));
    AdapterProcess process(adapter_.executable());
    process.send("isready\nquit\n");
    Outcome outcome = process.finish(kLimit, AdapterProcess::Input::keep_open);
    EXPECT_EQ(outcome.out, "readyok\nbye\n");
    EXPECT_EQ(outcome.status, 0);

    adapter_.write_config(command_config("exit 4"));
    AdapterProcess quick(adapter_.executable());
    EXPECT_EQ(quick.finish(kLimit, AdapterProcess::Input::keep_open).status, 4);
}

TEST_F(Relay, GuiLineThatARuleTurnsIntoQuitEndsTheWriter) {
    adapter_.write_config(command_config(mock_engine()) + "[[replace_input]]\nfind = \"^exit$\"\nreplace_with = \"quit\"\n");
    Outcome outcome = run_adapter(adapter_, "exit\nisready\n");
    EXPECT_EQ(outcome.out, "bye\n");
}

TEST_F(Relay, GuiThatStopsReadingEndsTheRunWithStatusOne) {
    adapter_.write_config(command_config(mock_engine()));
    AdapterProcess process(adapter_.executable());
    process.close_output();
    process.send("isready\n");
    Outcome outcome = process.finish();
    EXPECT_EQ(outcome.status, 1);  // a failed write, not a death by SIGPIPE
    // Wine reports a Linux pipe without a reader as not connected (a pipe of
    // Windows' own would say "being closed", 232).
    EXPECT_TRUE(is_fatal_report(outcome.err, "Error flushing stdout.", OsError{32, "Broken pipe", 233}));
}

// A person at a console: text typed at a terminal (a console under Wine, read
// there as UTF-16) reaches the engine as UTF-8, and the engine's lines come
// back to the screen.
TEST_F(Relay, ConsoleTextBothWays) {
    adapter_.write_config(command_config(mock_engine()) + "logging = true\n");
    AdapterProcess console(adapter_.executable(), AdapterProcess::StandardInput::terminal);
    const std::string typed = "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80";
    console.send(typed + "\r");
    // Wine's console shows a character beyond the first plane as two
    // replacement characters, so the screen is checked up to it.
    EXPECT_TRUE(console.wait_for_text("got caf\xC3\xA9 \xE2\x82\xAC"));
    console.send("quit\r");
    EXPECT_TRUE(console.wait_for_text("bye"));
    EXPECT_EQ(console.finish().status, 0);
    EXPECT_NE(adapter_.read_log().find(" In: " + typed + "\n"), std::string::npos) << adapter_.read_log();
}

TEST_F(Relay, NoStandardInputCountsAsEmptyInput) {
    adapter_.write_config(command_config(mock_engine()));
    AdapterProcess process(adapter_.executable(), AdapterProcess::StandardInput::none);
    Outcome outcome = process.finish();
    EXPECT_EQ(outcome.out, "end of input\n");
    EXPECT_EQ(outcome.status, 0);
}

}  // namespace
}  // namespace adapter_test
