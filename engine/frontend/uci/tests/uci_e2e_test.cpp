// SPDX-License-Identifier: GPL-3.0-or-later
// UCI over pipes, as GUIs and testers hold it: the handshake and the options,
// "isready" at any time, positions with long move lists and bad input, every
// kind of "go" with exactly one "bestmove", pondering, mate scores and "quit"
// in the middle of a search. How fast the engine answers is measured by
// engine/frontend/bench/uci_latency.py; the bounds here only catch an engine
// that does not answer.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "dialogue.h"
#include "frontend/playing_strength.h"
#include "line_replay.h"

namespace {

const std::vector<std::string> Quiet = {"-l-", "-b-"};  // no learning file, no book
const std::string DataFolder = PROJECT_SOURCE_DIR "/data";

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) n++;
  return n;
}

// A UCI client reads nothing but UCI lines.
bool IsUciLine(const std::string& line) {
  static const std::regex form(
      "(id (name|author) .+|option name .+|uciok|readyok"
      "|bestmove [a-h][1-8][a-h][1-8][nbrq]?( ponder [a-h][1-8][a-h][1-8][nbrq]?)?|bestmove 0000|info string .*"
      "|info depth [0-9]+ seldepth [0-9]+( multipv [0-9]+)? score (cp|mate) -?[0-9]+ nodes [0-9]+ nps [0-9]+"
      "( hashfull [0-9]+)? time [0-9]+( pv( [a-h][1-8][a-h][1-8][nbrq]?)+)?"
      "|info depth [0-9]+ currmove [a-h][1-8][a-h][1-8][nbrq]? currmovenumber [0-9]+"
      "|info depth 0 score (cp|mate) -?[0-9]+ nodes [0-9]+ time [0-9]+ pv [a-h][1-8][a-h][1-8][nbrq]?)");
  return std::regex_match(line, form);
}

// The value after a word of the last "info depth" line of text, or -1.
long long LastInfo(const std::string& text, const std::string& word) {
  const size_t line = text.rfind("info depth ");
  if (line == std::string::npos) return -1;
  const size_t at = text.find(" " + word + " ", line);
  if (at == std::string::npos || at > text.find('\n', line)) return -1;
  return std::stoll(text.substr(at + word.size() + 2));
}

std::string LastScore(const std::string& text) {
  const size_t line = text.rfind("info depth ");
  if (line == std::string::npos) return "<no info line>";
  const size_t at = text.find(" score ", line);
  const size_t end = text.find(" nodes ", at);
  return text.substr(at + 7, end - at - 7);
}

class UciTest : public EngineTest {
 protected:
  // Starts a program and holds the handshake; output is read from there on.
  std::unique_ptr<EngineProcess> Start(std::vector<std::string> arguments = Quiet, const std::string& program = Velmora) {
    auto engine = StartDialogue(program, std::move(arguments), "uci\n", "uciok\n");
    handshakeEnd_ = engine->Awaited();
    return engine;
  }

  // Sends lines and "isready" after them; everything the engine says up to
  // the "readyok" of that "isready".
  std::string Answer(EngineProcess& engine, const std::string& lines) {
    return AnswerBefore(engine, lines, "isready\n", "readyok\n", Count(lines, "isready") + 1);
  }

  // Everything up to and including the next "bestmove" line.
  std::string AwaitBestMove(EngineProcess& engine, double seconds = 120) {
    std::string said = engine.Await("bestmove ", seconds);
    return said + engine.Await("\n");
  }

  // The move of a "bestmove" line.
  static std::string BestMove(const std::string& said) {
    const size_t at = said.rfind("bestmove ");
    if (at == std::string::npos) return "<none>";
    return said.substr(at + 9, said.find_first_of(" \n", at + 9) - at - 9);
  }

  // Quits and checks that the engine ends as it should, having written
  // nothing but UCI lines since the handshake.
  void Quit(EngineProcess& engine) {
    engine.Send("quit\n");
    const EngineResult result = engine.Finish();
    EXPECT_EQ(result.status, 0) << result.output.substr(engine.Awaited());
    EXPECT_FALSE(result.timedOut);
    for (const std::string& line : Lines(result.output.substr(handshakeEnd_))) EXPECT_TRUE(IsUciLine(line)) << line;
  }

  size_t handshakeEnd_ = 0;
};

