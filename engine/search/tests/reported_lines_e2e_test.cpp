// SPDX-License-Identifier: GPL-3.0-or-later
// Every line the engine prints is one a client can play: the principal
// variations of UCI's info lines and its ponder move, protocol 2's thinking
// lines in analyze mode and protocol 1's summary, over the positions of the
// published test suites in the repository, each line replayed move by move
// on the test's own board.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "board/generate.h"
#include "board/make_move.h"
#include "board/notation.h"
#include "board/perft.h"
#include "board/position.h"
#include "engine_process.h"
#include "temp_folder.h"

namespace {

const char* const Suites[] = {"bratko-kopec", "kaufman", "lct2", "nolot", "silent-but-deadly"};
constexpr int Depth = 6;

// The EPD lines of the suites: placement, side to move, castling and
// en-passant fields, then the operations.
std::vector<std::string> SuiteLines() {
  std::vector<std::string> lines;
  for (const char* suite : Suites) {
    std::ifstream file(std::string(PROJECT_SOURCE_DIR "/engine/eval/tests/data/") + suite + ".epd");
    for (std::string line; std::getline(file, line);)
      if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

// The position of an EPD line; a field a suite got wrong (an en-passant
// field of "-1") reads as none.
std::string FenOf(const std::string& epd) {
  static const std::regex castling("-|[KQkq]+"), enPassant("-|[a-h][36]");
  std::istringstream in(epd);
  std::string placement, side, castle, square;
  in >> placement >> side >> castle >> square;
  if (!std::regex_match(castle, castling)) castle = "-";
  if (!std::regex_match(square, enPassant)) square = "-";
  return placement + " " + side + " " + castle + " " + square;
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// How a dialogue writes a move.
std::string Coordinates(const Move& m) {
  char text[MOVE_TEXT_SIZE];
  FormatCoordinateMove(m, text);
  return text;
}

std::string LongNotation(const Move& m) {
  char text[MOVE_TEXT_SIZE];
  PrintMove(m, text);
  std::string written(text);
  return written.substr(0, written.find(' '));
}

// Plays a line on the test's board from the position: "" when every move is
// the text of a legal move where it stands, else the first one that is not.
std::string FirstIllegalMove(const std::string& fen, const std::vector<std::string>& line,
                             std::string (*write)(const Move&)) {
  if (SetFullPosition(fen.c_str()) != nullptr) return "<the test cannot set up " + fen + ">";
  for (const std::string& text : line) {
    Move list[MAX_MOVES];
    const int count = GenerateMoves(list, SideToMoveInCheck());
    const Move* found = nullptr;
    for (int i = 0; i < count && !found; i++)
      if (write(list[i]) == text) found = &list[i];
    if (!found) return text;
    MakeMove(*found);
  }
  return "";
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
    {"Protocol2", "xboard\nprotover 2\npost\n", "feature done=1\n", Xboard2Search, Xboard2Lines, Coordinates},
    {"Protocol1", "depth " + std::to_string(Depth) + "\n", "search depth " + std::to_string(Depth) + "\n",
     ProtocolOneSearch, ProtocolOneLines, LongNotation},
};

void PrintTo(const DialogueCase& dialogue, std::ostream* out) { *out << dialogue.name; }

class ReportedLinesTest : public ::testing::TestWithParam<DialogueCase> {
 protected:
  test_support::TempFolder directory;
};

TEST_P(ReportedLinesTest, EveryLineIsLegalWhereItStarts) {
  const DialogueCase& dialogue = GetParam();
  EngineRun run;
  run.arguments = {"-l-", "-b-"};
  run.directory = directory.path().string();
  run.timeoutSeconds = 900;
  EngineProcess engine(run);
  engine.Send(dialogue.handshake);
  ASSERT_EQ(engine.Await(dialogue.handshakeEnd).find("<missing"), std::string::npos) << engine.Output();
  int lines = 0;
  for (const std::string& epd : SuiteLines()) {
    const std::string said = dialogue.search(engine, epd);
    ASSERT_EQ(said.find("<missing"), std::string::npos) << epd << "\n" << said;
    for (const std::vector<std::string>& line : dialogue.lines(said)) {
      lines++;
      EXPECT_EQ(FirstIllegalMove(FenOf(epd), line, dialogue.write), "") << epd << "\n" << said;
    }
  }
  EXPECT_GT(lines, 200);  // every position said something to check
  engine.Send("quit\n");
  EXPECT_EQ(engine.Finish().status, 0);
}

INSTANTIATE_TEST_SUITE_P(Dialogues, ReportedLinesTest, ::testing::ValuesIn(Dialogues),
                         [](const ::testing::TestParamInfo<DialogueCase>& dialogue) {
                           return std::string(dialogue.param.name);
                         });

}  // namespace
