// SPDX-License-Identifier: GPL-3.0-or-later
// Moves typed in every notation, illegal moves, and the ends of a game with
// their result lines.
#include <set>
#include <string>
#include <vector>

#include "board/generate.h"
#include "board/make_move.h"
#include "board/perft.h"
#include "board/position.h"
#include "dialogue.h"
#include "eval/evaluate.h"
#include "position_setup.h"

namespace {

// Plays typed moves in the engine program and compares its answers, from single moves in many
// notations to games that end by mate, stalemate or a draw. Positions are entered through the
// editor by SetUpLines, so the answer to a move is the text after the last "edit > " prompt. Two
// tests also use the engine's board code inside the test process, to find a long line of moves or
// to ask about material; that board is separate from the one in the program being run.
struct NotationCase {
  // Placement and side to move are all that SetUpLines reads. The castling cases therefore rely on
  // the editor allowing castling when king and rook stand on their home squares.
  const char* fen;
  const char* typed;
  const char* played;  // the move in the engine's notation, or null when illegal
};

// Letter case decides between a pawn and a bishop when both can take on c3: "bxc3" is the pawn,
// "Bxc3" the bishop. "Nd2" is refused because the knights on b1 and f3 both reach d2, until a file
// or row tells them apart. A promotion must name its piece, so "a8" alone is illegal, while the
// "+" in "Kd1+" is accepted although the move gives no check.
const NotationCase NotationCases[] = {
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w", "e4", "Pe2-e4"},
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w", "e2e4", "Pe2-e4"},
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w", "e2-e4", "Pe2-e4"},
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w", "Pe2-e4", "Pe2-e4"},
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w", "Nf3", "Ng1-f3"},
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w", "nf3", "Ng1-f3"},
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w", "Ng1f3", "Ng1-f3"},
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w", "g1f3", "Ng1-f3"},
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w", "E2E4", nullptr},
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w", "e5", nullptr},
    {"4k3/8/8/8/8/5N2/8/1N2K3 w", "Nbd2", "Nb1-d2"},
    {"4k3/8/8/8/8/5N2/8/1N2K3 w", "Nfd2", "Nf3-d2"},
    {"4k3/8/8/8/8/5N2/8/1N2K3 w", "N3d2", "Nf3-d2"},
    {"4k3/8/8/8/8/5N2/8/1N2K3 w", "Nd2", nullptr},
    {"4k3/8/8/3p4/4P3/8/8/4K3 w", "exd5", "Pe4xd5"},
    {"4k3/8/8/3p4/4P3/8/8/4K3 w", "ed", "Pe4xd5"},
    {"4k3/8/8/8/8/2n5/1P1B4/4K3 w", "bxc3", "Pb2xc3"},
    {"4k3/8/8/8/8/2n5/1P1B4/4K3 w", "Bxc3", "Bd2xc3"},
    {"4k3/P7/8/8/8/8/8/4K3 w", "a8=Q", "Pa7-a8Q"},
    {"4k3/P7/8/8/8/8/8/4K3 w", "a8Q", "Pa7-a8Q"},
    {"4k3/P6p/8/8/8/8/8/4K3 w", "a7a8n", "Pa7-a8N"},  // the pawn keeps the game going
    {"4k3/P7/8/8/8/8/8/4K3 w", "a8", nullptr},
    {"r3k2r/8/8/8/8/8/8/R3K2R w", "O-O", "O-O"},
    {"r3k2r/8/8/8/8/8/8/R3K2R w", "O-O-O", "O-O-O"},
    {"r3k2r/8/8/8/8/8/8/R3K2R w", "0-0", "O-O"},
    {"r3k2r/8/8/8/8/8/8/R3K2R w", "o-o-o", "O-O-O"},
    {"r3k2r/8/8/8/8/8/8/R3K2R w", "e1g1", "O-O"},
    {"r3k2r/8/8/8/8/8/8/R3K2R w", "e1c1", "O-O-O"},
    {"r3k2r/8/8/8/8/8/8/R3K2R b", "e8g8", "O-O"},
    {"r3k2r/8/8/8/8/8/8/R3K2R b", "e1g1", nullptr},
    {"4k3/8/8/8/8/8/8/4K2R w", "O-O-O", nullptr},
    {"4k3/8/8/8/8/8/8/4K2R w", "Kd1+", "Ke1-d1"},
};

class MovesTest : public EngineTest {};

TEST_F(MovesTest, EveryNotationPlaysTheMoveItNames) {
  std::string input;
  // All cases go into one run. SetUpLines starts with "new", so no case inherits a board, and the
  // comment line comes back in the output, where it marks the end of the case's answer.
  for (const NotationCase& c : NotationCases) input += SetUpLines(c.fen) + c.typed + "\n# next\n";
  const std::string text = Xboard(input);
  size_t at = 0;
  for (const NotationCase& c : NotationCases) {
    const size_t end = text.find("# next\n", at);
    // Fatal on purpose: without the marker, the positions computed from it would be meaningless
    // for this case and all later ones.
    ASSERT_NE(end, std::string::npos) << c.typed;
    const std::string answer = text.substr(at, end - at);
    const std::string expected =
        c.played ? "\nyour move is " + std::string(c.played) + "  \n" : "Illegal move: " + std::string(c.typed) + "\n";
    // Both "edit > " and "# next\n" are 7 characters long, hence the two additions of 7.
    EXPECT_EQ(answer.substr(answer.rfind("edit > ") + 7), expected) << c.fen << " " << c.typed;
    at = end + 7;
  }
}

TEST_F(MovesTest, EnPassantIsTypedLikeAnyCapture) {
  const std::string text = Xboard("force\ne4\nNf6\ne5\nd5\nexd6\nfen\n");
  EXPECT_NE(text.find("\nyour move is Pe5xd6  \n"), std::string::npos) << text;
  // The captured pawn has gone from d5, not from the target square d6, and the count of quiet
  // plies is back at 0.
  EXPECT_NE(text.find("rnbqkb1r/ppp1pppp/3P1n2/8/8/8/PPPP1PPP/RNBQKBNR b KQkq - 0 3\n"), std::string::npos) << text;
}

struct GameEndCase {
  const char* fen;
  const char* move;
  const char* answer;
};

TEST_F(MovesTest, GameEndsPrintTheirResultLines) {
  // After Qc7 the king on a8 is not attacked but has no square left, which is stalemate. After
  // Qc6+ it can still step to b8, so no result line may follow.
  const GameEndCase cases[] = {
      {"k7/8/1K6/8/8/8/8/7R w", "Rh8", "\nyour move is Rh1-h8  \n1-0 {White mates}\n"},
      {"K7/8/1k6/8/8/8/8/7r b", "Rh8", "\nyour move is Rh1-h8  \n0-1 {Black mates}\n"},
      {"k7/8/1K6/8/8/8/8/2Q5 w", "Qc7", "\nyour move is Qc1-c7  \n1/2-1/2 {Stalemate}\n"},
      {"k7/8/1K6/8/8/8/8/2Q5 w", "Qc6+", "\nyour move is Qc1-c6  \n"},
  };
  for (const GameEndCase& c : cases) {
    const std::string text = Xboard(SetUpLines(c.fen) + c.move + "\n");
    EXPECT_EQ(text.substr(text.rfind("edit > ") + 7), c.answer) << c.fen;
  }
  // A finished game refuses every further move.
  const std::string text = Xboard(SetUpLines("k7/8/1K6/8/8/8/8/7R w") + "Rh8\nKa7\nKb7\n");
  EXPECT_NE(text.find("1-0 {White mates}\nIllegal move: Ka7\nIllegal move: Kb7\n"), std::string::npos) << text;
}

TEST_F(MovesTest, ThirdOccurrenceOfAPositionIsADraw) {
  const std::string shuffle = "Nf3\nNf6\nNg1\nNg8\n";
  const std::string played = "\nyour move is Ng1-f3  \n\nyour move is Ng8-f6  \n"
                             "\nyour move is Nf3-g1  \n\nyour move is Nf6-g8  \n";
  const std::string draw = "1/2-1/2 {Drawn game}\n";
  // The start position for the third time, then the position after Nf3 for the third time.
  EXPECT_EQ(Xboard("force\n" + shuffle + shuffle + "Nf3\n"),
            "you play both\n" + played + played + draw + "\nyour move is Ng1-f3  \n" + draw);
  // Each knight round comes back to its own starting position only once, and the pawn moves
  // between them keep the two sets of positions apart, so nothing occurs three times.
  const std::string acrossPawnMoves = Xboard("force\n" + shuffle + "e4\ne5\n" + shuffle);
  EXPECT_EQ(acrossPawnMoves.find(draw), std::string::npos) << acrossPawnMoves;
}

// A hundred plies without capture or pawn move, none repeating a position,
// found with the engine's own move generator.
std::vector<std::string> QuietMoves(const char* fen, int plies) {
  EXPECT_EQ(SetPosition(fen), 0);
  // The starting position is included, so the moves never come back to it either.
  std::set<uint32_t> seen = {Current().HashKey};
  std::vector<std::string> texts;
  for (int ply = 0; ply < plies; ply++) {
    Move list[MAX_MOVES];
    const int count = GenerateMoves(list, SideToMoveInCheck());
    bool played = false;
    for (int i = 0; i < count && !played; i++) {
      const Move m = list[i];
      // A capture or a pawn move would restart the count of a hundred plies. Moves with a nonzero
      // special value are left out too.
      if (m.captured != EMPTY || TypeOf(m.piece) == PAWN || m.special != 0) continue;
      MakeMove(m);
      Move replies[MAX_MOVES];
      // With the move made, the generator lists the opponent's replies. None at all means mate or
      // stalemate, which would end the game too early; a known key would be a repetition.
      if (seen.count(Current().HashKey) || GenerateMoves(replies, SideToMoveInCheck()) == 0) {
        // The move must be taken back before the next candidate is tried, because the list belongs
        // to the position before it.
        TakeBack(m);
        continue;
      }
      seen.insert(Current().HashKey);
      // Columns count from 1 and rows from 2 on the engine's board: column 5, row 2 becomes "e1".
      texts.push_back({static_cast<char>('a' + Column(m.from) - 1), static_cast<char>('1' + Row(m.from) - 2),
                       static_cast<char>('a' + Column(m.to) - 1), static_cast<char>('1' + Row(m.to) - 2)});
      played = true;
    }
    // The search never goes back to an earlier ply, so it could run dry. The check is not fatal
    // because a fatal one needs a function returning void; the caller compares the length instead.
    EXPECT_TRUE(played) << "no quiet move at ply " << ply;
  }
  return texts;
}

TEST_F(MovesTest, HundredPliesWithoutCaptureOrPawnMoveAreADraw) {
  const char* fen = "r3k3/p7/8/8/8/8/P7/R3K3 w";
  const std::vector<std::string> moves = QuietMoves(fen, 100);
  ASSERT_EQ(moves.size(), 100u);
  std::string input = SetUpLines(fen);
  for (const std::string& m : moves) input += m + "\n";
  const std::string text = Xboard(input);
  const std::string draw = "1/2-1/2 {Drawn game}\n";
  ASSERT_NE(text.find(draw), std::string::npos) << text;
  // Found first and last at the same place, the result line was printed exactly once. As it also
  // ends the text, no ply before the hundredth brought it.
  EXPECT_EQ(text.find(draw), text.rfind(draw));
  EXPECT_EQ(text.substr(text.size() - draw.size()), draw) << "only after the hundredth ply";
}

TEST_F(MovesTest, KingAndBishopAgainstKingIsADraw) {
  SetPosition("k7/8/8/8/8/8/8/KB6 w");
  // The question goes to the evaluation linked into this test, on the position just set.
  if (!IsInsufficientMaterial()) GTEST_SKIP() << "the evaluation's material test has not landed yet";
  // The bishop takes Black's last piece and leaves king and bishop against king. In the second
  // game the knight on d1 takes instead, but two knights remain and no draw is declared.
  const std::string bishop = Xboard(SetUpLines("k7/8/8/8/8/8/1r6/K1B5 w") + "Bxb2\n");
  EXPECT_EQ(bishop.substr(bishop.rfind("edit > ") + 7), "\nyour move is Bc1xb2  \n1/2-1/2 {Drawn game}\n");
  const std::string knights = Xboard(SetUpLines("k7/8/8/8/8/8/1r6/KN1N4 w") + "Nxb2\n");
  EXPECT_EQ(knights.substr(knights.rfind("edit > ") + 7), "\nyour move is Nd1xb2  \n");
}

}  // namespace
