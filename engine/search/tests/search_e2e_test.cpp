// SPDX-License-Identifier: GPL-3.0-or-later
// The search over pipes, as a GUI drives it: pondering with hits and misses,
// input that stops a search, analysis, the interrupt signal, and a whole game
// between two engines with clocks kept by the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "board/generate.h"
#include "board/make_move.h"
#include "board/notation.h"
#include "board/perft.h"
#include "board/position.h"
#include "engine_process.h"
#include "temp_folder.h"

namespace {

class SearchDialogueTest : public ::testing::Test {
 public:
  void SetUp() override { SetPosition(StartFen); }

  EngineRun Run(std::vector<std::string> arguments, const std::string& program = Velmora) {
    EngineRun run;
    run.program = program;
    run.arguments = std::move(arguments);
    run.directory = directory.path().string();
    return run;
  }

  // The coordinate text of the move a long-notation text names ("Ng1-f3" -> "g1f3").
  static std::string Coordinate(const std::string& text) {
    if (text.rfind("O-O-O", 0) == 0) return "o-o-o";
    if (text.rfind("O-O", 0) == 0) return "o-o";
    std::string c = text.substr(1, 2);
    c.append(text, 4, 2);
    if (text.size() > 6 && text[6] != ' ') c += static_cast<char>(text[6] - 'A' + 'a');
    return c;
  }

  // Plays a coordinate move on the test's own board; false when it is not legal.
  static bool Play(const std::string& coordinate) {
    Move list[MAX_MOVES];
    const int count = GenerateMoves(list, SideToMoveInCheck());
    const int index = FindCoordinateMove(coordinate.c_str(), list, count);
    if (index < 0) return false;
    MakeMove(list[index]);
    return true;
  }

  // A legal move of the test's board other than the one named.
  static std::string AnyMoveBut(const std::string& coordinate) {
    Move list[MAX_MOVES];
    const int count = GenerateMoves(list, SideToMoveInCheck());
    for (int i = 0; i < count; i++) {
      char text[MOVE_TEXT_SIZE];
      PrintMove(list[i], text);
      const std::string c = Coordinate(text);
      if (c != coordinate) return c;
    }
    return "";
  }

  // The first word after marker in the output from offset on, once its line is complete.
  static std::string WordAfter(EngineProcess& engine, const std::string& marker, size_t from) {
    if (!engine.WaitFor(marker, 60, from)) return "";
    const size_t start = engine.Output().find(marker, from) + marker.size();
    if (!engine.WaitFor("\n", 10, start)) return "";
    const std::string& output = engine.Output();
    return output.substr(start, output.find_first_of(" \n", start) - start);
  }

