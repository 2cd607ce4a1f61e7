// SPDX-License-Identifier: GPL-3.0-or-later
// Inputs that must neither crash nor hang the adapter.
#include "adapter_process.h"

#include <gtest/gtest.h>

namespace adapter_test {
namespace {

constexpr std::size_t kHugeLine = 10'000'000;

class HostileInput : public testing::Test {
protected:
    Outcome run(const std::string& command, const std::string& input) {
        adapter_.write_config(command_config(command));
        return run_adapter(adapter_, input, kLimit);
    }
    AdapterCopy adapter_;
};

TEST_F(HostileInput, TenMegabyteLinesBothWays) {
    Outcome outcome = run(mock_engine(), std::string(kHugeLine, 'x') + "\nquit\n");
    EXPECT_EQ(outcome.out, "got 10000000 bytes\nbye\n");

    outcome = run(mock_engine() + " flood 10000000", "quit\n");
    ASSERT_EQ(outcome.out.size(), kHugeLine + 5);
    EXPECT_EQ(outcome.out.substr(kHugeLine - 1), "a\nbye\n");
}

TEST_F(HostileInput, InvalidUtf8FromTheGuiEndsThatDirectionQuietly) {
    Outcome outcome = run(mock_engine(), "hello\n\xC3(\nisready\nquit\n");
    EXPECT_EQ(outcome.out, "got hello\nend of input\n");
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.status, 0);
}

TEST_F(HostileInput, InvalidUtf8FromTheEngineEndsThatDirectionQuietly) {
    Outcome outcome = run(mock_engine() + " invalid", "isready\nquit\n");
    EXPECT_EQ(outcome.out, "before\n");
    EXPECT_EQ(outcome.err, "");
    // The engine's output is no longer read: it ends at "quit", or of a broken
    // pipe when it writes first (sh reports that as 141; on Windows the write
    // fails and the engine ends at "quit").
    EXPECT_TRUE(outcome.status == 0 || outcome.status == 141) << outcome.status;
}

TEST_F(HostileInput, EngineThatExitsAtOnce) {
    std::string input;
    for (int i = 0; i < 1000; ++i) input += "isready\n";
    Outcome outcome = run("exit 0", input);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.status, 0);
}

TEST_F(HostileInput, EngineThatNeverReads) {
    // Far more than a pipe holds: the queue takes it, and the run ends with the engine.
    adapter_.write_config(command_config(mock_engine() + " never-read 1"));
    AdapterProcess gui(adapter_.executable());
    gui.send(std::string(2'000'000, 'y') + "\n" + std::string(100'000, '\n') + "quit\n");
    Outcome outcome = gui.finish(kLimit, AdapterProcess::Input::keep_open);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, "");
}

}  // namespace
}  // namespace adapter_test