TEST_F(UciTest, HandshakeNamesTheEngineAndItsOptionsWithTheCommandLinesValues) {
  const std::string weakest = std::to_string(WeakestRating()), full = std::to_string(FullStrengthRating());
  const struct {
    std::vector<std::string> arguments;
    std::string options;
  } cases[] = {
      {{"-l-", "-b-"},
       "option name Hash type spin default 1 min 1 max 1024\n"
       "option name Ponder type check default false\n"
       "option name OwnBook type check default false\n"
       "option name Book Folder type string default <empty>\n"
       "option name Learning Folder type string default <empty>\n"
       "option name Learning type check default false\n"
       "option name Easy Level type spin default 0 min 0 max 100\n"
       "option name UCI_LimitStrength type check default false\n"
       "option name UCI_Elo type spin default " +
           full + " min " + weakest + " max " + full +
           "\n"
           "option name Move Overhead type spin default 0 min 0 max 5000\n"
           "option name MultiPV type spin default 1 min 1 max 64\n"
           "option name Clear Hash type button\n"},
      // A table of 16 MB, pondering and the book; the easy level leaves no table.
      {{"-l-", "-t", "16384", "-p+"},
       "option name Hash type spin default 16 min 1 max 1024\noption name Ponder type check default true\n"
       "option name OwnBook type check default true\n"},
      {{"-l-", "-e", "30"}, "option name Easy Level type spin default 30 min 0 max 100\n"},
      // A rating sets the easy level aside.
      {{"-l-", "-e", "30", "-E", weakest},
       "option name Easy Level type spin default 0 min 0 max 100\noption name UCI_LimitStrength type check default "
       "true\n"
       "option name UCI_Elo type spin default " +
           weakest + " min " + weakest + " max " + full + "\n"},
  };
  for (const auto& c : cases) {
    const std::string said = Dialogue(Run("uci\nquit\n", c.arguments).output);
    // The prompt came before the first line was read.
    EXPECT_NE(said.find("[ white, 1 ]\nid name Velmora Q12\nid author the velmora developers\noption name Hash "),
              std::string::npos)
        << said;
    EXPECT_NE(said.find(c.options), std::string::npos) << said;
    EXPECT_NE(said.find("option name Clear Hash type button\nuciok\n"), std::string::npos) << said;
  }
}

// "uci" comes first, or at least before a game has begun: lines that only set
// something, and "new", begin none. The second build cannot stop its
// searches on request and stays in its own dialogue.
TEST_F(UciTest, UciIsChosenBeforeAGameAndNotByTheSecondBuild) {
  for (const char* before : {"xboard\nprotover 2\n", "new\n", "post\nlevel 40 5 0\nnew\n"})
    EXPECT_NE(Dialogue(Run(std::string(before) + "uci\nisready\n").output).find("uciok\nreadyok\n"), std::string::npos)
        << before;
  for (const char* game : {"force\ne2e4\n", "force\n", "go\n", "analyze\n"}) {
    const std::string late = Dialogue(Run(std::string(game) + "uci\n", {"-l-", "-x-", "-b-"}).output);
    EXPECT_NE(late.find("uci: a game has begun; a UCI client says \"uci\" before any move\n"), std::string::npos)
        << game << late;
    EXPECT_EQ(late.find("uciok"), std::string::npos) << late;
  }

  EngineRun run;
  run.program = Velmoraf;
  run.arguments = {"-l-", "-o", "-"};
  run.directory = directory.path().string();
  const std::string second = RunEngine("uci\nxboard\n", run).output;
  EXPECT_NE(second.find("info string velmoraf cannot stop a search on request; use velmora for UCI\n"
                        "[ white, 1 ]\nxboard mode on\n"),
            std::string::npos)
      << second;
  EXPECT_EQ(second.find("uciok"), std::string::npos) << second;
}

TEST_F(UciTest, EachLineGetsItsAnswerAndBadOptionsChangeNothing) {
  const struct {
    const char* lines;
    std::string answer;
  } cases[] = {
      {"", ""},
      {"debug on\nregister later\n\n   \n", ""},
      {"foo bar\n", "info string unknown command: foo bar\n"},
      {"  \tisready  \n", "readyok\n"},  // blanks around the words
      {"stop\nponderhit\n", ""},           // nothing runs: ignored
      {"setoption name Hash value 16\nsetoption name hash VALUE 8\n", ""},
      {"setoption name Hash value 0\nsetoption name Hash value 1025\nsetoption name Hash value many\n",
       "info string setoption: Hash takes a whole number from 1 to 1024, not \"0\"; it stays as it was\n"
       "info string setoption: Hash takes a whole number from 1 to 1024, not \"1025\"; it stays as it was\n"
       "info string setoption: Hash takes a whole number from 1 to 1024, not \"many\"; it stays as it was\n"},
      {"setoption name Ponder value true\nsetoption name Ponder value false\nsetoption name OwnBook value TRUE\n", ""},
      {"setoption name Ponder value yes\n",
       "info string setoption: Ponder takes true or false, not \"yes\"; it stays as it was\n"},
      {"setoption name Easy Level value 101\nsetoption name Move Overhead value -1\n",
       "info string setoption: Easy Level takes a whole number from 0 to 100, not \"101\"; it stays as it was\n"
       "info string setoption: Move Overhead takes a whole number from 0 to 5000, not \"-1\"; it stays as it was\n"},
      {"setoption name Easy Level value 20\nsetoption name Easy Level value 0\nsetoption name Move Overhead value 50\n", ""},
      {"setoption name Clear Hash\nsetoption name Learning value false\n", ""},
      {"setoption name Style value Risky\nsetoption name Hash\n",
       "info string setoption: unknown option Style\n"
       "info string setoption: Hash takes a whole number from 1 to 1024, not \"\"; it stays as it was\n"},
      {"setoption Hash value 1\n", "info string setoption: \"name\" and an option's name are missing\n"},
      {"uci\n", ""},  // checked below: the handshake again
  };
  auto engine = Start();
  for (const auto& c : cases) {
    const std::string answer = Answer(*engine, c.lines);
    if (std::string(c.lines) == "uci\n") {
      EXPECT_NE(answer.find("id name Velmora Q12\n"), std::string::npos) << answer;
      EXPECT_NE(answer.find("uciok\n"), std::string::npos) << answer;
      continue;
    }
    EXPECT_EQ(answer, c.answer) << c.lines;
  }
  Quit(*engine);
}

