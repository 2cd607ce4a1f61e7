// SPDX-License-Identifier: GPL-3.0-or-later
// Real engines behind the adapter.
#include "adapter_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace adapter_test {
namespace {

using Clock = std::chrono::steady_clock;

// Reads lines until one starts with `prefix`; returns it (empty if none came).
std::string read_line_starting(AdapterProcess& process, const std::string& prefix, std::chrono::milliseconds limit) {
    while (auto line = process.read_line(limit)) {
        if (line->rfind(prefix, 0) == 0) return *line;
    }
    return {};
}

TEST(RealEngine, UciEngineWithIdAndOptionRewriting) {
#ifndef STOCKFISH_BIN
    GTEST_SKIP() << "no UCI engine installed";
#else
    if (windows()) GTEST_SKIP() << "the installed UCI engine is a Linux program";
    AdapterCopy adapter;
    adapter.write_config(command_config(STOCKFISH_BIN) +
                         "logging = true\n[id]\nname = \"Example Engine 2\"\n[option]\nHash = \"32\"\n");
    AdapterProcess gui(adapter.executable());
    gui.send("uci\n");
    std::string handshake = gui.read_until("uciok");
    EXPECT_NE(handshake.find("id name Example Engine 2\n"), std::string::npos) << handshake;
    EXPECT_NE(handshake.find("option name Hash* type combo default 32 var 32\n"), std::string::npos);
    EXPECT_NE(handshake.find("option name * parameters set by type combo default enginewrap.toml var enginewrap.toml\n"
                             "uciok\n"),
              std::string::npos);

    gui.send("isready\n");
    EXPECT_EQ(read_line_starting(gui, "readyok", kLimit), "readyok");
    gui.send("position startpos moves e2e4 e7e5\ngo depth 6\n");
    EXPECT_EQ(read_line_starting(gui, "bestmove ", kLimit).substr(0, 9), "bestmove ");
    gui.send("quit\n");
    Outcome outcome = gui.finish();
    EXPECT_EQ(outcome.status, 0);
    EXPECT_NE(adapter.read_log().find(" In: setoption name Hash value 32\n"), std::string::npos);
#endif
}

TEST(RealEngine, VelmoraPlaysOverXboard) {
    std::filesystem::path velmora = program_under_test::find("velmora");
    if (velmora.empty()) GTEST_SKIP() << "velmora is not among the programs under test";
    AdapterCopy adapter;
    adapter.write_config(command_config(program_view(velmora)));
    AdapterProcess gui(adapter.executable());
    // The engine announces its move as "my move is ..." and, for the GUI, "1. ... e7e5".
    gui.send("xboard\nnew\ndepth 3\nforce\ne2e4\ngo\n");
    EXPECT_EQ(read_line_starting(gui, "1. ... ", kLimit).substr(0, 7), "1. ... ");
    gui.send("d2d4\n");
    EXPECT_EQ(read_line_starting(gui, "2. ... ", kLimit).substr(0, 7), "2. ... ");
    gui.send("quit\n");
    EXPECT_EQ(gui.finish().status, 0);
}

// WinBoard sends the opponent's name in the Windows code page: the engine gets
// it as UTF-8 and the session goes on.
TEST(RealEngine, VelmoraAnswersAfterANameInTheCodePage) {
    std::filesystem::path velmora = program_under_test::find("velmora");
    if (velmora.empty()) GTEST_SKIP() << "velmora is not among the programs under test";
    AdapterCopy adapter;
    adapter.write_config(command_config(program_view(velmora)));
    AdapterProcess gui(adapter.executable());
    gui.send("xboard\nprotover 2\nname J\xF6rg\nping 1\n");
    EXPECT_EQ(read_line_starting(gui, "pong", kLimit), "pong 1");
    gui.send("new\nsd 2\ngo\n");
    EXPECT_EQ(read_line_starting(gui, "move ", kLimit).substr(0, 5), "move ");
    gui.send("quit\n");
    EXPECT_EQ(gui.finish().status, 0);
}

// The commented example of a sample configuration, uncommented: the lines
// from "# [general]" to the end of the block, without their "# ", the
// engine's program named by its path, and a log for the test to read.
std::string uci_example(const std::string& sample_path, const std::filesystem::path& velmora) {
    std::ifstream sample(sample_path);
    std::string line, example;
    bool inside = false;
    while (std::getline(sample, line)) {
        if (line == "# [general]") inside = true;
        if (!inside) continue;
        if (line.rfind("# ", 0) != 0) break;
        line = line.substr(2);
        if (line.rfind("command = \"", 0) == 0) {  // the program's own name, then its arguments
            const size_t name_end = line.find_first_of(" \"", 11);
            line = "command = " + toml_string(program_view(velmora) + line.substr(name_end, line.size() - 1 - name_end));
        }
        if (line == "logging = false") line = "logging = true";
        example += line + "\n";
    }
    return example;
}

// The samples' UCI example: the GUI sees the imposed name and a fixed Hash,
// the adapter sets it at "uciok", and velmora plays in UCI behind it.
TEST(RealEngine, VelmoraSpeaksUciBehindTheSamplesExample) {
    std::filesystem::path velmora = program_under_test::find("velmora");
    if (velmora.empty()) GTEST_SKIP() << "velmora is not among the programs under test";
    for (const char* sample : {"/doc/enginewrap.toml", "/packaging/windows/enginewrap.toml"}) {
        AdapterCopy adapter;
        const std::string config = uci_example(PROJECT_SOURCE_DIR + std::string(sample), velmora);
        ASSERT_NE(config.find("[option]\n\"Hash\" = \"64\"\n"), std::string::npos) << sample << "\n" << config;
        adapter.write_config(config);
        AdapterProcess gui(adapter.executable());
        gui.send("uci\n");
        const std::string handshake = gui.read_until("uciok");
        EXPECT_NE(handshake.find("id name Velmora UCI\n"), std::string::npos) << sample << handshake;
        EXPECT_NE(handshake.find("option name Hash* type combo default 64 var 64\n"), std::string::npos) << handshake;
        // The GUI's own Hash is dropped; the engine got the imposed one and took it silently.
        gui.send("setoption name Hash value 16\nisready\n");
        EXPECT_EQ(read_line_starting(gui, "readyok", kLimit), "readyok");
        gui.send("position startpos moves e2e4 e7e5\ngo depth 5\n");
        EXPECT_EQ(read_line_starting(gui, "bestmove ", kLimit).substr(0, 9), "bestmove ");
        gui.send("quit\n");
        const Outcome outcome = gui.finish();
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.out.find("info string setoption"), std::string::npos) << outcome.out;
        const std::string log = adapter.read_log();
        EXPECT_NE(log.find(" In: setoption name Hash value 64\n"), std::string::npos) << log;
        EXPECT_EQ(log.find(" In: setoption name Hash value 16\n"), std::string::npos) << log;
    }
}