  test_support::TempFolder directory;
};

const char* const PonderOpening = "xboard\nnew\nhard\npost\nlevel 40 1 0\ntime 6000\notim 6000\n";

TEST_F(SearchDialogueTest, PonderHitMissAndQuit) {
  EngineProcess engine(Run({"-l-", "-b-"}));
  engine.Send(PonderOpening);
  engine.Send("e2e4\n");
  ASSERT_TRUE(Play("e2e4"));
  ASSERT_TRUE(Play(WordAfter(engine, "1. ... ", 0))) << engine.Output();

  // The expected reply: the ponder search goes on as the real search.
  std::string hint = Coordinate(WordAfter(engine, "Hint: ", 0));
  size_t mark = engine.Output().size();
  engine.Send(hint + "\n");
  ASSERT_TRUE(Play(hint));
  ASSERT_TRUE(engine.WaitFor("2. ... ", 30, mark)) << engine.Output().substr(mark);
  std::string answer = engine.Output().substr(mark);
  EXPECT_EQ(answer.find("your move is"), std::string::npos) << answer;
  EXPECT_EQ(answer.find("search aborted"), std::string::npos) << answer;
  ASSERT_TRUE(Play(WordAfter(engine, "2. ... ", mark)));

  // Another reply: the ponder search stops and the move is played as usual.
  hint = Coordinate(WordAfter(engine, "Hint: ", mark));
  const std::string other = AnyMoveBut(hint);
  mark = engine.Output().size();
  engine.Send(other + "\n");
  ASSERT_TRUE(engine.WaitFor("3. ... ", 30, mark)) << engine.Output().substr(mark);
  answer = engine.Output().substr(mark);
  EXPECT_LT(answer.find("\nyour move is "), answer.find("my move is ")) << answer;

  // "quit" during a ponder search ends the program at once.
  ASSERT_TRUE(engine.WaitFor("Hint: ", 30, mark));
  engine.Send("quit\n");
  const EngineResult result = engine.Finish();
  EXPECT_FALSE(result.timedOut);
  EXPECT_EQ(result.status, 0);
  EXPECT_NE(result.output.find("Good bye!"), std::string::npos);
}

// A blank line ends the input handler with the next line already read from the
// pipe: the poll must still see it, or the ponder search would never end.
TEST_F(SearchDialogueTest, LinesArrivingInOneWriteDuringPonderAreAllSeen) {
  EngineProcess engine(Run({"-l-", "-b-"}));
  engine.Send(PonderOpening);
  engine.Send("e2e4\n");
  const std::string hint = Coordinate(WordAfter(engine, "Hint: ", 0));
  ASSERT_FALSE(hint.empty()) << engine.Output();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const size_t mark = engine.Output().size();
  engine.Send("\ntime 5900\notim 5800\n" + hint + "\n");
  EXPECT_TRUE(engine.WaitFor("2. ... ", 30, mark)) << engine.Output().substr(mark);
  engine.Send("quit\n");
  EXPECT_EQ(engine.Finish().status, 0);
}

TEST_F(SearchDialogueTest, InputStopsAnOrdinarySearchAndIsThenCarriedOut) {
  EngineProcess engine(Run({"-l-", "-b-", "60"}));  // a minute a move
  engine.Send("xboard\nnew\nforce\ne2e4\ngo\n");
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  engine.Send("post\n");
  ASSERT_TRUE(engine.WaitFor("post on\n", 10)) << engine.Output();
  const std::string& out = engine.Output();
  const size_t interrupted = out.find("interrupted\n"), moved = out.find("my move is "), post = out.find("post on\n");
  EXPECT_LT(interrupted, moved);
  EXPECT_LT(moved, post);
  engine.Send("quit\n");
  EXPECT_EQ(engine.Finish().status, 0);
}

TEST_F(SearchDialogueTest, InterruptSignalStopsTheSearchWhenPollingIsOff) {
  for (const std::string& program : {Velmora, Velmoraf}) {
    EngineProcess engine(Run({"-l-", "-b-", "-o", "-", "60"}, program));
    engine.Send("xboard\nnew\nforce\ne2e4\ngo\n");
    // A signal before the engine runs would end it (as before any program sets
    // up its handling); outside a search the signal is ignored, so it is sent
    // from the engine's answer to the move on until the search has taken it.
    ASSERT_TRUE(engine.WaitFor("your move is ")) << program << engine.Output();
    for (int tries = 0; tries < 40 && !engine.WaitFor("interrupted\n", 0.25); tries++) engine.Interrupt();
    EXPECT_TRUE(engine.WaitFor("1. ... ", 10)) << program << engine.Output();
    EXPECT_NE(engine.Output().find("interrupted\nmy move is "), std::string::npos) << engine.Output();
    engine.Send("quit\n");
    EXPECT_EQ(engine.Finish().status, 0);
  }
}

// With polling off a GUI writes its move and then sends the interrupt. When both
// come before the ponder search has started, the signal finds no search to stop;
// the waiting move must still end the pondering, or the engine ponders on.
TEST_F(SearchDialogueTest, MoveWaitingWhenThePonderSearchStartsIsSeenWithPollingOff) {
  for (const std::string& program : {Velmora, Velmoraf}) {
    EngineProcess engine(Run({"-l-", "-b-", "-o", "-"}, program));
    // At a fixed depth a ponder search runs on until its input is read.
    engine.Send("xboard\nnew\nhard\npost\ndepth 3\n");
    engine.Send("go\ne7e5\n");  // the reply waits before the engine has made its first move
    EXPECT_TRUE(engine.WaitFor("2. ... ", 60)) << program << engine.Output();
    engine.Send("quit\n");
    for (int tries = 0; tries < 40 && !engine.WaitFor("Good bye!", 0.25); tries++) engine.Interrupt();
    EXPECT_EQ(engine.Finish().status, 0) << program;
  }
}

TEST_F(SearchDialogueTest, AnalysisFollowsMovesAndUndoWithoutPlaying) {
  EngineProcess engine(Run({"-l-", "-b-", "-x-"}));
  engine.Send("analyze\n");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  engine.Send("e2e4\n");
  ASSERT_TRUE(engine.WaitFor("your move is Pe2-e4  \n"));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  engine.Send("undo\n");
  ASSERT_TRUE(engine.WaitFor("halfmove back\n"));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  engine.Send("exit\nfen\nquit\n");
  const EngineResult result = engine.Finish();
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.output.find("my move is"), std::string::npos) << result.output;
  EXPECT_NE(result.output.find("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1\n"), std::string::npos)
      << result.output;
}

