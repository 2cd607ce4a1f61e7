// The relay between GUI and engine: lines, terminators, "quit", how runs end.
#include "adapter_process.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace adapter_test {
namespace {

const std::string kMock = MOCK_ENGINE_BIN;

class Relay : public testing::Test {
protected:
    Outcome run(const std::string& command, const std::string& input) {
        adapter_.write_config(command_config(command));
        return run_adapter(adapter_, input);
    }
    AdapterCopy adapter_;
};

struct StatusCase {
    const char* command;
    int status;
};

void PrintTo(const StatusCase& c, std::ostream* out) {
    *out << c.command;
}

class ExitStatus : public testing::TestWithParam<StatusCase> {};

TEST_P(ExitStatus, FollowsTheEngine) {
    AdapterCopy adapter;
    std::string command = GetParam().command;
    if (std::size_t at = command.find("MOCK"); at != std::string::npos) command.replace(at, 4, kMock);
    adapter.write_config(command_config(command));
    EXPECT_EQ(run_adapter(adapter, "").status, GetParam().status) << command;
}

INSTANTIATE_TEST_SUITE_P(
    Engine, ExitStatus,
    testing::Values(StatusCase{"exit 0", 0}, StatusCase{"exit 3", 3}, StatusCase{"exit 255", 255},
                    // POSIX keeps only the low eight bits of an exit code: 256 arrives as 0.
                    StatusCase{"exit 256", 0},
                    StatusCase{"exec MOCK crash", 1},  // killed by a signal
                    StatusCase{"kill -KILL $$", 1}));

TEST_F(Relay, CarriageReturnsAndEmptyLinesBothWays) {
    const std::string lines = "a\r\nb\r\r\n\n\r\nlast\r";
    // Towards the engine: terminators become one LF, empty lines are kept.
    std::string received = (adapter_.folder() / "received").string();
    run("cat > '" + received + "'", lines);
    std::ifstream file(received, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "a\nb\r\n\n\nlast\r\n");
    // Towards the GUI: the same, but empty lines are not passed on.
    EXPECT_EQ(run("printf 'a\\r\\nb\\r\\r\\n\\n\\r\\nlast\\r'", "").out, "a\nb\r\nlast\r\n");
    EXPECT_EQ(run(kMock, "\n\r\nquit\n").out, "got \ngot \nbye\n");
}

TEST_F(Relay, OnlyAnExactQuitEndsTheWriter) {
    EXPECT_EQ(run(kMock, "quit \nisready\nquit\nisready\n").out, "got quit \nreadyok\nbye\n");
}

TEST_F(Relay, EndOfGuiInputWithoutQuitClosesTheEnginesInput) {
    Outcome outcome = run(kMock, "hello\nisready");
    EXPECT_EQ(outcome.out, "got hello\nreadyok\nend of input\n");
    EXPECT_EQ(outcome.status, 0);
}

TEST_F(Relay, RunEndsWhenTheEngineEndsThoughTheGuiStaysOpen) {
    adapter_.write_config(command_config(kMock));
    AdapterProcess process(adapter_.executable());
    process.send("isready\nquit\n");
    Outcome outcome = process.finish(10s, AdapterProcess::Input::keep_open);
    EXPECT_EQ(outcome.out, "readyok\nbye\n");
    EXPECT_EQ(outcome.status, 0);

    adapter_.write_config(command_config("exit 4"));
    AdapterProcess quick(adapter_.executable());
    EXPECT_EQ(quick.finish(10s, AdapterProcess::Input::keep_open).status, 4);
}

TEST_F(Relay, GuiLineThatARuleTurnsIntoQuitEndsTheWriter) {
    adapter_.write_config(command_config(kMock) + "[[replace_input]]\nfind = \"^exit$\"\nreplace_with = \"quit\"\n");
    Outcome outcome = run_adapter(adapter_, "exit\nisready\n");
    EXPECT_EQ(outcome.out, "bye\n");
}

TEST_F(Relay, GuiThatStopsReadingEndsTheRunWithStatusOne) {
    adapter_.write_config(command_config(kMock));
    AdapterProcess process(adapter_.executable());
    process.close_output();
    process.send("isready\n");
    Outcome outcome = process.finish();
    EXPECT_EQ(outcome.status, 1);  // a failed write, not a death by SIGPIPE
    EXPECT_NE(outcome.err.find("Error flushing stdout.\n---------\nBroken pipe (os error 32)"), std::string::npos)
        << outcome.err;
}

}  // namespace
}  // namespace adapter_test
