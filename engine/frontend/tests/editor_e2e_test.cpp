// SPDX-License-Identifier: GPL-3.0-or-later
// The position editor: its screen, piece placement in either case, colours,
// side to move, locations off the board, unplayable positions, end of input.
#include <string>

#include "dialogue.h"

namespace {

const std::string Menu =
    "\n"
    "       <piece><location>\n"
    "       .            exit\n"
    "       #           clear\n"
    "       c          change          put white pieces\n"
    "       s    side to move\n"
    "edit > ";

class EditorTest : public EngineTest {
 protected:
  // The FEN line printed by "fen" after the editor lines.
  std::string FenAfter(const std::string& lines) {
    const std::string text = Xboard("edit\n" + lines + "fen\n");
    return text.substr(text.rfind("edit > ") + 7);
  }
};

TEST_F(EditorTest, ShowsTheBoardAndTheMenu) {
  const std::string text = Xboard("edit\n.\n");
  EXPECT_EQ(text.substr(text.size() - Menu.size()), Menu);
  EXPECT_EQ(text.substr(0, 36), "  +---+---+---+---+---+---+---+---+\n");
  EXPECT_EQ(text.find("White to move\n"), text.size() - Menu.size() - 14);
  EXPECT_NE(Xboard("edit\nc\n.\n").find("put black pieces\n"), std::string::npos);
}

TEST_F(EditorTest, PlacesPiecesOfTheCurrentColour) {
  EXPECT_EQ(FenAfter("#\nKe1\nPe2\nc\nke8\npd7\n.\n"), "4k3/3p4/8/8/8/8/4P3/4K3 w - - 0 1\n");
  EXPECT_EQ(FenAfter("#\nKE1\nRa1\nrh1\nc\nKe8\npE4\nPf4\n.\n"), "4k3/8/8/8/4pp2/8/8/R3K2R w KQ - 0 1\n");
  EXPECT_EQ(FenAfter("s\n.\n"), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 0 1\n");
}

TEST_F(EditorTest, LocationsOffTheBoardAndUnknownCommandsChangeNothing) {
  EXPECT_EQ(FenAfter("Pi9\nPe0\nQa\nK\nx\nZe4\n\n.\n"), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1\n");
}

// Leaving with a position the engine cannot play keeps the editor open, so
// that it can be mended; the position is set up only once it can be played.
TEST_F(EditorTest, UnplayablePositionsAreRefusedUntilMended) {
  const std::string text = Xboard("edit\n#\n.\nKe1\nc\nke8\n.\nfen\n");
  EXPECT_NE(text.find("The position cannot be played: mend it, then leave with '.'\n"), std::string::npos) << text;
  EXPECT_EQ(text.substr(text.rfind("edit > ") + 7), "4k3/8/8/8/8/8/8/4K3 w - - 0 1\n");
  // Two white kings, and the side not to move in check.
  EXPECT_NE(Xboard("edit\nKe4\n.\n").find("cannot be played"), std::string::npos);
  EXPECT_NE(Xboard("edit\n#\nKe1\nQe7\nc\nke8\n.\n").find("cannot be played"), std::string::npos);
}

TEST_F(EditorTest, LongLinesAreReadInPiecesOfSixCharacters) {
  const std::string text = Xboard("edit\n#\nKe1xxxxxxxxxxx\nc\nke8\n.\nfen\n");
  EXPECT_EQ(text.substr(text.rfind("edit > ") + 7), "4k3/8/8/8/8/8/8/4K3 w - - 0 1\n");
  size_t prompts = 0;
  for (size_t at = text.find("edit > "); at != std::string::npos; at = text.find("edit > ", at + 1)) prompts++;
  EXPECT_EQ(prompts, 7u);  // start, #, three pieces of the long line, c, ke8
}

TEST_F(EditorTest, EndOfInputInsideTheEditorEndsTheProgram) {
  const EngineResult result = Run("edit\n#\nKe4");
  EXPECT_NE(result.output.find("edit > [ white, 1 ]\n" + FinalReportBegin), std::string::npos) << result.output;
}

}  // namespace