// The shipped books open the game: the engine plays both sides one "go" at a
// time, every move is legal, and the book moves come with their book report.
TEST_F(SearchDialogueTest, OpeningFromTheShippedBooks) {
  EngineRun run = Run({"-l-"});
  const std::string data = PROJECT_SOURCE_DIR "/data";
  run.environment = {{"VELMORAPBOOKDIR", data}, {"VELMORASBOOKDIR", data}, {"VELMORAECODIR", data}};
  EngineProcess engine(run);
  engine.Send("xboard\nnew\nforce\npost\nlevel 40 1 0\n");
  size_t from = 0;
  std::vector<bool> fromBook;
  for (int ply = 0; ply < 6; ply++) {
    engine.Send("go\n");
    const std::string reply = WordAfter(engine, std::to_string(ply / 2 + 1) + ". ... ", from);
    ASSERT_TRUE(Play(reply)) << "illegal move " << reply << "\n" << engine.Output().substr(from);
    fromBook.push_back(engine.Output().find(" book", from) != std::string::npos);
    from = engine.Output().size();
  }
  // The start position and the reply to any book move are in the book.
  EXPECT_TRUE(fromBook[0] && fromBook[1]) << engine.Output();
  engine.Send("quit\n");
  EXPECT_EQ(engine.Finish().status, 0);
}

// Protocol 1 analyses the start position with the shipped books: the books'
// line as the console prints it, then the search, deeper and deeper.
TEST_F(SearchDialogueTest, AnalysisWithTheShippedBooksSearches) {
  EngineRun run = Run({"-l-"});
  const std::string data = PROJECT_SOURCE_DIR "/data";
  run.environment = {{"VELMORAPBOOKDIR", data}, {"VELMORASBOOKDIR", data}};
  EngineProcess engine(run);
  engine.Send("xboard\nnew\npost\nanalyze\n");
  ASSERT_TRUE(engine.WaitFor("\n  7 ")) << engine.Output();
  engine.Send("exit\nquit\n");
  const std::string output = engine.Finish().output;
  const size_t book = output.find("   0      0       0      0  book1 Pe2-e4  ");
  EXPECT_NE(book, std::string::npos) << output;
  EXPECT_LT(book, output.find("\n  3 ")) << output;
  EXPECT_EQ(output.find(" book", book + 30), std::string::npos) << output;
}

