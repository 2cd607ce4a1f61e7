// SPDX-License-Identifier: GPL-3.0-or-later
// Rule rewriting and the UCI handling, seen from the GUI's side.
#include "adapter_process.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace adapter_test {
namespace {

// The log's messages without their timestamps, split by the thread that writes them.
struct LogMessages {
    std::vector<std::string> in;   // "In: ..." from the writer
    // Holds the GUI's line as it was before rewriting; an entry appears just for lines that the
    // adapter changed.
    std::vector<std::string> raw_in;
    std::vector<std::string> out;  // "Out (raw): ..." and "Out: ..." from the engine relay
};

// Each list keeps the log's own order, but how the two threads interleaved is lost. That order
// varies from run to run, so a test can compare each list exactly and the whole log not.
LogMessages split_log(const std::string& log) {
    LogMessages messages;
    std::istringstream lines(log);
    std::string line;
    while (std::getline(lines, line)) {
        // Skips the timestamp of 23 characters and the blank after it. A log line shorter than 24
        // characters would make substr throw.
        std::string message = line.substr(24);
        // Searching backwards from position 0 can match just at the start, so this is a prefix
        // test. Whatever carries neither input prefix counts as output.
        if (message.rfind("In: ", 0) == 0) messages.in.push_back(message);
        else if (message.rfind("In (raw): ", 0) == 0) messages.raw_in.push_back(message);
        else messages.out.push_back(message);
    }
    return messages;
}

TEST(Rewriting, WorkedExampleLineByLine) {
    AdapterCopy adapter;
    adapter.write_config(command_config(mock_engine()) +
                         "logging = true\n[id]\nname = \"Example Engine 2\"\n[option]\nHash = \"256\"\n");
    AdapterProcess gui(adapter.executable());
    gui.send("uci\n");
    // The fixed option comes back as "Hash*", a combo whose single choice is 256, while Threads,
    // which the configuration does not mention, passes unchanged. The line about the parameters
    // file is inserted directly before uciok.
    EXPECT_EQ(gui.read_until("uciok"),
              "id name Example Engine 2\n"
              "id author Someone\n"
              "option name Hash* type combo default 256 var 256\n"
              "option name Threads type spin default 1 min 1 max 8\n"
              "option name * parameters set by type combo default enginewrap.toml var enginewrap.toml\n"
              "uciok\n");
    // The fixed value reaches the engine before anything the GUI sends after uciok.
    gui.send("isready\n");
    // The mock engine echoes the setoption line, which makes the adapter's own command visible
    // here.
    EXPECT_EQ(gui.read_until("readyok"), "got setoption name Hash value 256\nreadyok\n");
    // Setting the fixed "Hash" is blanked, so the engine reads an empty line and answers "got "
    // with nothing behind it. "Hash*" is a different name to the adapter and goes through as
    // typed.
    gui.send("setoption name Hash value 32\nsetoption name Hash* value 256\nquit\n");
    Outcome outcome = gui.finish();
    EXPECT_EQ(outcome.out, "got \ngot setoption name Hash* value 256\nbye\n");
    EXPECT_EQ(outcome.status, 0);

    LogMessages log = split_log(adapter.read_log());
    // The adapter's own setoption stands between uci and isready, and the blanked line is logged
    // as an empty "In: ".
    EXPECT_EQ(log.in, (std::vector<std::string>{"In: uci", "In: setoption name Hash value 256", "In: isready", "In: ",
                                                "In: setoption name Hash* value 256", "In: quit"}));
    EXPECT_EQ(log.raw_in, (std::vector<std::string>{"In (raw): setoption name Hash value 32"}));
    // Raw entries exist for the two lines that were rewritten, id name and Hash. The inserted
    // parameters line has no entry, since it did not come from the engine.
    EXPECT_EQ(log.out, (std::vector<std::string>{
                           "Out (raw): id name Sample 1.0", "Out: id name Example Engine 2", "Out: id author Someone",
                           "Out (raw): option name Hash type spin default 16 min 1 max 1024",
                           "Out: option name Hash* type combo default 256 var 256",
                           "Out: option name Threads type spin default 1 min 1 max 8", "Out: uciok",
                           "Out: got setoption name Hash value 256", "Out: readyok", "Out: got ",
                           "Out: got setoption name Hash* value 256", "Out: bye"}));
}

// Nothing remembers that the options were already sent: a second handshake sends them again.
TEST(Rewriting, UciokTwiceQueuesTheOptionsTwice) {
    AdapterCopy adapter;
    adapter.write_config(command_config(mock_engine()) + "[option]\nThreads = \"2\"\n");
    AdapterProcess gui(adapter.executable());
    std::string announcement = "option name * parameters set by type combo default enginewrap.toml var enginewrap.toml\n";
    std::string dialogue;
    for (int round = 0; round < 2; ++round) {
        gui.send("uci\n");
        std::string handshake = gui.read_until("uciok");
        EXPECT_NE(handshake.find(announcement + "uciok\n"), std::string::npos) << handshake;
        // The echo of the first round's setoption may arrive before or within the second
        // handshake, so all the output is collected and searched as one text.
        dialogue += handshake;
    }
    // The engine answers in order, so once readyok is there, both echoes have been read.
    gui.send("isready\n");
    dialogue += gui.read_until("readyok");
    std::string setoption = "got setoption name Threads value 2\n";
    std::size_t first = dialogue.find(setoption);
    ASSERT_NE(first, std::string::npos) << dialogue;
    // Starting one character after the first hit finds a second, separate echo.
    EXPECT_NE(dialogue.find(setoption, first + 1), std::string::npos) << dialogue;
    gui.send("quit\n");
    EXPECT_EQ(gui.finish().status, 0);
}

TEST(Rewriting, RulesInBothDirections) {
    AdapterCopy adapter;
    adapter.write_config(command_config(mock_engine()) +
                         "logging = true\n"
                         "[[replace_input]]\nfind = '^(\\w+) (\\w+)'\nreplace_with = '$2-$1 $$ ${1}x'\n"
                         "[[replace_output]]\nfind = '^got this-drop.*'\nreplace_with = ''\n"
                         "[[replace_output]]\nfind = 'got'\nreplace_with = 'engine read'\n");
    // The input rule turns "hello world again" into "world-hello $ hellox again": "$$" gives one
    // dollar, and the braces keep the x out of the group name. "drop this" becomes "this-drop $
    // dropx", whose echo the first output rule empties. "quit" has no second word, so it stays as
    // it is and ends the run.
    Outcome outcome = run_adapter(adapter, "hello world again\ndrop this\nquit\n");
    EXPECT_EQ(outcome.out, "engine read world-hello $ hellox again\nbye\n");
    std::string log = adapter.read_log();
    EXPECT_NE(log.find(" Out: \n"), std::string::npos);  // the emptied line is logged, not passed on
    EXPECT_NE(log.find(" In (raw): hello world again\n"), std::string::npos);
    EXPECT_EQ(log.find(" In (raw): quit\n"), std::string::npos);  // unchanged lines have no raw entry
}

TEST(Rewriting, FaultyPatternIsReportedAtTheFirstLineOfItsDirection) {
    AdapterCopy adapter;
    adapter.write_config(command_config(mock_engine()) + "[[replace_output]]\nfind = '(?=x)'\nreplace_with = ''\n");
    AdapterProcess gui(adapter.executable());
    gui.send("isready\n");
    // The input stays open, so it is the fault that ends the run, not the end of the GUI's input.
    Outcome outcome = gui.finish(kLimit, AdapterProcess::Input::keep_open);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_TRUE(is_fatal_report(outcome.err, "Invalid regex for output.", "invalid perl operator: (?="));

    // No GUI line passes, so the faulty input rule is never compiled.
    adapter.write_config(command_config("echo hi") + "[[replace_input]]\nfind = '(a)\\1'\nreplace_with = ''\n");
    outcome = run_adapter(adapter, "");
    EXPECT_EQ(outcome.out, "hi\n");
    EXPECT_EQ(outcome.status, 0);

    // The same rule is fatal as soon as one GUI line has to pass through it.
    adapter.write_config(command_config(mock_engine()) + "[[replace_input]]\nfind = '(a)\\1'\nreplace_with = ''\n");
    outcome = run_adapter(adapter, "uci\n");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_TRUE(is_fatal_report(outcome.err, "Invalid regex for input.", "invalid escape sequence: \\1"));
}

}  // namespace
}  // namespace adapter_test
