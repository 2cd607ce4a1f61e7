// SPDX-License-Identifier: GPL-3.0-or-later
// Moves written in the engine's notations and read back from every accepted form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/generate.h"
#include "board/make_move.h"
#include "board/notation.h"
#include "board/perft.h"
#include "board/position.h"

namespace {

// Setup fills list and count for the position, and the helpers then search them. References from
// Named point into list, so the next Setup or GenerateMoves call overwrites what they refer to.
class NotationTest : public ::testing::Test {
 protected:
  void Setup(const char* fen) {
    ASSERT_EQ(SetPosition(fen), 0) << fen;
    count = GenerateMoves(list, SideToMoveInCheck());
  }

  // The long-notation text of the move a typed text names, or "none".
  std::string Parsed(const char* text) {
    const Move* m = ParseMove(text, list, count);
    return m ? LongText(*m) : "none";
  }

  // The legal move whose long notation is text.
  const Move& Named(const std::string& text) {
    // Compares whole printed texts instead of calling ParseMove, so the expected move does not
    // depend on the parser under test.
    for (int i = 0; i < count; i++)
      if (LongText(list[i]) == text) return list[i];
    throw std::runtime_error("no legal move " + text);
  }

  static std::string LongText(const Move& m) {
    char text[MOVE_TEXT_SIZE];
    PrintMove(m, text);
    std::string s(text);
    // PrintMove pads with spaces, so the text is cut at the first one; without a space, find
    // returns npos and substr keeps everything.
    return s.substr(0, s.find(' '));
  }

  // Only the first count entries are valid, and count stays 0 until Setup runs.
  Move list[MAX_MOVES];
  int count = 0;
};

// The printers write to standard output, so GoogleTest captures it while print runs; the padding
// stays in the returned text.
std::string Printed(void (*print)(const Move&), const Move& m) {
  testing::internal::CaptureStdout();
  print(m);
  return testing::internal::GetCapturedStdout();
}

// Without a buffer argument PrintMove writes to standard output. The wrapper gives that call the
// signature Printed expects.
void PrintLong(const Move& m) { PrintMove(m); }

}  // namespace

// Trailing blanks are part of the expected strings. Long forms end in two spaces; the coordinate
// form puts a space where the promotion letter would go, as in "e2e4 " against "e7e8q", and
// castling "o-o" has none.
TEST_F(NotationTest, PrintedForms) {
  struct Case {
    const char* fen;
    const char* move;  // long notation, trimmed
    const char* printed;
    const char* coordinate;
  } cases[] = {
      {StartFen, "Pe2-e4", "Pe2-e4  ", "e2e4 "},
      {StartFen, "Ng1-f3", "Ng1-f3  ", "g1f3 "},
      {"r3k2r/8/8/8/8/8/8/R3K2R w", "O-O", "O-O  ", "o-o"},
      {"r3k2r/8/8/8/8/8/8/R3K2R w", "O-O-O", "O-O-O  ", "o-o-o"},
      {"rn2k3/1P6/8/8/8/8/8/4K3 w", "Pb7xa8N", "Pb7xa8N  ", "b7a8n"},
      {"k7/4P3/8/8/8/8/8/4K3 w", "Pe7-e8Q", "Pe7-e8Q  ", "e7e8q"},
      {"3qk3/8/8/8/8/8/8/3QK3 w", "Qd1xd8", "Qd1xd8  ", "d1d8 "},
  };
  for (const Case& c : cases) {
    Setup(c.fen);
    const Move& m = Named(c.move);
    EXPECT_EQ(Printed(PrintLong, m), c.printed);
    EXPECT_EQ(Printed(PrintCoordinateMove, m), c.coordinate);
  }
}

