// SPDX-License-Identifier: GPL-3.0-or-later
#include "line_processing.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using StringMap = std::map<std::string, std::string>;

// Output rules come before input rules, so a test that needs only GUI rules passes an empty list
// in between.
Config make_config(StringMap id, StringMap option, std::vector<Replacement> output = {},
                   std::vector<Replacement> input = {}) {
    Config config;
    config.general.command = "engine";
    config.id = std::move(id);
    config.option = std::move(option);
    config.replace_output = std::move(output);
    config.replace_input = std::move(input);
    return config;
}

// One engine direction and one GUI direction over a given configuration,
// with what the adapter writes to the GUI and queues for the engine captured.
class LineProcessing : public testing::Test {
protected:
    // Must run before engine_line() or gui_line(), which dereference optionals that are empty
    // until then. `config_` is filled first because both contexts and their rule lists are built
    // from it. The callback appends to `written_`, which keeps text written directly to the GUI
    // apart from the line that process_engine_line() returns.
    void use(Config config) {
        config_ = std::move(config);
        engine_.emplace(EngineLineContext{config_, log_, "enginewrap.toml",
                                          RuleList(config_.replace_output, Direction::engine_output), sender_,
                                          [this](std::string_view text) { written_.emplace_back(text); }});
        gui_.emplace(GuiLineContext{config_, log_, RuleList(config_.replace_input, Direction::gui_input)});
    }

    std::string engine_line(std::string_view line) { return process_engine_line(line, *engine_); }
    std::string gui_line(std::string_view line) { return process_gui_line(line, *gui_); }

    // The close request comes first so that the loop takes what is queued and then gets nullopt,
    // instead of waiting for more lines from the still living `sender_`. As this closes the queue,
    // a test calls it once, after its last engine line.
    std::vector<std::string> queued() {
        sender_.request_close();
        std::vector<std::string> lines;
        while (auto line = receiver_.receive()) lines.push_back(*line);
        return lines;
    }

    Config config_;
    LogTarget log_;
    // Declared before the two references below, which bind to its halves: members are initialised
    // in order of declaration.
    std::pair<EngineQueue::Sender, EngineQueue::Receiver> queue_ = EngineQueue::create();
    EngineQueue::Sender& sender_ = queue_.first;
    EngineQueue::Receiver& receiver_ = queue_.second;
    std::optional<EngineLineContext> engine_;
    std::optional<GuiLineContext> gui_;
    std::vector<std::string> written_;
};

// "id name" without a blank and a value passes unchanged although `name` is configured, and "id
// author" passes because it has no entry.
TEST_F(LineProcessing, IdOverrideNeedsTheBlankAfterTheKey) {
    use(make_config({{"name", "Example Engine 2"}}, {}));
    EXPECT_EQ(engine_line("id name Sample 1.0"), "id name Example Engine 2");
    EXPECT_EQ(engine_line("id name"), "id name");
    EXPECT_EQ(engine_line("id author Someone"), "id author Someone");
}

// The line for "Hash Size" also begins with "option name Hash ", so both keys fit it. The result
// carries the shorter key's name and its 256; " Size" and the value 4 appear nowhere.
TEST_F(LineProcessing, OverlappingOptionKeysEndAsTheShorterOne) {
    use(make_config({}, {{"Hash", "256"}, {"Hash Size", "4"}}));
    EXPECT_EQ(engine_line("option name Hash Size type spin default 1 min 1 max 8"),
              "option name Hash* type combo default 256 var 256");
}

// Of the three lines, the one with a trailing blank does not count as "uciok", hence two
// announcements and two rounds of setoption. Within a round the options follow the order of the
// map's keys, Hash before Threads.
TEST_F(LineProcessing, UciokAnnouncesTheFileAndQueuesOptionsEachTime) {
    use(make_config({}, {{"Hash", "256"}, {"Threads", "2"}}));
    EXPECT_EQ(engine_line("uciok"), "uciok");
    EXPECT_EQ(engine_line("uciok "), "uciok ");
    EXPECT_EQ(engine_line("uciok"), "uciok");
    std::string announcement = "option name * parameters set by type combo default enginewrap.toml var enginewrap.toml";
    EXPECT_EQ(written_, (std::vector<std::string>{announcement, announcement}));
    EXPECT_EQ(queued(), (std::vector<std::string>{"setoption name Hash value 256", "setoption name Threads value 2",
                                                  "setoption name Hash value 256", "setoption name Threads value 2"}));
}

// The rule turns "done" into "uciok" before the check for "uciok" is made. The announcement is
// written even though there is no option to queue.
TEST_F(LineProcessing, UciokMadeByARuleCountsAndNoOptionsQueueNothing) {
    use(make_config({}, {}, {{"^done$", "uciok"}}));
    EXPECT_EQ(engine_line("done"), "uciok");
    EXPECT_EQ(written_.size(), 1u);
    EXPECT_TRUE(queued().empty());
}

// Once the engine's writer has ended, a fixed value cannot reach the engine:
// that ends the adapter with its report, as any send that fails.
TEST_F(LineProcessing, SetoptionThatCannotBeSentAtUciokIsFatal) {
    use(make_config({}, {{"Hash", "256"}}));
    { auto closing = std::move(receiver_); }  // the receiving end gone, as when the writer ends
    // EXPECT_EXIT runs the call in a child process, so the exit does not end the test program. The
    // expected text is a regular expression searched for in the child's standard error.
    EXPECT_EXIT(engine_line("uciok"), testing::ExitedWithCode(1),
                "Could not send text to write.\n---------\nsending on a closed channel");
}

TEST_F(LineProcessing, FixedOptionsCannotBeSetByTheGui) {
    use(make_config({}, {{"Hash", "256"}}, {}, {{"^go infinite$", "go depth 5"}}));
    // An empty result stands for a line that is withheld from the engine. The next line, with
    // "Hash*", passes since that is not the configured key.
    EXPECT_EQ(gui_line("setoption name Hash value 32"), "");
    EXPECT_EQ(gui_line("setoption name Hash* value 256"), "setoption name Hash* value 256");
    EXPECT_EQ(gui_line("setoption name Threads value 2"), "setoption name Threads value 2");
    EXPECT_EQ(gui_line("go infinite"), "go depth 5");
}

}  // namespace
