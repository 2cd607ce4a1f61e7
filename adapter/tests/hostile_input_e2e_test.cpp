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

// A line that is not UTF-8, as a Windows GUI or engine sends a name in its code
// page, is read as code page 1252 and relayed as UTF-8; the session goes on,
// and the log says so once for each direction.
TEST_F(HostileInput, CodePageLinesFromTheGuiAreRelayed) {
    adapter_.write_config(command_config(mock_engine()) + "logging = true\n");
    Outcome outcome = run_adapter(adapter_, "xboard\nprotover 2\nname J\xF6rg\nping 1\n\xC3(\nquit\n");
    EXPECT_EQ(outcome.out, "got xboard\ngot protover 2\ngot name J\xC3\xB6rg\ngot ping 1\ngot \xC3\x83(\nbye\n");
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.status, 0);
    const std::string log = adapter_.read_log();
    const std::string note = " Note: a line from the GUI is not UTF-8: it and any like it are read as Windows-1252\n";
    EXPECT_NE(log.find(note), std::string::npos) << log;
    EXPECT_EQ(log.find(note), log.rfind(note)) << log;
    EXPECT_NE(log.find(" In: name J\xC3\xB6rg\n"), std::string::npos) << log;
}

TEST_F(HostileInput, CodePageLinesFromTheEngineAreRelayed) {
    adapter_.write_config(command_config(mock_engine() + " invalid") + "logging = true\n");
    Outcome outcome = run_adapter(adapter_, "isready\nquit\n");
    EXPECT_EQ(outcome.out, "before\n\xC3\xBF\xC3\xBE broken\nafter\nreadyok\nbye\n");
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_NE(adapter_.read_log().find(" Note: a line from the engine is not UTF-8: it and any like it are read as "
                                       "Windows-1252\n"),
              std::string::npos)
        << adapter_.read_log();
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