// The form every client reads: castling as the king's two-square move,
// promotions with the lower-case letter, no padding.
TEST_F(NotationTest, CoordinateFormEveryClientReads) {
  struct Case {
    const char* fen;
    const char* move;  // long notation, trimmed
    const char* coordinate;
  } cases[] = {
      {StartFen, "Pe2-e4", "e2e4"},
      {"r3k2r/8/8/8/8/8/8/R3K2R w", "O-O", "e1g1"},
      {"r3k2r/8/8/8/8/8/8/R3K2R w", "O-O-O", "e1c1"},
      {"r3k2r/8/8/8/8/8/8/R3K2R b", "O-O", "e8g8"},
      {"r3k2r/8/8/8/8/8/8/R3K2R b", "O-O-O", "e8c8"},
      {"rn2k3/1P6/8/8/8/8/8/4K3 w", "Pb7xa8N", "b7a8n"},
      {"k7/4P3/8/8/8/8/8/4K3 w", "Pe7-e8Q", "e7e8q"},
      {"4k3/8/8/8/8/8/6p1/4K3 b", "Pg2-g1R", "g2g1r"},
  };
  for (const Case& c : cases) {
    Setup(c.fen);
    const Move& m = Named(c.move);
    char text[MOVE_TEXT_SIZE];
    // PrintCoordinateMove gives "o-o" for castling, while this must give the king's squares. They
    // cannot be copied from the record, whose from and to are both 21 for castling.
    FormatCoordinateMove(m, text);
    EXPECT_EQ(std::string(text), c.coordinate) << c.move;
    // Read back, the text names the same move.
    EXPECT_EQ(Parsed(text), c.move);
  }
}

TEST_F(NotationTest, EnPassantIsPrintedAsACapture) {
  Setup("4k3/3p4/8/4P3/8/8/8/4K3 b");
  MakeMove(*ParseMove("d5", list, count));
  // After d5 the list still holds black's moves, so it is generated again for white. The 0 says
  // that white is not in check.
  count = GenerateMoves(list, 0);
  // The target d6 is empty, as the captured pawn stands on d5; the long form still shows x, while
  // the coordinate form has no capture sign.
  EXPECT_EQ(Parsed("exd6"), "Pe5xd6");
  EXPECT_EQ(Printed(PrintCoordinateMove, *ParseMove("exd6", list, count)), "e5d6 ");
}