// The books and the learning file, as a GUI that cannot pass arguments sets them.
TEST_F(UciTest, BookAndLearningOptionsChooseTheFilesAndTheirUse) {
  const std::string data = program_under_test::program_view(DataFolder);
  auto engine = Start({"-l-"});  // the test's folder holds no book
  engine->Send("position startpos\ngo depth 3\n");
  EXPECT_EQ(AwaitBestMove(*engine).find("book move"), std::string::npos);
  const std::string found = Answer(*engine, "setoption name Book Folder value " + data + "\n");
  EXPECT_NE(found.find("info string primary book " + data + "/pbook.velmora, "), std::string::npos) << found;
  EXPECT_NE(found.find("info string secondary book " + data + "/sbook.velmora, "), std::string::npos) << found;
  engine->Send("position startpos\ngo depth 3\n");
  const std::string book = AwaitBestMove(*engine);
  EXPECT_EQ(book.rfind("info string book move\ninfo depth 0 score cp ", 0), 0u) << book;
  // OwnBook off: the engine searches.
  engine->Send("setoption name OwnBook value false\ngo depth 3\n");
  EXPECT_NE(AwaitBestMove(*engine).find("info depth 3 "), std::string::npos);
  // Back to the command line's choice, which finds none: where they were looked for is said too.
  const std::string missing =
      Answer(*engine, "setoption name OwnBook value true\nsetoption name Book Folder value <empty>\n");
  EXPECT_TRUE(std::regex_match(
      missing, std::regex("info string Velmora: Cannot open both \\[sbook.velmora\\] and \\[pbook.velmora\\]\n"
                          "info string searched for the books in \\., [^\n]+\n")))
      << missing;

  // A learning file in a folder of the GUI's choice; a search deeper than four
  // plies leaves its result there.
  std::filesystem::create_directory(directory.file("learning"));
  directory.write("learning/learn.velmora", std::string(262144, '\0'));
  const std::string folder = program_under_test::program_view(directory.file("learning"));
  EXPECT_EQ(Answer(*engine, "setoption name Learning Folder value " + folder + "\n"), "");  // learning is off
  EXPECT_EQ(Answer(*engine, "setoption name Learning value true\n"),
            "info string learning file " + folder + "/learn.velmora, 262144 bytes\n");
  engine->Send("position startpos moves g1f3 g8f6 b1c3 b8c6 e2e4 e7e5 d2d4\ngo depth 6\n");
  AwaitBestMove(*engine);
  EXPECT_NE(directory.read("learning/learn.velmora").find_first_not_of('\0'), std::string::npos);
  Quit(*engine);
}

TEST_F(UciTest, IsreadyDuringASearchIsAnsweredAndTheSearchGoesOn) {
  auto engine = Start();
  engine->Send("position startpos moves e2e4\ngo infinite\n");
  engine->Await("info depth 6 ");
  const std::string during = Answer(*engine, "");
  EXPECT_EQ(during.find("bestmove"), std::string::npos) << during;
  engine->Await("info depth ");  // it searches on
  engine->Send("stop\n");
  const std::string end = AwaitBestMove(*engine);
  EXPECT_EQ(Count(end, "bestmove "), 1u) << end;
  EXPECT_EQ(Answer(*engine, ""), "");  // exactly one bestmove
  Quit(*engine);
}

// A knight dance and the quickest mate: whatever the length of the list, the
// position is the one its moves reach.
std::string KnightDanceThenMate(int dances) {
  std::string moves;
  for (int i = 0; i < dances; i++) moves += " g1f3 g8f6 f3g1 f6g8";
  return moves + " f2f3 e7e5 g2g4";
}