// Two engines play a game through xboard commands alone; the test keeps both
// clocks, relays the moves and checks every move on its own board.
void PlayGame(EngineRun whiteRun, EngineRun blackRun, long centiseconds) {
  using Clock = std::chrono::steady_clock;
  // A game takes minutes: the engines may live that long (each move still has its own limit below).
  whiteRun.timeoutSeconds = blackRun.timeoutSeconds = 900;
  EngineProcess white(whiteRun), black(blackRun);
  EngineProcess* side[2] = {&white, &black};
  long clock[2] = {centiseconds, centiseconds};
  const std::string opening = "xboard\nnew\nlevel 0 0:" + std::to_string(centiseconds / 100) + " 0\n";
  white.Send(opening + "force\n");
  black.Send(opening);
  size_t seen[2] = {0, 0};
  std::string result;
  std::string lastMove;
  // The first result line either engine printed, or "".
  auto resultLine = [&]() -> std::string {
    for (EngineProcess* engine : side)
      for (const char* line : {"1-0 {", "0-1 {", "1/2-1/2 {"}) {
        const size_t at = engine->Output().find(line);
        if (at != std::string::npos) return engine->Output().substr(at, engine->Output().find('\n', at) - at);
      }
    return "";
  };
  for (int ply = 0; ply < 600 && result.empty(); ply++) {
    const int mover = ply % 2;
    EngineProcess& engine = *side[mover];
    const std::string timing = "time " + std::to_string(clock[mover]) + "\notim " + std::to_string(clock[1 - mover]) + "\n";
    const auto start = Clock::now();
    engine.Send(timing + (ply == 0 ? "go\n" : lastMove + "\n"));
    // The engine answers with its move, or with the result when our move ended the game.
    const std::string marker = std::to_string(ply / 2 + 1) + ". ... ";
    while (!engine.WaitFor(marker, 0.1, seen[mover]) && resultLine().empty() && Clock::now() - start < std::chrono::seconds(60)) {
    }
    result = resultLine();
    if (engine.Output().find(marker, seen[mover]) == std::string::npos) {
      ASSERT_FALSE(result.empty()) << "no answer to ply " << ply << " (" << lastMove << ")\n--- the engine to move:\n"
                                   << test_support::tail(engine.Output(), 3000) << "\n--- the other engine:\n"
                                   << test_support::tail(side[1 - mover]->Output(), 1500);
      break;
    }
    lastMove = SearchDialogueTest::WordAfter(engine, marker, seen[mover]);
    // A side that has used up its time keeps a little, so the game goes on: on
    // a loaded machine the engines' clocks say nothing about them (the soak
    // tool measures how they keep to their time).
    clock[mover] -= std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count() / 10;
    clock[mover] = std::max(clock[mover], 50L);
    ASSERT_TRUE(SearchDialogueTest::Play(lastMove)) << "illegal move " << lastMove << " at ply " << ply << "\n"
                                                    << engine.Output().substr(seen[mover]);
    seen[mover] = engine.Output().size();
    result = resultLine();  // a result that comes later is seen while waiting for the next move
  }
  ASSERT_FALSE(result.empty()) << "no result after 600 plies";
  // A decisive result agrees with the final position on the test's own board.
  Move list[MAX_MOVES];
  const int moves = GenerateMoves(list, SideToMoveInCheck());
  if (result.rfind("1-0", 0) == 0 || result.rfind("0-1", 0) == 0) {
    EXPECT_EQ(moves, 0) << result;
    EXPECT_TRUE(SideToMoveInCheck()) << result;
  }
  for (EngineProcess* engine : side) {
    engine->Send("quit\n");
    const EngineResult end = engine->Finish();
    EXPECT_EQ(end.status, 0) << "signal " << end.signal << (end.timedOut ? ", killed at the deadline" : "")
                             << "\n--- standard error:\n" << end.errors << "\n--- the last output:\n"
                             << test_support::tail(end.output, 1500);
  }
}

TEST_F(SearchDialogueTest, WholeGameBetweenTwoEngines) {
  PlayGame(Run({"-l-", "-b-"}), Run({"-l-", "-b-"}), 3000);
}

// The second build, which cannot poll, plays with polling off.
TEST_F(SearchDialogueTest, WholeGameAgainstTheSecondBuild) {
  PlayGame(Run({"-l-", "-b-"}), Run({"-l-", "-b-", "-o", "-"}, Velmoraf), 1500);
}

}  // namespace
