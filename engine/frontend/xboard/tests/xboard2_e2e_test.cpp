// SPDX-License-Identifier: GPL-3.0-or-later
// xboard protocol 2 over pipes, as today's clients hold it: the handshake,
// ping while idle, pondering and searching, set-up positions with all their FEN
// fields, the move and thinking lines every client reads, and what a line does
// to a running search.
#include <algorithm>
#include <chrono>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "dialogue.h"
#include "frontend/playing_strength.h"

namespace {

const std::vector<std::string> Quiet = {"-l-", "-b-"};  // no learning file, no book

class Xboard2Test : public EngineTest {
 protected:
  // Starts a program and holds the handshake; output is read from there on.
  std::unique_ptr<EngineProcess> Start(const std::string& program = Velmora, std::vector<std::string> arguments = Quiet) {
    return StartDialogue(program, std::move(arguments), "xboard\nprotover 2\n", "feature done=1\n");
  }

  // Sends lines and a ping after them; everything the engine says up to the pong.
  std::string Answer(EngineProcess& engine, const std::string& lines) {
    const std::string ping = std::to_string(++pings_) + "\n";
    return AnswerBefore(engine, lines, "ping " + ping, "pong " + ping);
  }

  // The move of the next "move" line.
  std::string AwaitMove(EngineProcess& engine) {
    const std::string said = engine.Await("move ");
    const std::string end = engine.Await("\n");
    return said.find("<missing") == std::string::npos ? end.substr(0, end.size() - 1) : said;
  }