TEST_F(UciTest, LongMoveListsAreSetUp) {
  auto engine = Start();
  engine->Send("position startpos moves" + KnightDanceThenMate(75) + "\ngo depth 3\n");  // 303 plies
  const std::string mate = AwaitBestMove(*engine);
  EXPECT_EQ(BestMove(mate), "d8h4") << mate;
  EXPECT_EQ(LastScore(mate), "mate 1") << mate;

  // The game record holds 12000 plies: a list that long is set up, a longer one refused.
  std::string longest = "position fen rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1 moves";
  for (int i = 0; i < 3000; i++) longest += " g1f3 g8f6 f3g1 f6g8";
  EXPECT_EQ(Answer(*engine, longest + "\n"), "");
  engine->Send("go depth 3\n");
  EXPECT_NE(BestMove(AwaitBestMove(*engine)), "<none>");
  EXPECT_EQ(Answer(*engine, longest + " g1f3\n"),
            "info string position: the game is longer than 12000 plies the game record holds; the position stays as it was\n");
  Quit(*engine);
}

TEST_F(UciTest, BadPositionsAreRefusedWholeAndThePositionStays) {
  const struct {
    const char* line;
    const char* answer;
  } cases[] = {
      {"position\n", "position: \"startpos\" or \"fen\" is missing"},
      {"position startfen\n", "position: \"startpos\" or \"fen\" expected, not \"startfen\""},
      {"position startpos e2e4\n", "position: unexpected \"e2e4\" after startpos"},
      {"position fen\n", "position: the FEN record is missing"},
      {"position fen 8/8/8/8/8/8/8/8 w - - 0 1\n", "position: the FEN \"8/8/8/8/8/8/8/8 w - - 0 1\" is refused (error in fen line: "},
      {"position startpos moves e2e4 e7e5 e1g1\n", "position: the move \"e1g1\" is not legal where it stands (ply 3)"},
      // Black may castle, but White's spelling is no move of Black's.
      {"position fen r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1 moves e1g1\n",
       "position: the move \"e1g1\" is not legal where it stands (ply 1)"},
      {"position startpos moves e7e8\n", "position: the move \"e7e8\" is not legal where it stands (ply 1)"},
      {"position fen 8/4P3/8/8/8/8/k7/4K3 w - - 0 1 moves e7e8\n",  // a promotion names its piece
       "position: the move \"e7e8\" is not legal where it stands (ply 1)"},
      {"position startpos moves e2e4 zz\n", "position: the move \"zz\" is not legal where it stands (ply 2)"},
  };
  auto engine = Start();
  EXPECT_EQ(Answer(*engine, "position fen 6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1\n"), "");
  for (const auto& c : cases) {
    const std::string answer = Answer(*engine, c.line);
    EXPECT_EQ(answer.rfind(std::string("info string ") + c.answer, 0), 0u) << c.line << answer;
    EXPECT_NE(answer.find("; the position stays as it was\n"), std::string::npos) << answer;
  }
  engine->Send("go depth 3\n");
  EXPECT_EQ(BestMove(AwaitBestMove(*engine)), "a1a8");  // the mate of the position before
  // Promotions and castling as a GUI writes them.
  EXPECT_EQ(Answer(*engine, "position fen r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1 moves e1g1 e8c8\n"
                            "position fen 8/4P3/8/8/8/8/k7/4K3 w - - 0 1 moves e7e8Q\n"),
            "");
  engine->Send("go depth 3\n");
  EXPECT_EQ(BestMove(AwaitBestMove(*engine)).substr(0, 2), "a2");  // Black's king, the only piece left
  Quit(*engine);
}

TEST_F(UciTest, DepthNodesAndMoveTimeLimitTheSearch) {
  auto engine = Start();
  engine->Send("position startpos moves e2e4\ngo depth 5\n");
  const std::string depth = AwaitBestMove(*engine);
  EXPECT_EQ(LastInfo(depth, "depth"), 5) << depth;
  EXPECT_EQ(depth.find("info depth 6 "), std::string::npos) << depth;

  // The search stops once it has its nodes, a few nodes later as it winds up.
  engine->Send("go nodes 20000\n");
  const std::string nodes = AwaitBestMove(*engine);
  EXPECT_GE(LastInfo(nodes, "nodes"), 20000) << nodes;
  EXPECT_LE(LastInfo(nodes, "nodes"), 21000) << nodes;

  // A fixed time: the search ends by itself, short of it by its own clock.
  engine->Send("go movetime 1000\n");
  const std::string fixed = AwaitBestMove(*engine);
  EXPECT_LE(LastInfo(fixed, "time"), 1000) << fixed;
  EXPECT_GT(LastInfo(fixed, "depth"), 4) << fixed;

  // The clock of the side to move: a second left plays at once.
  engine->Send("position startpos moves e2e4 e7e5\ngo wtime 1000 btime 300000 winc 0 binc 0\n");
  const std::string clock = AwaitBestMove(*engine);
  EXPECT_LE(LastInfo(clock, "time"), 500) << clock;
  Quit(*engine);
}