TEST_F(NotationTest, ParseMoveAcceptedAndRejectedForms) {
  // A text must fit exactly one legal move. Nd2 fails while both knights reach d2, and Nbd2 or
  // Nfd2 settles it; ed fails when e4xd5 and e2xd3 are both possible; a8 fails because four
  // promotions fit. Letter case matters for b: bxc3 is the pawn's capture and Bxc3 the bishop's,
  // yet nf3 is still read as a knight move.
  struct Case {
    const char* fen;
    const char* text;
    const char* expected;  // long notation, or "none"
  } cases[] = {
      // Pawn moves and piece moves in every spelling.
      {StartFen, "e4", "Pe2-e4"},
      {StartFen, "e2e4", "Pe2-e4"},
      {StartFen, "e2-e4", "Pe2-e4"},
      {StartFen, "Pe2-e4", "Pe2-e4"},
      {StartFen, "e4+", "Pe2-e4"},
      {StartFen, "e4\n", "Pe2-e4"},
      {StartFen, "Nf3", "Ng1-f3"},
      {StartFen, "nf3", "Ng1-f3"},
      {StartFen, "Ng1f3", "Ng1-f3"},
      {StartFen, "Ng1-f3", "Ng1-f3"},
      {StartFen, "E2E4", "none"},
      {StartFen, "e5", "none"},
      {StartFen, "Kf3", "none"},
      {StartFen, "xd5", "none"},
      {StartFen, "", "none"},
      {StartFen, "e9", "none"},
      {StartFen, "z", "none"},
      {StartFen, "\x01\xff\x80", "none"},
      {StartFen, "e2e4e2e4e2e4e2e4e2e4e2e4e2e4e2e4e2e4e2e4e2e4", "none"},
      // Castling spellings.
      {"r3k2r/8/8/8/8/8/8/R3K2R w", "O-O-O", "O-O-O"},
      {"r3k2r/8/8/8/8/8/8/R3K2R w", "o-o-o", "O-O-O"},
      {"r3k2r/8/8/8/8/8/8/R3K2R w", "0-0-0", "O-O-O"},
      {"r3k2r/8/8/8/8/8/8/R3K2R w", "e1c1", "O-O-O"},
      {"r3k2r/8/8/8/8/8/8/R3K2R w", "O-O", "O-O"},
      {"r3k2r/8/8/8/8/8/8/R3K2R w", "0-0", "O-O"},
      {"r3k2r/8/8/8/8/8/8/R3K2R w", "e1g1", "O-O"},
      {"r3k2r/8/8/8/8/8/8/RN2K2R w", "O-O-O", "none"},
      {"r3k2r/8/8/8/8/8/8/R3K2R b", "e1g1", "none"},
      {"r3k2r/8/8/8/8/8/8/R3K2R b", "e8g8", "O-O"},
      {"r3k2r/8/8/8/8/8/8/R3K2R b", "e8c8", "O-O-O"},
      // Choosing between two pieces.
      {"4k3/8/8/8/8/5N2/8/1N2K3 w", "Nbd2", "Nb1-d2"},
      {"4k3/8/8/8/8/5N2/8/1N2K3 w", "Nfd2", "Nf3-d2"},
      {"4k3/8/8/8/8/5N2/8/1N2K3 w", "Nd2", "none"},
      {"4k3/8/8/6N1/8/8/8/4K1N1 w", "N1f3", "Ng1-f3"},
      {"4k3/8/8/6N1/8/8/8/4K1N1 w", "N5f3", "Ng5-f3"},
      {"4k3/8/8/6N1/8/8/8/4K1N1 w", "Ngf3", "none"},
      // Pawn captures, the file-to-file shorthand, and bishop against b-pawn.
      {"4k3/8/8/3p4/2P1P3/8/8/4K3 w", "cxd5", "Pc4xd5"},
      {"4k3/8/8/3p4/2P1P3/8/8/4K3 w", "exd5", "Pe4xd5"},
      {"4k3/8/8/3p4/2P1P3/8/8/4K3 w", "ed", "Pe4xd5"},
      {"4k3/8/8/3p4/2P1P3/8/8/4K3 w", "cd", "Pc4xd5"},
      {"4k3/8/8/3p4/2P1P3/8/8/4K3 w", "ed5", "Pe4xd5"},
      {"4k3/8/8/3p4/4P3/3p4/4P3/4K3 w", "ed", "none"},
      {"4k3/8/8/3p4/4P3/3p4/4P3/4K3 w", "edx", "none"},
      {"4k3/8/8/B7/8/2n5/1P6/4K3 w", "bxc3", "Pb2xc3"},
      {"4k3/8/8/B7/8/2n5/1P6/4K3 w", "Bxc3", "Ba5xc3"},
      // Promotions must name the piece.
      {"4k3/P7/8/8/8/8/8/4K3 w", "a8=Q", "Pa7-a8Q"},
      {"4k3/P7/8/8/8/8/8/4K3 w", "a8Q", "Pa7-a8Q"},
      {"4k3/P7/8/8/8/8/8/4K3 w", "a8n", "Pa7-a8N"},
      {"4k3/P7/8/8/8/8/8/4K3 w", "a7a8q", "Pa7-a8Q"},
      {"4k3/P7/8/8/8/8/8/4K3 w", "a8", "none"},
      {"4k3/P7/8/8/8/8/8/4K3 w", "a8=K", "none"},
      // A king on a1 is no castling move, whatever the castling record holds.
      {"4k3/8/8/8/8/8/8/1K5R w", "Ka1", "Kb1-a1"},
  };
  for (const auto& c : cases) {
    // Each case generates its own list, since a text is matched only against the moves passed in:
    // e1g1 is found with white to move but not with black to move.
    Setup(c.fen);
    EXPECT_EQ(Parsed(c.text), c.expected) << c.fen << " \"" << c.text << "\"";
  }
}

TEST_F(NotationTest, ParseMoveWithAnEmptyListFindsNothing) {
  // Setup is not called, so list holds no generated moves, and a count of 0 must keep both
  // functions from using it. ParseMove reports a miss with nullptr, FindCoordinateMove with -1.
  EXPECT_EQ(ParseMove("e4", list, 0), nullptr);
  EXPECT_EQ(FindCoordinateMove("e2e4", list, 0), -1);
}