// One side of a game as a GUI sees it: an adapter fronting velmora.
struct Player {
    explicit Player(const std::filesystem::path& velmora) {
        adapter.write_config(command_config(program_view(velmora) + " -l- -b-"));
        process.emplace(adapter.executable());
    }
    AdapterCopy adapter;
    std::optional<AdapterProcess> process;
    std::string transcript;  // every line read, for the failure report
    long centiseconds = 0;   // the clock the test keeps for this side
};

struct Reply {
    std::string move;    // the engine's move, or empty
    std::string result;  // a result line, or empty
};

// Reads until the engine answers with its move (after `marker`) or a result line.
Reply next_reply(Player& player, const std::string& marker, std::chrono::milliseconds limit) {
    auto deadline = Clock::now() + limit;
    while (Clock::now() < deadline) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        std::optional<std::string> line = player.process->read_line(std::max(left, std::chrono::milliseconds(1)));
        if (!line) break;
        player.transcript += *line + "\n";
        for (const char* result : {"1-0 {", "0-1 {", "1/2-1/2 {"}) {
            if (line->rfind(result, 0) == 0) return {"", *line};
        }
        if (line->rfind(marker, 0) == 0) return {line->substr(marker.size()), ""};
        if (line->rfind("Illegal move", 0) == 0) ADD_FAILURE() << *line;
    }
    return {};
}

// A GUI's whole game: two adapters, each fronting velmora with polling on, play
// each other through xboard commands relayed by the test, which keeps both
// clocks; the white side ponders, so the moves it receives (each sent in one
// write with "time" and "otim") are ponder hits or misses. Each engine checks
// the other's moves: an "Illegal move" line fails the test.
TEST(RealEngine, VelmoraPlaysAWholeGameWithPonderingThroughTheAdapter) {
    std::filesystem::path velmora = program_under_test::find("velmora");
    if (velmora.empty()) GTEST_SKIP() << "velmora is not among the programs under test";
    constexpr long kGameCentiseconds = 2000;
    Player white(velmora), black(velmora);
    Player* side[2] = {&white, &black};
    const std::string opening = "xboard\nnew\nlevel 0 0:" + std::to_string(kGameCentiseconds / 100) + " 0\n";
    white.process->send(opening + "hard\nforce\n");
    black.process->send(opening + "easy\n");
    white.centiseconds = black.centiseconds = kGameCentiseconds;

    std::string result, last_move;
    for (int ply = 0; ply < 600 && result.empty(); ++ply) {
        Player& mover = *side[ply % 2];
        Player& other = *side[1 - ply % 2];
        // A side that has used up its time keeps a little, so the game goes on;
        // whether the engines keep to their clocks is not this test's concern.
        std::string timing = "time " + std::to_string(std::max(mover.centiseconds, 50L)) + "\notim " +
                             std::to_string(std::max(other.centiseconds, 50L)) + "\n";
        auto start = Clock::now();
        mover.process->send(timing + (ply == 0 ? "go\n" : last_move + "\n"));
        Reply reply = next_reply(mover, std::to_string(ply / 2 + 1) + ". ... ", kLimit);
        mover.centiseconds -= std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count() / 10;
        if (!reply.result.empty()) {
            result = reply.result;
        } else if (reply.move.empty()) {
            // The move before may have ended the game on the other side's board only.
            Reply late = next_reply(other, "\n", std::chrono::milliseconds(2000));
            ASSERT_FALSE(late.result.empty()) << "no answer at ply " << ply << " to " << last_move << "\n--- mover:\n"
                                              << test_support::tail(mover.transcript, 2000) << "\n--- other:\n"
                                              << test_support::tail(other.transcript, 2000);
            result = late.result;
        }
        last_move = reply.move;
    }
    EXPECT_FALSE(result.empty()) << "no result after 600 plies";
    for (Player* player : side) {
        player->process->send("quit\n");
        EXPECT_EQ(player->process->finish().status, 0) << test_support::tail(player->transcript, 2000);
    }
}

}  // namespace
}  // namespace adapter_test
