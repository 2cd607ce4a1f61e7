// Real engines behind the adapter.
#include "adapter_process.h"

#include <gtest/gtest.h>

namespace adapter_test {
namespace {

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
    AdapterCopy adapter;
    adapter.write_config(command_config(STOCKFISH_BIN) +
                         "logging = true\n[id]\nname = \"Example Engine 2\"\n[option]\nHash = \"32\"\n");
    AdapterProcess gui(adapter.executable());
    gui.send("uci\n");
    std::string handshake = gui.read_until("uciok", 20s);
    EXPECT_NE(handshake.find("id name Example Engine 2\n"), std::string::npos) << handshake;
    EXPECT_NE(handshake.find("option name Hash* type combo default 32 var 32\n"), std::string::npos);
    EXPECT_NE(handshake.find("option name * parameters set by type combo default enginewrap.toml var enginewrap.toml\n"
                             "uciok\n"),
              std::string::npos);

    gui.send("isready\n");
    EXPECT_EQ(read_line_starting(gui, "readyok", 20s), "readyok");
    gui.send("position startpos moves e2e4 e7e5\ngo depth 6\n");
    EXPECT_EQ(read_line_starting(gui, "bestmove ", 60s).substr(0, 9), "bestmove ");
    gui.send("quit\n");
    Outcome outcome = gui.finish(20s);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_NE(adapter.read_log().find(" In: setoption name Hash value 32\n"), std::string::npos);
#endif
}

TEST(RealEngine, VelmoraPlaysOverXboard) {
#ifndef VELMORA_BIN
    GTEST_SKIP() << "velmora is not built in this tree";
#else
    AdapterCopy adapter;
    adapter.write_config(command_config(VELMORA_BIN));
    AdapterProcess gui(adapter.executable());
    // The engine announces its move as "my move is ..." and, for the GUI, "1. ... e7e5".
    gui.send("xboard\nnew\ndepth 3\nforce\ne2e4\ngo\n");
    EXPECT_EQ(read_line_starting(gui, "1. ... ", 60s).substr(0, 7), "1. ... ");
    gui.send("d2d4\n");
    EXPECT_EQ(read_line_starting(gui, "2. ... ", 60s).substr(0, 7), "2. ... ");
    gui.send("quit\n");
    EXPECT_EQ(gui.finish(20s).status, 0);
#endif
}

}  // namespace
}  // namespace adapter_test