TEST_F(NotationTest, MatchesSolutionReadsCoordinateAndLongForms) {
  // Solution text has to give both squares: e4 and Nf3 do not match, though ParseMove accepts
  // them. A promotion must also carry its letter, optionally after = or :, so a7a8 alone gives 0,
  // as does the wrong letter in a7a8n. A trailing ! is ignored.
  struct Case {
    const char* fen;
    const char* move;
    const char* text;
    int expected;
  } cases[] = {
      {StartFen, "Pe2-e4", "e2e4", 1},
      {StartFen, "Pe2-e4", "Pe2-e4", 1},
      {StartFen, "Pe2-e4", "e2-e4!", 1},
      {StartFen, "Pe2-e4", "e4", 0},
      {StartFen, "Pe2-e4", "e2e3", 0},
      {StartFen, "Ng1-f3", "Ng1-f3", 1},
      {StartFen, "Ng1-f3", "Nf3", 0},
      {StartFen, "Ng1-f3", "XYZ", 0},
      {StartFen, "Ng1-f3", "", 0},
      {StartFen, "Ng1-f3", "g1", 0},
      {"4k3/P7/8/8/8/8/8/4K3 w", "Pa7-a8Q", "a7a8q", 1},
      {"4k3/P7/8/8/8/8/8/4K3 w", "Pa7-a8Q", "a7a8=Q", 1},
      {"4k3/P7/8/8/8/8/8/4K3 w", "Pa7-a8Q", "a7a8:Q", 1},
      {"4k3/P7/8/8/8/8/8/4K3 w", "Pa7-a8Q", "a7a8n", 0},
      {"4k3/P7/8/8/8/8/8/4K3 w", "Pa7-a8Q", "a7a8", 0},
      {"r3k2r/8/8/8/8/8/8/R3K2R w", "O-O", "e1g1", 1},
      {"r3k2r/8/8/8/8/8/8/R3K2R w", "O-O", "0-0", 1},
      {"r3k2r/8/8/8/8/8/8/R3K2R w", "O-O", "O-O-O", 0},
      {"r3k2r/8/8/8/8/8/8/R3K2R w", "O-O", "e8g8", 0},
      {"r3k2r/8/8/8/8/8/8/R3K2R w", "O-O-O", "O-O-O", 1},
      {"r3k2r/8/8/8/8/8/8/R3K2R w", "O-O-O", "e1c1", 1},
      {"r3k2r/8/8/8/8/8/8/R3K2R b", "O-O", "e8g8", 1},
  };
  for (const auto& c : cases) {
    Setup(c.fen);
    EXPECT_EQ(MatchesSolution(c.text, Named(c.move)), c.expected) << c.fen << " " << c.move << " \"" << c.text << "\"";
  }
}

TEST_F(NotationTest, WhiteCastlingSolutionMatchesWhoeverIsToMove) {
  Setup("r3k2r/8/8/8/8/8/8/R3K2R w");
  // Copied by value because the next Setup refills list.
  const Move shortCastling = Named("O-O");
  Setup("r3k2r/8/8/8/8/8/8/R3K2R b");
  // Black is to move on the board, yet e1g1 must match white's move, so the side to move alone
  // cannot decide which king squares count.
  EXPECT_EQ(MatchesSolution("e1g1", shortCastling), 1);
}

TEST_F(NotationTest, FindCoordinateMove) {
  // Promotion letters are read in either case, and a7a8 without one finds nothing. With castling
  // possible, e1d1 is still an ordinary king step, while e1g1 and e1c1 select castling.
  struct Case {
    const char* fen;
    const char* text;
    const char* expected;  // long notation, or "none"
  } cases[] = {
      {StartFen, "e2e4", "Pe2-e4"},
      {StartFen, "g1f3", "Ng1-f3"},
      {StartFen, "e2e5", "none"},
      {StartFen, "e2", "none"},
      {StartFen, "", "none"},
      {StartFen, "z9~~", "none"},
      {"4k3/P7/8/8/8/8/8/4K3 w", "a7a8q", "Pa7-a8Q"},
      {"4k3/P7/8/8/8/8/8/4K3 w", "a7a8N", "Pa7-a8N"},
      {"4k3/P7/8/8/8/8/8/4K3 w", "a7a8", "none"},
      {"r3k2r/8/8/8/8/8/8/R3K2R w", "e1g1", "O-O"},
      {"r3k2r/8/8/8/8/8/8/R3K2R w", "e1c1", "O-O-O"},
      {"r3k2r/8/8/8/8/8/8/R3K2R w", "O-O", "O-O"},
      {"r3k2r/8/8/8/8/8/8/R3K2R b", "e8c8", "O-O-O"},
      {"4k3/8/8/8/8/8/8/R3K2R w", "e1d1", "Ke1-d1"},
  };
  for (const auto& c : cases) {
    Setup(c.fen);
    const int index = FindCoordinateMove(c.text, list, count);
    // The index is tested first, so list[-1] is never read; both branches become std::string for
    // the comparison.
    EXPECT_EQ(index < 0 ? "none" : LongText(list[index]), c.expected) << c.fen << " \"" << c.text << "\"";
  }
}