// A game at a rating, the moves on the clock: each search stops at the
// rating's nodes; like -e it keeps no table and learns nothing, even with
// learning and a learning file.
TEST_F(UciTest, AGameAtARatingSearchesItsNodesAndLearnsNothing) {
  const RatedLevel& stronger = CalibrationTable().front();
  const RatedLevel& weaker = CalibrationTable()[1];
  const int rating = (stronger.rating + weaker.rating) / 2;
  const Strength strength = *StrengthForRating(rating);
  std::filesystem::create_directory(directory.file("learning"));
  directory.write("learning/learn.velmora", std::string(262144, '\0'));
  auto engine = Start({"-b-", "-L", program_under_test::program_view(directory.file("learning")), "-p+"});
  EXPECT_EQ(Answer(*engine, "setoption name UCI_LimitStrength value true\nsetoption name UCI_Elo value " +
                                std::to_string(rating) + "\nsetoption name Hash value 16\nucinewgame\n"),
            "");
  std::string moves;
  for (int ply = 0; ply < 12; ply++) {
    engine->Send("position startpos moves" + moves + "\ngo wtime 20000 btime 20000 winc 200 binc 200\n");
    const std::string said = AwaitBestMove(*engine);
    EXPECT_LE(LastInfo(said, "nodes"), strength.nodesPerMove + strength.nodesPerMove / 20 + 100) << said;
    moves += ' ';
    moves += BestMove(said);
  }
  Quit(*engine);
  EXPECT_EQ(directory.read("learning/learn.velmora"), std::string(262144, '\0'));
}

// Limits no search can keep get the least search there is and a legal move
// at once, not the seconds of the default time control: a clock that ran out
// or over, no time, no depth, no nodes. The bound is generous for a slow
// machine (the limits themselves are pinned by the unit test); the times
// are printed.
TEST_F(UciTest, SpentClocksAndZeroLimitsAnswerAtOnce) {
  auto engine = Start();
  for (const char* go :
       {"go wtime -1000 btime -1000", "go wtime 0 btime 0", "go movetime 0", "go depth 0", "go nodes 0"}) {
    engine->Send("position startpos moves e2e4 c7c5 g1f3\n");
    const auto start = std::chrono::steady_clock::now();
    engine->Send(std::string(go) + "\n");
    const std::string said = AwaitBestMove(*engine, 30);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%-28s answered in %.3f s\n", go, seconds);
    EXPECT_LT(seconds, 2.0) << go << "\n" << said;
    EXPECT_TRUE(std::regex_search(said, std::regex("(^|\n)bestmove [a-h][1-8][a-h][1-8]"))) << go << "\n" << said;
  }
  Quit(*engine);
}

// An infinite search ends only at "stop", even when it has found a mate; so
// does a ponder search until "ponderhit". Every "go" gets one "bestmove".
TEST_F(UciTest, InfiniteAndPonderSearchesAnswerOnlyWhenTold) {
  auto engine = Start();
  for (const char* go : {"go infinite\n", "go ponder wtime 100000 btime 100000\n"}) {
    engine->Send(std::string("position fen 6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1\n") + go);
    engine->Await("score mate 1 ");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const std::string waiting = Answer(*engine, "go depth 3\n");  // a second go is refused
    EXPECT_NE(waiting.find("info string go: a search is running; this go is ignored\n"), std::string::npos) << waiting;
    EXPECT_EQ(waiting.find("bestmove"), std::string::npos) << go << waiting;
    engine->Send("stop\n");
    const std::string answer = AwaitBestMove(*engine);
    EXPECT_EQ(BestMove(answer), "a1a8") << answer;
    EXPECT_EQ(Answer(*engine, "stop\n"), "") << go;
  }
  // "stop" right after "go": one bestmove.
  engine->Send("position startpos\ngo infinite\nstop\n");
  EXPECT_NE(BestMove(AwaitBestMove(*engine)), "<none>");
  engine->Send("go wtime 100000 btime 100000\nstop\n");
  EXPECT_NE(BestMove(AwaitBestMove(*engine)), "<none>");
  EXPECT_EQ(Answer(*engine, ""), "");
  Quit(*engine);
}

TEST_F(UciTest, PonderhitMakesThePonderSearchTheRealOne) {
  auto engine = Start();
  EXPECT_EQ(Answer(*engine, "setoption name Ponder value true\n"), "");
  // The GUI expects g1f3 and lets the engine think on it, without a clock.
  engine->Send("position startpos moves e2e4 e7e5 g1f3\ngo ponder wtime 3000 btime 3000\n");
  engine->Await("info depth 6 ");
  std::this_thread::sleep_for(std::chrono::seconds(1));
  EXPECT_EQ(Answer(*engine, "").find("bestmove"), std::string::npos);
  engine->Send("ponderhit\n");
  const std::string hit = AwaitBestMove(*engine);
  EXPECT_NE(BestMove(hit), "<none>") << hit;

  // The GUI's expected move did not come: "stop", a new position and a new search.
  engine->Send("position startpos moves e2e4 e7e5 g1f3 b8c6\ngo ponder wtime 3000 btime 3000\n");
  engine->Await("info depth ");
  engine->Send("stop\n");
  AwaitBestMove(*engine);
  engine->Send("position startpos moves e2e4 e7e5 g1f3 g8f6\ngo wtime 3000 btime 3000\n");
  const std::string real = AwaitBestMove(*engine);
  EXPECT_EQ(Count(real, "bestmove "), 1u) << real;
  // The move is White's in the new position: the pondered one was Black's.
  // White's pieces stand on the first two ranks, e4 and f3 (Nxe5 is a move).
  EXPECT_TRUE(std::regex_search(real, std::regex("bestmove ([a-h][12]|e4|f3)"))) << real;
  Quit(*engine);
}