  int pings_ = 0;
};

bool IsThinkingLine(const std::string& line) {
  static const std::regex form("[0-9]+ -?[0-9]+ [0-9]+ [0-9]+ [a-h][1-8][a-h][1-8][nbrq]?( [a-h][1-8][a-h][1-8][nbrq]?)*[?!]?");
  return std::regex_match(line, form);
}

// The first moves of the thinking lines of a text.
std::set<std::string> FirstMoves(const std::string& said) {
  std::set<std::string> moves;
  for (const std::string& line : Lines(said)) {
    if (!IsThinkingLine(line)) continue;
    std::istringstream words(line);
    std::string move;
    for (int i = 0; i < 5; i++) words >> move;  // ply, score, time, nodes, then the first move
    if (!move.empty() && (move.back() == '?' || move.back() == '!')) move.pop_back();
    moves.insert(move);
  }
  return moves;
}

// An analysis's lines up to the first line of the depth.
std::string AnalysisTo(EngineProcess& engine, int depth) {
  std::string start = "\n";
  start += std::to_string(depth);
  start += ' ';
  const std::string said = engine.Await(start);
  return said + engine.Await("\n");
}

// The Elo option's feature line: its default and the range of ratings.
std::string EloFeature(const std::string& value, const std::string& weakest, const std::string& full) {
  return "feature option=\"Elo -spin " + value + " " + weakest + " " + full + "\"\n";
}

TEST_F(Xboard2Test, HandshakeAnnouncesTheFeaturesBetweenDoneZeroAndDoneOne) {
  const std::string weakest = std::to_string(WeakestRating()), full = std::to_string(FullStrengthRating());
  const std::string features =
      "feature done=0\n"
      "feature myname=\"Velmora Q12\" ping=1 setboard=1 usermove=1 playother=1 time=1 reuse=1 analyze=1 exclude=1\n"
      "feature san=0 draw=0 colors=0 ics=0 name=0 pause=0 nps=0 debug=0 smp=0\n"
      "feature sigint=0 sigterm=0 memory=1 variants=\"normal\"\n"
      "feature option=\"OwnBook -check 0\"\n"
      "feature option=\"Book Folder -path \"\n"
      "feature option=\"Learning Folder -path \"\n"
      "feature option=\"Learning -check 0\"\n"
      "feature option=\"Easy Level -spin 0 0 100\"\n"
      "feature option=\"Limit Strength -check 0\"\n" +
      EloFeature(full, weakest, full) +
      "feature option=\"Move Overhead -spin 0 0 5000\"\n"
      "feature option=\"MultiPV -spin 1 1 64\"\n"
      "feature option=\"Clear Hash -button\"\n"
      "feature done=1\n";
  const std::string input = "xboard\nprotover 2\naccepted done\naccepted ping\nrejected san\n";
  EXPECT_EQ(Dialogue(Run(input, Quiet).output), "[ white, 1 ]\nxboard mode on\n" + features);
  // Without polling the interrupt is how a search stops: the engine asks for it.
  EngineRun run;
  run.program = Velmoraf;
  run.arguments = {"-l-", "-o", "-"};
  run.directory = directory.path().string();
  std::string second = Dialogue(RunEngine(input, run).output);
  EXPECT_NE(second.find("feature myname=\"Velmora Q12c\" ping=1"), std::string::npos) << second;
  EXPECT_NE(second.find("\nfeature sigint=1 sigterm=0 memory=1 variants=\"normal\"\nfeature option="),
            std::string::npos)
      << second;
  // The options' defaults are what the command line set.
  const std::string options = Dialogue(Run("xboard\nprotover 2\n", {"-l+"}).output);
  EXPECT_NE(options.find("feature option=\"OwnBook -check 1\"\n"), std::string::npos) << options;
  EXPECT_NE(options.find("feature option=\"Learning -check 1\"\n"), std::string::npos) << options;
  const std::string easy = Dialogue(Run("xboard\nprotover 2\n", {"-l-", "-e", "30"}).output);
  EXPECT_NE(easy.find("feature option=\"Easy Level -spin 30 0 100\"\n"), std::string::npos) << easy;
  // A rating on the command line: the limit on at that rating, the easy level set aside.
  const std::string rated = Dialogue(Run("xboard\nprotover 2\n", {"-l-", "-e", "30", "-E", weakest}).output);
  const std::string ratedOptions =
      "feature option=\"Easy Level -spin 0 0 100\"\nfeature option=\"Limit Strength -check 1\"\n" +
      EloFeature(weakest, weakest, full);
  EXPECT_NE(rated.find(ratedOptions), std::string::npos) << rated;
}

// A client that never says "protover 2", or says a lower version, keeps
// protocol 1, where "protover" is a line like any other it does not know.
TEST_F(Xboard2Test, ProtocolOneStaysWithoutProtover2) {
  EXPECT_EQ(Xboard("protover 1\nst 1\nping 1\n"),
            "Illegal move: protover 1\nIllegal move: st 1\nIllegal move: ping 1\n");
  EXPECT_EQ(Xboard("protover x\n"), "Illegal move: protover x\n");
}

TEST_F(Xboard2Test, EachCommandGetsTheAnswerTheProtocolGivesIt) {
  const struct {
    const char* lines;
    std::string answer;
  } cases[] = {
      {"", ""},
      {"foo bar\n", "Error (unknown command): foo bar\n"},
      {"nps 100000\npause\n", "Error (unknown command): nps 100000\nError (unknown command): pause\n"},
      {"e2e5\n", "Illegal move: e2e5\n"},
      {"usermove e2e5\n", "Illegal move: e2e5\n"},
      {"?\nhint\n", ""},
      {"cores 2\negtpath syzygy /tmp\naccepted ping\nrejected san\ncomputer\nics -\nname Someone\n"
       "random\nrating 2000 2100\ntime 100\notim 100\npost\nnopost\nhard\neasy\nlevel 40 5 0\nst 1\nsd 5\n"
       "memory 1\nxboard\nnew\nforce\nanalyze\nexit\n",
       ""},
      {"undo\nremove\n", "Error (command not legal now): undo\nError (command not legal now): remove\n"},
      {"result 1-0 {White mates}\n", ""},
      {"setboard nonsense\nsetboard 8/8/8/8/8/8/8/8 w - - 0 1\nsetboard\n",
       "tellusererror Illegal position\ntellusererror Illegal position\ntellusererror Illegal position\n"},
      {"fen\n", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1\n"},  // the refused positions changed nothing
      {"usermove e2e4\ne7e5\nfen\n", "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 2\n"},
      {"memory 1\nabout\n", ""},  // the size, checked below
      {"memory 100000000\n",
       "tellusererror Velmora: no memory for a hash table of 100000000 MB; the table keeps its 768 kB\n"},
      {"memory -1\nmemory abc\nmemory 1.5\nmemory 2 MB\n",
       "Error (bad value): memory needs a whole number of megabytes\n"
       "Error (bad value): memory needs a whole number of megabytes\n"
       "Error (bad value): memory needs a whole number of megabytes\n"
       "Error (bad value): memory needs a whole number of megabytes\n"},
  };
  auto engine = Start();
  for (const auto& c : cases) {
    const std::string answer = Answer(*engine, c.lines);
    if (std::string(c.lines) == "memory 1\nabout\n") {
      // One megabyte less the evaluation cache's 256 kB, in entries of 12 bytes.
      EXPECT_NE(answer.find(" Transposition table ... hashing 65536 positions in 786432 bytes\n"), std::string::npos)
          << answer;
      continue;
    }
    EXPECT_EQ(answer, c.answer) << c.lines;
  }
}

TEST_F(Xboard2Test, EngineCastlesAndPromotesInCoordinateNotation) {
  auto engine = Start();
  // Castling short is the one mate: the rook gives check along the rank the king
  // has left, which the pawns keep it from leaving otherwise.
  engine->Send("new\nsd 3\nsetboard 8/8/8/3B4/8/3N4/3PPP2/k3K2R w K - 0 1\ngo\n");
  EXPECT_EQ(engine->Await("{White mates}\n"), "move e1g1\n1-0 {White mates}\n");
  engine->Send("new\nsetboard 8/4P3/8/8/8/8/k7/4K3 w - - 0 1\ngo\n");
  EXPECT_EQ(AwaitMove(*engine), "e7e8q");
  // The reply the search expects, as a client asks for it.
  const std::string hint = Answer(*engine, "force\nhint\n");
  EXPECT_TRUE(std::regex_match(hint, std::regex("Hint: a2[ab][123]\n"))) << hint;
}

// What a client sees of a search: lines of ply, score, time, nodes and moves;
// a mate as 100000 and the moves to it.
TEST_F(Xboard2Test, ThinkingLinesHoldPlyScoreTimeNodesAndCoordinateMoves) {
  auto engine = Start();
  engine->Send("new\nsetboard k7/8/1K6/8/8/8/8/7R w - - 0 1\npost\nanalyze\n");
  const std::string analysis = engine->Await(" 100001 ");
  engine->Send("exit\n");
  const std::string line = analysis.substr(analysis.rfind('\n') + 1) + engine->Await("\n");
  EXPECT_TRUE(IsThinkingLine(line.substr(0, line.size() - 1))) << line;
  EXPECT_NE(line.find(" h1h8"), std::string::npos) << line;

  engine->Send("new\nst 100\nsd 6\ngo\n");
  const std::string search = engine->Await("move ");
  for (const std::string& l : Lines(search)) {
    if (l.rfind("tellics whisper ", 0) != 0) {
      EXPECT_TRUE(IsThinkingLine(l)) << l;
    }
  }
  EXPECT_NE(search.find("tellics whisper depth=6; "), std::string::npos) << search;
  EXPECT_EQ(search.find("interrupted"), std::string::npos) << search;
}

// As python-chess sends them before "analyze": only the moves included are
// searched. A change during the analysis starts it again on the new moves
// (after the pong, every line is the new analysis's), a new position searches
// every move again, and "exclude all" waits for a move to be included.
TEST_F(Xboard2Test, ExcludeAndIncludeChooseTheMovesAnAnalysisSearches) {
  const std::set<std::string> two = {"a2a3", "h2h3"};
  auto engine = Start();
  engine->Send("new\nexclude all\ninclude a2a3\ninclude h2h3\npost\nanalyze\n");
  std::set<std::string> first = FirstMoves(AnalysisTo(*engine, 6));
  EXPECT_FALSE(first.empty());
  EXPECT_TRUE(std::includes(two.begin(), two.end(), first.begin(), first.end())) << *first.begin();

  engine->Send("exclude h2h3\nping 1\n");
  engine->Await("pong 1\n");
  EXPECT_EQ(FirstMoves(AnalysisTo(*engine, 5)), std::set<std::string>{"a2a3"});
  engine->Send("exclude e2e5\nping 2\n");
  EXPECT_NE(engine->Await("pong 2\n").find("Error (illegal move): exclude e2e5\n"), std::string::npos);

  engine->Send("include all\nping 3\n");
  engine->Await("pong 3\n");
  first = FirstMoves(AnalysisTo(*engine, 5));
  EXPECT_TRUE(std::any_of(first.begin(), first.end(), [&](const std::string& m) { return !two.count(m); }));

  // A move and its undo: the start position again, with every move.
  engine->Send("exclude all\ninclude a2a3\nusermove a2a3\nundo\nping 4\n");
  engine->Await("pong 4\n");
  first = FirstMoves(AnalysisTo(*engine, 5));
  EXPECT_TRUE(std::any_of(first.begin(), first.end(), [](const std::string& m) { return m != "a2a3"; }));
  // The moves chosen are the analysis's: after "exit" every move again, as
  // python-chess analyses the same position once more.
  engine->Send("exclude all\ninclude a2a3\nping 5\n");
  engine->Await("pong 5\n");
  EXPECT_EQ(FirstMoves(AnalysisTo(*engine, 5)), std::set<std::string>{"a2a3"});
  engine->Send("exit\nanalyze\n");
  first = FirstMoves(AnalysisTo(*engine, 5));
  EXPECT_TRUE(std::any_of(first.begin(), first.end(), [](const std::string& m) { return m != "a2a3"; }));
  engine->Send("exit\n");
}

// An analysis goes on deepening after it has found a mate, as python-chess
// waits for a depth: a mate in one analysed to depth 8.
TEST_F(Xboard2Test, AnAnalysisThatFoundAMateGoesOnDeepening) {
  auto engine = Start();
  engine->Send("post\nsetboard 6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1\nanalyze\n");
  const std::string said = AnalysisTo(*engine, 8);
  EXPECT_NE(said.find("\n8 100001 "), std::string::npos) << said;
  for (const std::string& line : Lines(said)) EXPECT_TRUE(IsThinkingLine(line)) << line;
  engine->Send("exit\n");
}

// With the books: an analysis of the start position names the book's moves in
// coordinates, once, and searches all the same; in a game the book's move
// comes after the same line.
TEST_F(Xboard2Test, TheBookNamesItsMovesAndAnAnalysisSearchesAllTheSame) {
  const std::string data = program_under_test::program_view(PROJECT_SOURCE_DIR "/data");
  auto engine = Start(Velmora, {"-l-", "-P", data, "-S", data});
  engine->Send("post\nnew\nanalyze\n");
  const std::string analysis = AnalysisTo(*engine, 7);
  EXPECT_TRUE(std::regex_search(analysis, std::regex("^0 0 0 0 \\(book( [a-h][1-8][a-h][1-8])+\\)\n3 "))) << analysis;
  EXPECT_EQ(analysis.find("(book", analysis.find("(book") + 1), std::string::npos) << analysis;  // once
  engine->Send("exit\nnew\nusermove e2e4\n");
  const std::string game = engine->Await("move ");
  EXPECT_TRUE(std::regex_search(game, std::regex("\n0 0 0 0 \\(book( [a-h][1-8][a-h][1-8])+\\)\nmove $"))) << game;
}

// The engine's settings from xboard's dialog: "option NAME=VALUE" sets what
// the UCI option of the same name sets; a value it cannot take gets
// "tellusererror" naming it, and nothing changes.
TEST_F(Xboard2Test, OptionsFromTheDialogSetWhatTheirNamesSay) {
  const struct {
    const char* lines;
    std::string answer;
  } cases[] = {
      {"option Easy Level=101\noption Easy Level=many\noption MultiPV=0\noption Move Overhead=-1\n",
       "tellusererror Easy Level takes a whole number from 0 to 100, not \"101\"; it stays as it was\n"
       "tellusererror Easy Level takes a whole number from 0 to 100, not \"many\"; it stays as it was\n"
       "tellusererror MultiPV takes a whole number from 1 to 64, not \"0\"; it stays as it was\n"
       "tellusererror Move Overhead takes a whole number from 0 to 5000, not \"-1\"; it stays as it was\n"},
      {"option OwnBook=yes\noption Style=3\noption Hash=16\n",
       "tellusererror OwnBook takes 0 or 1, not \"yes\"; it stays as it was\n"
       "tellusererror option: unknown option Style\n"
       "tellusererror option: unknown option Hash\n"},  // protocol 2 sizes the table with "memory"
      {"option Clear Hash\noption Learning=0\noption easy level=0\n", ""},
      {"option OwnBook=0\nabout\n", " Book .................. off\n"},
      {"option OwnBook=1\nabout\n", " Book .................. on\n"},
      // The Move Overhead comes off the time a move may take.
      {"st 6\nabout\n", " Level ................. fixed time 5 seconds\n"},
      {"option Move Overhead=5000\nst 6\nabout\n", " Level ................. fixed time 0 seconds\n"},
  };
  auto engine = Start(Velmora, {"-l-", "-b+"});
  for (const auto& c : cases) {
    const std::string answer = Answer(*engine, c.lines);
    if (std::string(c.lines).find("about") != std::string::npos)
      EXPECT_NE(answer.find(c.answer), std::string::npos) << answer;
    else EXPECT_EQ(answer, c.answer) << c.lines;
  }
  // Several lines in analyze mode, as xboard's engine-output window shows
  // them: each iteration ends with one line per line, each with another move.
  engine->Send("option MultiPV=3\nnew\npost\nanalyze\n");
  const std::string analysis = AnalysisTo(*engine, 6);
  engine->Send("exit\n");
  std::vector<std::string> depthFive;
  for (const std::string& line : Lines(analysis))
    if (line.rfind("5 ", 0) == 0) depthFive.push_back(line);
  ASSERT_EQ(depthFive.size(), 3u) << analysis;
  EXPECT_EQ(FirstMoves(depthFive[0] + "\n" + depthFive[1] + "\n" + depthFive[2] + "\n").size(), 3u) << analysis;
}

// "Limit Strength" and "Elo" from xboard's dialog play the rating as -E does:
// its easy level and nodes, no table, no pondering; the limit wins over Easy
// Level and says so; a rating out of range is refused. Off again, the table
// comes back at the size "memory" gave.
TEST_F(Xboard2Test, LimitStrengthAndEloPlayTheRating) {
  const RatedLevel& weakest = CalibrationTable().back();
  const std::string rating = std::to_string(weakest.rating), full = std::to_string(FullStrengthRating());
  auto engine = Start(Velmora, {"-l-", "-b-"});
  EXPECT_EQ(Answer(*engine, "memory 2\nhard\noption Elo=" + rating +
                                "\noption Elo=" + std::to_string(weakest.rating - 1) + "\n"),
            "tellusererror Elo takes a whole number from " + rating + " to " + full + ", not \"" +
                std::to_string(weakest.rating - 1) + "\"; it stays as it was\n");
  EXPECT_EQ(Answer(*engine, "option Easy Level=20\noption Limit Strength=1\n"),
            "Easy Level 20 is set aside: Limit Strength plays Elo " + rating + " at easy level " +
                std::to_string(weakest.easyLevel) + "\n");
  const std::string about = Answer(*engine, "about\n");
  for (const std::string& line :
       {std::string(" Permanent brain ....... off\n"), std::string(" Transposition table ... not used\n"),
        " Rating ................ " + rating + "\n",
        " Nodes a move .......... " + std::to_string(weakest.nodesPerMove) + "\n",
        " Easy level ............ " + std::to_string(weakest.easyLevel) + "\n"})
    EXPECT_NE(about.find(line), std::string::npos) << line << about;
  // A move on the clock searches the rating's nodes at most.
  engine->Send("new\npost\nlevel 0 0:20 0.2\nusermove e2e4\n");
  const std::string move = engine->Await("move ");
  engine->Await("\n");
  for (const std::string& line : Lines(move)) {
    std::istringstream words(line);
    int ply = 0, score = 0, time = 0;
    long long nodes = 0;
    if (!(words >> ply >> score >> time >> nodes)) continue;  // not a thinking line
    EXPECT_LE(nodes, weakest.nodesPerMove + 100) << move;
  }
  const std::string off = Answer(*engine, "option Limit Strength=0\noption Easy Level=0\nabout\n");
  EXPECT_NE(
      off.find(" Transposition table ... hashing " + std::to_string((2 * 1024 * 1024 - 262144) / 12) + " positions"),
      std::string::npos)
      << off;
  EXPECT_NE(off.find(" Permanent brain ....... on\n"), std::string::npos) << off;
  EXPECT_EQ(off.find(" Rating "), std::string::npos) << off;
}

TEST_F(Xboard2Test, PingWhilePonderingIsAnsweredAndThePonderingGoesOn) {
  auto engine = Start();
  engine->Send("new\nhard\npost\nst 1\nusermove e2e4\n");
  AwaitMove(*engine);
  const std::string hint = engine->Await("Hint: ");
  const std::string expected = engine->Await("\n");
  ASSERT_EQ(hint.find("<missing"), std::string::npos) << hint;
  EXPECT_EQ(Answer(*engine, "time 5000\notim 5000\n").find("move"), std::string::npos);
  // The ponder search goes on: it reports deeper iterations after the pong.
  const std::string after = engine->Await("\n", 240);
  EXPECT_TRUE(IsThinkingLine(after.substr(0, after.size() - 1))) << after;
  // The expected reply is a ponder hit: its time is long used, the engine moves at once.
  engine->Send("usermove " + expected);
  EXPECT_NE(AwaitMove(*engine).find_first_of("abcdefgh"), std::string::npos);
}

// A ping while the engine searches its own move neither stops nor shortens the
// search: the pong follows the move, and the search reaches its depth.
// A ping waiting while a test position is searched is answered and the test
// goes on: the answer once carried out the test position again, inside its own
// search, until the stack ran out.
TEST_F(Xboard2Test, PingDuringATestPositionIsAnsweredAndTheTestGoesOn) {
  const std::string text = Xboard("protover 2\ndepth 3\nk7/8/1K6/8/8/8/8/7R w - - bm Rh1-h7\nping 1\n");
  EXPECT_NE(text.find("pong 1\n"), std::string::npos) << text;
  EXPECT_NE(text.find("[ Solution incorrect   0.00%, 0/1 ]\n"), std::string::npos) << text;
  EXPECT_EQ(directory.read("notfound.fin"), "k7/8/1K6/8/8/8/8/7R w - - bm Rh1-h7\n");
}

TEST_F(Xboard2Test, PingDuringTheEnginesSearchIsAnsweredAfterItsMove) {
  auto engine = Start();
  engine->Send("new\npost\nst 1000\nsd 10\ngo\n");
  const std::string first = engine->Await("\n");  // thinking lines start after half a second
  engine->Send("ping 77\ntime 100000\notim 100000\nhint\n");
  const std::string rest = engine->Await("pong 77\n");
  const size_t move = rest.find("\nmove ");
  ASSERT_NE(move, std::string::npos) << first << rest;
  EXPECT_NE(rest.find("tellics whisper depth=10; "), std::string::npos) << rest;
  EXPECT_EQ(rest.substr(rest.find('\n', move + 1) + 1), "pong 77\n") << rest;
}

// BanksiaGUI sends "force" before every move and "go" after it.
TEST_F(Xboard2Test, ForceMoveGoPlaysTheSideToMove) {
  auto engine = Start();
  engine->Send("new\nsd 3\nforce\nusermove e2e4\ngo\n");
  AwaitMove(*engine);
  engine->Send("force\nusermove g1f3\ngo\n");
  AwaitMove(*engine);
  const std::string history = Answer(*engine, "force\nhistory\n");
  EXPECT_EQ(history.rfind("\n 1. Pe2-e4  ", 0), 0u) << history;
  EXPECT_NE(history.find(" 2. Ng1-f3  "), std::string::npos) << history;
  EXPECT_EQ(std::count(history.begin(), history.end(), '\n'), 2) << history;
}

// As cutechess plays from a set-up position with Black to move and the engine
// White: the opponent's move starts the search. The move numbers go on from
// the FEN's.
TEST_F(Xboard2Test, SetboardWithBlackToMoveThenTheOpponentsMove) {
  auto engine = Start();
  const std::string fen = "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 2 2";
  EXPECT_EQ(Answer(*engine, "new\nsd 3\nsetboard " + fen + "\n"), "");  // no search starts
  engine->Send("time 6000\notim 6000\nusermove g8f6\n");
  AwaitMove(*engine);
  const std::string history = Answer(*engine, "force\nhistory\n");
  EXPECT_EQ(history.rfind("\n 2. ... Ng8-f6   3. ", 0), 0u) << history;

  // After "force" a set-up position keeps the engine in force mode.
  EXPECT_EQ(Answer(*engine, "new\nforce\nsetboard " + fen + "\nusermove g8f6\n"), "");
}

// The castling and en-passant fields of a set-up position count: the engine
// neither castles without the right nor refuses the opponent's capture.
TEST_F(Xboard2Test, SetboardHonoursCastlingAndEnPassant) {
  auto engine = Start();
  EXPECT_EQ(Answer(*engine, "force\nsetboard r3k2r/8/8/8/8/8/8/R3K2R w Qk - 0 1\nusermove e1g1\n"),
            "Illegal move: e1g1\n");
  EXPECT_EQ(Answer(*engine, "usermove e1c1\nusermove e8g8\nfen\n"), "r4rk1/8/8/8/8/8/8/2KR3R w - - 2 2\n");
  EXPECT_EQ(Answer(*engine, "setboard rnbqkbnr/ppp1pppp/8/8/3pP3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 3\nusermove d4e3\nfen\n"),
            "rnbqkbnr/ppp1pppp/8/8/8/4p3/PPPP1PPP/RNBQKBNR w KQkq - 0 4\n");
}

// "st", "sd", and fractional increments in "level".
TEST_F(Xboard2Test, SecondsPerMoveDepthAndFractionalIncrements) {
  auto engine = Start();
  // A client flags a move that takes longer than "st" allows: the search keeps
  // back a twentieth of the time, at least 0.2 s.
  EXPECT_NE(Answer(*engine, "st 2\nabout\n").find(" Level ................. fixed time 1 seconds\n"), std::string::npos);
  EXPECT_NE(Answer(*engine, "st 30\nabout\n").find(" Level ................. fixed time 28 seconds\n"), std::string::npos);
  engine->Send("new\npost\nsd 4\ngo\n");
  EXPECT_NE(engine->Await("move ").find("tellics whisper depth=4; "), std::string::npos);
  // A new game ends the depth limit: this search runs past four plies.
  engine->Send("new\nst 1\ngo\n");
  const std::string unlimited = engine->Await("move ");
  EXPECT_EQ(unlimited.find("depth=4;"), std::string::npos) << unlimited;

  // The console shows what the clock allows: 10 s plus a tenth of a second.
  const std::string console =
      Dialogue(Run("level 0 0:10 0.1\nlevel 40 25+5 0\nlevel 0 0:10 0.1\npost\ngo\n", {"-l-", "-b-", "-x-"}).output);
  EXPECT_NE(console.find("level: all moves in 0:10, increment 0.1 seconds\n"), std::string::npos) << console;
  EXPECT_NE(console.find("level: 40 moves in 25:00, increment 5 seconds\n"), std::string::npos) << console;
  EXPECT_NE(console.find("    -> increment adds 0.06 s to soft time limit\n"), std::string::npos) << console;
}

TEST_F(Xboard2Test, ResultDuringAPonderSearchEndsItSilently) {
  auto engine = Start();
  engine->Send("new\nhard\npost\nst 1\nusermove e2e4\n");
  AwaitMove(*engine);
  engine->Await("Hint: ");
  engine->Await("\n");
  const std::string said = Answer(*engine, "result 0-1 {White resigns}\n");
  EXPECT_EQ(said.find("move"), std::string::npos) << said;
  for (const std::string& line : Lines(said)) EXPECT_TRUE(IsThinkingLine(line)) << line;  // at most a last line of the search
  // The engine plays on no more: a move gets no answer, nor does it think.
  EXPECT_EQ(Answer(*engine, "usermove g1f3\n"), "");
  std::this_thread::sleep_for(std::chrono::seconds(1));
  EXPECT_EQ(Answer(*engine, ""), "");
}

// "quit" ends the program at once, also in the middle of a long search or of a
// ponder search; a searched move is not announced. How fast is measured by
// engine/frontend/bench/protocol2_latency.py; the bound here only catches a
// program that goes on searching.
TEST_F(Xboard2Test, QuitEndsTheProgramDuringASearchAndDuringPondering) {
  using Clock = std::chrono::steady_clock;
  for (const char* setUp : {"new\npost\nst 600\ngo\n", "new\nhard\npost\nst 1\nusermove e2e4\n"}) {
    auto engine = Start();
    engine->Send(setUp);
    if (std::string(setUp).find("hard") != std::string::npos) engine->Await("Hint: ");
    engine->Await("\n");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const size_t before = engine->Output().size();
    const auto start = Clock::now();
    engine->Send("quit\n");
    const EngineResult result = engine->Finish();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    EXPECT_EQ(result.status, 0) << setUp;
    EXPECT_LT(seconds, 30) << setUp;
    EXPECT_EQ(result.output.find("\nmove ", before - 1), std::string::npos) << setUp << result.output.substr(before);
  }
}

// A line the line reader will refuse (too long) cannot be carried out during a
// search: it stops the search like any other line, and is refused after the
// move. Nothing waits for a line that may never come.
TEST_F(Xboard2Test, ALineTooLongStopsTheSearchAndIsRefusedAfterTheMove) {
  auto engine = Start();
  engine->Send("new\npost\nst 600\ngo\n");
  engine->Await("\n");
  engine->Send("ping " + std::string(300, '7') + "\n");
  AwaitMove(*engine);
  EXPECT_EQ(Answer(*engine, "").rfind("Error (line too long): a line may hold at most 253 characters; it was ignored\n", 0),
            0u);
}

// playother: the engine takes the side not to move and answers the next move.
TEST_F(Xboard2Test, PlayotherTakesTheSideNotToMove) {
  auto engine = Start();
  engine->Send("new\nsd 3\nforce\nusermove e2e4\nplayother\nusermove e7e5\n");
  AwaitMove(*engine);
  const std::string fen = Answer(*engine, "force\nfen\n");
  EXPECT_NE(fen.find(" b "), std::string::npos) << fen;  // White, the engine, has moved
}

}  // namespace
