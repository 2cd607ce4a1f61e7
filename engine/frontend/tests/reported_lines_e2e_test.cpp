// SPDX-License-Identifier: GPL-3.0-or-later
// Every line the engine prints is one a client can play: the principal
// variations of UCI's info lines (one line and three) and its ponder move,
// protocol 2's thinking lines in analyze mode and protocol 1's summary, over
// the positions of the published test suites in the repository, each line
// replayed move by move on the test's own board.
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "dialogue.h"
#include "line_replay.h"

namespace {

const char* const Suites[] = {"bratko-kopec", "kaufman", "lct2", "nolot", "silent-but-deadly"};
constexpr int Depth = 6;

// The EPD lines of the suites.
std::vector<std::string> SuiteLines() {
  std::vector<std::string> lines;
  for (const char* suite : Suites) {
    std::ifstream file(std::string(PROJECT_SOURCE_DIR "/engine/eval/tests/data/") + suite + ".epd");
    for (std::string line; std::getline(file, line);)
      if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

// The position of an EPD line: placement, side to move, castling and
// en-passant fields; a field a suite got wrong (an en-passant field of "-1")
// reads as none.
std::string FenOf(const std::string& epd) {
  static const std::regex castling("-|[KQkq]+"), enPassant("-|[a-h][36]");
  std::istringstream in(epd);
  std::string placement, side, castle, square;
  in >> placement >> side >> castle >> square;
  if (!std::regex_match(castle, castling)) castle = "-";
  if (!std::regex_match(square, enPassant)) square = "-";
  return placement + " " + side + " " + castle + " " + square;
}

// A dialogue: how the test starts it, has it search one position to the
// depth, and finds the lines in what it said.
struct DialogueCase {
  const char* name;
  std::string handshake, handshakeEnd;
  std::string (*search)(EngineProcess& engine, const std::string& epd);
  std::vector<std::vector<std::string>> (*lines)(const std::string& said);
  std::string (*write)(const Move&);
};

std::string UciSearch(EngineProcess& engine, const std::string& epd) {
  engine.Send("position fen " + FenOf(epd) + "\ngo depth " + std::to_string(Depth) + "\n");
  const std::string said = engine.Await("bestmove ");
  return said + engine.Await("\n");
}

// The moves after "pv" of every info line, and the move and ponder move of "bestmove".
std::vector<std::vector<std::string>> UciLines(const std::string& said) {
  std::vector<std::vector<std::string>> lines;
  std::istringstream in(said);
  for (std::string line; std::getline(in, line);) {
    const size_t pv = line.find(" pv ");
    if (line.rfind("info ", 0) == 0 && pv != std::string::npos) lines.push_back(Words(line.substr(pv + 4)));
    if (line.rfind("bestmove ", 0) == 0) {
      std::vector<std::string> words = Words(line.substr(9));
      if (words.size() == 3) lines.push_back({words[0], words[2]});
    }
  }
  return lines;
}

// An analysis until it has posted a line of the depth; "exit" and a ping end it.
std::string Xboard2Search(EngineProcess& engine, const std::string& epd) {
  static int pings = 0;
  engine.Send("setboard " + FenOf(epd) + "\nanalyze\n");
  std::string said;
  static const std::regex deep("(^|\n)" + std::to_string(Depth) + " [^\n]*\n$");
  while (!std::regex_search(said, deep)) {
    const std::string more = engine.Await("\n");
    said += more;
    if (more.find("<missing") != std::string::npos) return said;
  }
  const std::string pong = "pong " + std::to_string(++pings) + "\n";
  engine.Send("exit\nping " + std::to_string(pings) + "\n");
  return said + engine.Await(pong);
}

// The moves of every thinking line "ply score time nodes pv", without the
// "?" or "!" of a fail low or high.
std::vector<std::vector<std::string>> Xboard2Lines(const std::string& said) {
  static const std::regex thinking("-?[0-9]+ -?[0-9]+ [0-9]+ [0-9]+ (.*)");
  std::vector<std::vector<std::string>> lines;
  std::istringstream in(said);
  std::smatch match;
  for (std::string line; std::getline(in, line);) {
    if (!std::regex_match(line, match, thinking)) continue;
    std::string pv = match[1];
    if (!pv.empty() && (pv.back() == '?' || pv.back() == '!')) pv.pop_back();
    lines.push_back(Words(pv));
  }
  return lines;
}

// A test position: the FEN line starts a search to the depth set at the start.
std::string ProtocolOneSearch(EngineProcess& engine, const std::string& epd) {
  engine.Send(epd + "\n");
  const std::string said = engine.Await("[ Solution ");
  return said + engine.Await("\n");
}

// The summary's principal variation: "PV = " and the moves, eight a line,
// continued on lines indented by five blanks.
std::vector<std::vector<std::string>> ProtocolOneLines(const std::string& said) {
  std::vector<std::vector<std::string>> lines;
  std::istringstream in(said);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("PV = ", 0) != 0) continue;
    std::vector<std::string> moves = Words(line.substr(5));
    while (in.peek() == ' ' && std::getline(in, line) && line.rfind("     Mate in", 0) != 0)
      for (const std::string& move : Words(line)) moves.push_back(move);
    lines.push_back(moves);
  }
  return lines;
}

const DialogueCase Dialogues[] = {
    {"UCI", "uci\n", "uciok\n", UciSearch, UciLines, Coordinates},
    {"UciThreeLines", "uci\nsetoption name MultiPV value 3\nisready\n", "readyok\n", UciSearch, UciLines, Coordinates},
    {"Protocol2", "xboard\nprotover 2\npost\n", "feature done=1\n", Xboard2Search, Xboard2Lines, Coordinates},
    {"Protocol1", "depth " + std::to_string(Depth) + "\n", "search depth " + std::to_string(Depth) + "\n",
     ProtocolOneSearch, ProtocolOneLines, LongNotation},
};

void PrintTo(const DialogueCase& dialogue, std::ostream* out) { *out << dialogue.name; }

class ReportedLinesTest : public EngineTest, public ::testing::WithParamInterface<DialogueCase> {};

TEST_P(ReportedLinesTest, EveryLineIsLegalWhereItStarts) {
  const DialogueCase& dialogue = GetParam();
  auto engine = StartDialogue(Velmora, {"-l-", "-b-"}, dialogue.handshake, dialogue.handshakeEnd);
  int lines = 0;
  for (const std::string& epd : SuiteLines()) {
    const std::string said = dialogue.search(*engine, epd);
    ASSERT_EQ(said.find("<missing"), std::string::npos) << epd << "\n" << said;
    for (const std::vector<std::string>& line : dialogue.lines(said)) {
      lines++;
      EXPECT_EQ(FirstIllegalMove(FenOf(epd), line, dialogue.write), "") << epd << "\n" << said;
    }
  }
  EXPECT_GT(lines, 200);  // every position said something to check
  engine->Send("quit\n");
  EXPECT_EQ(engine->Finish().status, 0);
}

INSTANTIATE_TEST_SUITE_P(Dialogues, ReportedLinesTest, ::testing::ValuesIn(Dialogues),
                         [](const ::testing::TestParamInfo<DialogueCase>& dialogue) {
                           return std::string(dialogue.param.name);
                         });

}  // namespace