// One line of several: its depth, its number, its score as a number that
// orders mates beyond centipawns, and its moves.
struct MultiPvLine {
  int depth, number;
  long long score;
  std::vector<std::string> moves;
};

std::vector<MultiPvLine> MultiPvLines(const std::string& said) {
  static const std::regex form(
      "info depth ([0-9]+) seldepth [0-9]+ multipv ([0-9]+) score (cp|mate) (-?[0-9]+) .* pv (.*)");
  std::vector<MultiPvLine> lines;
  std::smatch m;
  for (const std::string& line : Lines(said)) {
    if (!std::regex_match(line, m, form)) continue;
    long long score = std::stoll(m[4]);
    if (m[3] == "mate") score = score > 0 ? 1000000 - score : -1000000 - score;
    lines.push_back({std::stoi(m[1]), std::stoi(m[2]), score, Words(m[5])});
  }
  return lines;
}

// With MultiPV N each iteration ends with the N best lines, or one for each
// legal move when there are fewer: line 1 first, each with another move, the
// scores in order, every line legal and more than its first move but for a
// mate in one; "bestmove" is line 1's move. With one
// line the info lines are those of an engine without the option.
TEST_F(UciTest, MultiPvReportsTheBestLinesOfEachIteration) {
  const struct {
    int option;
    const char* fen;
    size_t lines;
  } cases[] = {
      {3, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 3},
      {3, "r1bqr1k1/3nbppp/2p1p3/ppPp4/3PP3/6P1/PPQB1PBP/RN3RK1 w - - 0 1", 3},
      {64, "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", 6},   // every legal move
      {2, "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", 2},  // a mate and the best of the rest, to the depth
  };
  auto engine = Start();
  for (const auto& c : cases) {
    engine->Send("setoption name MultiPV value " + std::to_string(c.option) + "\nposition fen " + c.fen +
                 "\ngo depth 5\n");
    const std::string said = AwaitBestMove(*engine);
    const std::vector<MultiPvLine> lines = MultiPvLines(said);
    for (int depth = 3; depth <= 5; depth++) {
      std::vector<MultiPvLine> iteration;
      for (const MultiPvLine& line : lines)
        if (line.depth == depth && iteration.size() < c.lines) iteration.push_back(line);
      ASSERT_EQ(iteration.size(), c.lines) << c.fen << "\n" << said;
      for (size_t k = 0; k < iteration.size(); k++) {
        EXPECT_EQ(iteration[k].number, static_cast<int>(k + 1)) << c.fen << "\n" << said;
        EXPECT_EQ(FirstIllegalMove(c.fen, iteration[k].moves), "") << c.fen << "\n" << said;
        // A line the table settled goes on from the table: more than its root move.
        const bool mateInOne = iteration[k].score == 1000000 - 1;
        EXPECT_TRUE(mateInOne || iteration[k].moves.size() >= 2) << c.fen << "\n" << said;
        if (k == 0) continue;
        EXPECT_LE(iteration[k].score, iteration[k - 1].score) << c.fen << "\n" << said;
        for (size_t j = 0; j < k; j++) EXPECT_NE(iteration[k].moves[0], iteration[j].moves[0]) << c.fen << "\n" << said;
      }
      if (depth == 5) {
        EXPECT_EQ(BestMove(said), iteration[0].moves[0]) << said;
      }
    }
  }
  engine->Send("setoption name MultiPV value 1\nposition startpos\ngo depth 4\n");
  const std::string one = AwaitBestMove(*engine);
  EXPECT_EQ(one.find("multipv"), std::string::npos) << one;
  EXPECT_NE(one.find("info depth 4 "), std::string::npos) << one;
  Quit(*engine);
}

// "go searchmoves": only those root moves are searched, as python-chess's
// root_moves asks; one not legal here is named and dropped, none legal
// searches all; the next "go" searches every move again.
TEST_F(UciTest, SearchmovesLimitsTheRootMovesOfOneGo) {
  const std::set<std::string> chosen = {"a2a3", "h2h3"};
  auto engine = Start();
  engine->Send("setoption name MultiPV value 3\nposition startpos\ngo depth 5 searchmoves a2a3 h2h3\n");
  std::string said = AwaitBestMove(*engine);
  for (const MultiPvLine& line : MultiPvLines(said)) EXPECT_TRUE(chosen.count(line.moves[0])) << said;
  EXPECT_EQ(said.find("multipv 3"), std::string::npos) << said;  // two moves, two lines
  EXPECT_TRUE(chosen.count(BestMove(said))) << said;

  engine->Send("setoption name MultiPV value 1\ngo searchmoves a2a3 e2e5 depth 4\n");
  said = AwaitBestMove(*engine);
  EXPECT_NE(said.find("info string go: searchmoves e2e5 is not a legal move here; it was dropped\n"), std::string::npos)
      << said;
  for (const std::string& line : Lines(said)) {
    const size_t pv = line.find(" pv ");
    EXPECT_TRUE(pv == std::string::npos || line.compare(pv, 9, " pv a2a3") == 0) << line;
  }
  EXPECT_EQ(BestMove(said), "a2a3");

  engine->Send("go depth 4 searchmoves e7e5\n");
  said = AwaitBestMove(*engine);
  EXPECT_NE(said.find("info string go: none of the searchmoves is legal here; every move is searched\n"),
            std::string::npos)
      << said;
  engine->Send("go depth 5\n");
  EXPECT_FALSE(chosen.count(BestMove(AwaitBestMove(*engine))));
  Quit(*engine);
}

// A search the client waits on to its end reports every iteration to it,
// whatever mate it found on the way: a mate in one to depth 8, a single
// legal move to depth 5. "go mate N" ends once it has proved a mate in N or
// fewer, with the whole mating line.
TEST_F(UciTest, SearchesReportToTheirEndAndMateSearchesEndAtTheMate) {
  auto engine = Start();
  engine->Send("position fen 6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1\ngo depth 8\n");
  std::string said = AwaitBestMove(*engine);
  EXPECT_EQ(LastInfo(said, "depth"), 8) << said;
  for (int depth = 3; depth <= 8; depth++)
    EXPECT_NE(said.find("info depth " + std::to_string(depth) + " seldepth "), std::string::npos) << depth << said;
  EXPECT_EQ(LastScore(said), "mate 1") << said;
  engine->Send("position fen k7/2K5/8/8/8/8/8/7R b - - 0 1\ngo depth 5\n");
  said = AwaitBestMove(*engine);
  EXPECT_EQ(LastInfo(said, "depth"), 5) << said;
  EXPECT_EQ(BestMove(said), "a8a7") << said;

  engine->Send("position fen k7/8/2K5/8/8/8/8/7R w - - 0 1\ngo mate 2\n");
  said = AwaitBestMove(*engine);
  EXPECT_EQ(LastScore(said), "mate 2") << said;
  EXPECT_NE(said.find(" pv c6b6 a8b8 h1h8\nbestmove c6b6 ponder a8b8\n"), std::string::npos) << said;
  EXPECT_LE(LastInfo(said, "depth"), 4) << said;
  engine->Send("position fen 6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1\ngo mate 3\n");
  said = AwaitBestMove(*engine);
  EXPECT_NE(said.find("score mate 1 nodes "), std::string::npos) << said;
  EXPECT_EQ(LastInfo(said, "depth"), 3) << said;
  Quit(*engine);
}

// A long search names the root move it takes up, after its first second
// (a fast one never does); each iteration's line tells how full the table is.
TEST_F(UciTest, LongSearchesNameTheRootMoveAndIterationsTheTablesFullness) {
  auto engine = Start();
  engine->Send("position startpos\ngo depth 5\n");
  std::string said = AwaitBestMove(*engine);
  EXPECT_EQ(said.find("currmove"), std::string::npos) << said;
  const std::regex iteration(
      "info depth 5 seldepth [0-9]+ score cp -?[0-9]+ nodes [0-9]+ nps [0-9]+ hashfull ([0-9]+) time ");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(said, m, iteration)) << said;
  EXPECT_LE(std::stoi(m[1]), 1000);
  engine->Send("position startpos moves e2e4\ngo infinite\n");
  said = engine->Await(" currmovenumber 1\n");
  EXPECT_TRUE(
      std::regex_search(said, std::regex("\ninfo depth [0-9]+ currmove [a-h][1-8][a-h][1-8] currmovenumber 1\n$")))
      << said;
  engine->Send("stop\n");
  AwaitBestMove(*engine);
  Quit(*engine);
}

// A book move at once, a single legal move, no legal move at all.
TEST_F(UciTest, BookMovesSingleMovesAndNoMove) {
  auto engine = Start({"-l-", "-P", program_under_test::program_view(DataFolder), "-S",
                       program_under_test::program_view(DataFolder)});
  // The book's move comes with a line, as a client wants one for every "go":
  // its score is the engine's own of the position it leads to.
  engine->Send("position startpos\ngo wtime 100000 btime 100000\n");
  const std::string book = AwaitBestMove(*engine);
  EXPECT_TRUE(
      std::regex_match(book, std::regex("info string book move\ninfo depth 0 score cp -?[0-9]+ nodes [1-9][0-9]* "
                                        "time [0-9]+ pv ([a-h][1-8][a-h][1-8])\nbestmove \\1\n")))
      << book;

  // An analysis: the book names its moves once, and the search runs and deepens.
  engine->Send("position startpos\ngo infinite\n");
  const std::string analysis = engine->Await("info depth 7 ");
  engine->Send("stop\n");
  const std::string end = analysis + AwaitBestMove(*engine);
  EXPECT_TRUE(std::regex_search(analysis, std::regex("^info string book moves( [a-h][1-8][a-h][1-8])+\ninfo depth 3 ")))
      << analysis;
  EXPECT_EQ(Count(end, "book move"), 1u) << end;

  // Several lines asked for: a book move has one, so the book names its moves
  // and the search gives the lines.
  engine->Send("setoption name MultiPV value 3\nposition startpos\ngo depth 5\n");
  const std::string lines = AwaitBestMove(*engine);
  EXPECT_TRUE(std::regex_search(lines, std::regex("^info string book moves( [a-h][1-8][a-h][1-8])+\n"))) << lines;
  EXPECT_EQ(Count(lines, "book move"), 1u) << lines;
  for (const char* line : {"info depth 5 seldepth [0-9]+ multipv 1 ", "info depth 5 seldepth [0-9]+ multipv 3 "})
    EXPECT_TRUE(std::regex_search(lines, std::regex(line))) << lines;
  engine->Send("setoption name MultiPV value 1\n");

  const struct {
    const char* fen;
    const char* bestMove;
  } cases[] = {
      {"k7/2K5/8/8/8/8/8/7R b - - 0 1", "bestmove a8a7\n"},      // the only move
      {"R5k1/5ppp/8/8/8/8/8/6K1 b - - 0 1", "bestmove 0000\n"},  // mated
      {"7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", "bestmove 0000\n"},     // stalemate
  };
  for (const auto& c : cases) {
    engine->Send(std::string("position fen ") + c.fen + "\ngo wtime 100000 btime 100000\n");
    const std::string said = AwaitBestMove(*engine);
    EXPECT_EQ(said.substr(said.rfind("bestmove")), c.bestMove) << c.fen << said;
  }
  Quit(*engine);
}

// Mates as "score mate N": N moves to the mate the side to move gives,
// negative when it is mated; each position for either side.
TEST_F(UciTest, MateScoresCountMovesFromTheSideToMove) {
  const struct {
    const char* fen;
    const char* score;
  } cases[] = {
      {"6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", "mate 1"},
      {"r5k1/8/8/8/8/8/5PPP/6K1 b - - 0 1", "mate 1"},
      {"k7/8/2K5/8/8/8/8/7R w - - 0 1", "mate 2"},
      {"7r/8/8/8/8/2k5/8/K7 b - - 0 1", "mate 2"},
      {"2k5/8/8/3K4/8/8/8/7R w - - 0 1", "mate 3"},
      {"7r/8/8/8/3k4/8/8/2K5 b - - 0 1", "mate 3"},
      {"k7/7p/1K6/8/8/8/8/6R1 b - - 0 1", "mate -1"},  // every move allows the mate
      {"6r1/8/8/8/8/1k6/7P/K7 w - - 0 1", "mate -1"},
      {"1k6/8/1K6/8/8/8/8/7R b - - 0 1", "mate -2"},
      {"1K6/8/1k6/8/8/8/8/7r w - - 0 1", "mate -2"},
  };
  auto engine = Start();
  for (const auto& c : cases) {
    engine->Send(std::string("position fen ") + c.fen + "\ngo depth 8\n");
    const std::string said = AwaitBestMove(*engine);
    EXPECT_EQ(LastScore(said), c.score) << c.fen << said;
  }
  Quit(*engine);
}

// "quit" ends the program in the middle of a search or of a ponder search,
// without a bestmove.
TEST_F(UciTest, QuitEndsTheProgramDuringASearch) {
  for (const char* go : {"go infinite\n", "go ponder wtime 60000 btime 60000\n", "go depth 30\n"}) {
    auto engine = Start();
    engine->Send(std::string("position startpos moves e2e4\n") + go);
    engine->Await("info depth 5 ");
    engine->Send("quit\n");
    const EngineResult result = engine->Finish();
    EXPECT_EQ(result.status, 0) << go;
    EXPECT_FALSE(result.timedOut) << go;
    EXPECT_EQ(result.output.find("bestmove", engine->Awaited()), std::string::npos) << go;
  }
}

// The engine never resigns nor offers a draw to a UCI client, however lost
// its position; every line it writes is a UCI line (checked by Await).
TEST_F(UciTest, NoResignationWhateverTheScore) {
  auto engine = Start({"-l-", "-b-", "-r", "100"});
  for (int i = 0; i < 6; i++) {
    engine->Send("position fen 4k3/8/8/8/8/8/qq6/4K3 w - - 0 " + std::to_string(30 + i) + "\ngo depth 4\n");
    AwaitBestMove(*engine);
  }
  Quit(*engine);
}

}  // namespace
