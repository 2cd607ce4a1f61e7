// SPDX-License-Identifier: GPL-3.0-or-later
// Set-up from FEN text, the derived state of a position, and the key table.
#include <algorithm>
#include <cstring>
#include <set>
#include <string>

#include "board/distance.h"
#include "board/hash_key.h"
#include "board/make_move.h"
#include "board/position_check.h"
#include "board/position.h"
#include "board_fixture.h"

using PositionTest = BoardTest;

// The first text spells the start position out; StartFen must give the same board array and the
// same hash key. The board is copied first because the second Setup overwrites Pos.
TEST_F(PositionTest, StartFenAndStandardFenGiveTheSamePosition) {
  Setup("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
  PieceCode board[BOARD_SIZE];
  memcpy(board, Pos.Board, sizeof board);
  const uint32_t key = Current().HashKey;

  Setup(StartFen);
  EXPECT_EQ(memcmp(board, Pos.Board, sizeof board), 0);
  EXPECT_EQ(Current().HashKey, key);
  EXPECT_EQ(Current().CastlingLost, 0);
  // Kings count nothing here: 4350 is eight pawns at 100, four minor pieces at 350, two rooks at
  // 550 and a queen at 1050.
  EXPECT_EQ(Current().MaterialToMove, 4350);
  EXPECT_EQ(Current().MaterialOther, 4350);
  EXPECT_EQ(Current().HalfmoveClock, 0);
  EXPECT_EQ(Pos.SideToMove, WHITE);
  EXPECT_EQ(Pos.GamePly, 0);
  EXPECT_EQ(KingSquare(WHITE), E1);
  EXPECT_EQ(KingSquare(BLACK), E8);
  EXPECT_EQ(PositionFault(), nullptr);
}

// Moves made outside any search (a book build, the ECO index) move the
// counters MakeMove keeps; a long run of them once overflowed the remaining
// depth. Each new position starts them again.
TEST_F(PositionTest, NewPositionRestartsTheCountersMakeMoveKeeps) {
  // Both counters are set to values no fresh position has, so a Setup that skipped either one
  // would show. The depth stands only 48 above the smallest 32-bit int, where a few more
  // subtractions would overflow.
  Pos.SearchPly = 2000000000;
  Pos.RemainingDepth = -2147483600;
  Setup(StartFen);
  EXPECT_EQ(Pos.SearchPly, 0);
  EXPECT_EQ(Pos.RemainingDepth, 0);
  Move list[MAX_MOVES];
  const int count = GenerateMoves(list, false);
  ASSERT_GT(count, 0);
  MakeMove(list[0]);
  EXPECT_EQ(Pos.SearchPly, 1);
  // MakeMove takes the move's own cost off the remaining depth. Starting from 0 the result is
  // exactly minus that cost, so nothing is left over from the old value.
  EXPECT_EQ(Pos.RemainingDepth, -list[0].cost);
}

TEST_F(PositionTest, RebuildListsKingFirstThenAscendingSquares) {
  Setup(StartFen);
  std::vector<Square> white;
  // The pieces of one colour form a linked list indexed by square. Square 0 lies off the board, so
  // it can serve as the end mark.
  for (Square s = KingSquare(WHITE); s != 0; s = Pos.PieceLinks[s].next) white.push_back(s);
  std::vector<Square> expected = {E1, A1, B1, C1, D1, F1, G1, H1};
  // Squares are numbered ten to a rank with a1 at 21, so 31 to 38 are a2 to h2, the white pawns.
  for (Square s = 31; s <= 38; s++) expected.push_back(s);
  EXPECT_EQ(white, expected);
  // The king heads the list, and its prev link holds the colour code instead of a square.
  EXPECT_EQ(Pos.PieceLinks[E1].prev, WHITE);
}

// Both texts place the same two kings, so the keys can differ only by the side to move. XORing
// them cancels the piece keys and must leave SideKey alone.
TEST_F(PositionTest, SideToMoveLetterInEitherCaseAndKeyDiffersBySideKey) {
  Setup("4k3/8/8/8/8/8/8/4K3 W");
  EXPECT_EQ(Pos.SideToMove, WHITE);
  const uint32_t whiteKey = Current().HashKey;
  Setup("4k3/8/8/8/8/8/8/4K3 B");
  EXPECT_EQ(Pos.SideToMove, BLACK);
  EXPECT_EQ(Current().HashKey ^ whiteKey, SideKey);
}

// CastlingLost is a mask of rights that are gone: 1 White king side, 2 White queen side, 4 Black
// king side, 8 Black queen side. With no rook on h8 the result is 4; with the white king on d1
// both white rights go, 1 | 2. The letters in the text change nothing: "-" with all kings and
// rooks at home still gives 0.
TEST_F(PositionTest, CastlingRightsFollowThePlacementNotTheCastlingField) {
  struct Case {
    const char* fen;
    int castlingLost;
  } cases[] = {
      {"r3k2r/8/8/8/8/8/8/R3K2R w - - 0 1", 0},
      {"r3k3/8/8/8/8/8/8/R3K2R w KQkq - 0 1", 4},
      {"4k2r/8/8/8/8/8/8/R3K3 b KQkq - 0 1", 8 | 1},
      {"r3k2r/8/8/8/8/8/8/R2K3R w KQkq - 0 1", 1 | 2},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - - 0 1", 0},
  };
  for (const Case& c : cases) {
    Setup(c.fen);
    EXPECT_EQ(Current().CastlingLost, c.castlingLost) << c.fen;
  }
}

TEST_F(PositionTest, EmptyRanksMayBeLeftEmpty) {
  // Six slashes in a row enclose five empty ranks, 7 down to 3, so the pawn's rank is still
  // counted as the second.
  Setup("4k3//////4P3/4K3 w");
  EXPECT_EQ(Pos.Board[Sq("e2")], PAWN | WHITE);
  EXPECT_EQ(Current().MaterialToMove, 100);
}

// Every rejected text prints one error line and leaves the previous position as it was.
TEST_F(PositionTest, BadTextIsRejectedAndThePreviousPositionKept) {
  // A null message marks a text that must be accepted. The others must return 1 and print exactly
  // the message given.
  struct Case {
    std::string fen;
    const char* message;
  } cases[] = {
      {"4k3/8/8/8/8/8/8/4K3", "error: unexpected end of fen line"},
      {"", "error: unexpected end of fen line"},
      {"4k3/8/8/8/8/8/8/4K3 x", "error: side to move must be either 'w' or 'b'"},
      {"4k3/8/8/8/8/8/8/4K3 ", "error: side to move must be either 'w' or 'b'"},
      {"4k3/8/8/8/8/8/8/4K3 w", nullptr},  // control: accepted
      {"4k3/8/8/8/8/8/8/4K2RR w", "error in fen line: a rank describes more than eight squares"},
      {"4k3/8/8/8/8/8/8/K66 w", "error in fen line: a rank describes more than eight squares"},
      {"9/4k3/8/8/8/8/8/4K3 w", "error in fen line: a rank describes more than eight squares"},
      {"4k3/8/8/8/8/8/8/4K3X w", "error in fen line"},
      {std::string("4k3/8/\x01\xff\x80/8/8/8/8/4K3 w"), "error in fen line"},
      {"8/8/8/8/8/8/8/8 w", "error in fen line: there must be exactly one king of each colour"},
      {"kk6/8/8/8/8/8/8/K7 w", "error in fen line: there must be exactly one king of each colour"},
      {"4k3/8/8/8/8/8/8/8 w", "error in fen line: there must be exactly one king of each colour"},
      {"QQQQQQQQ/QQQQQQQQ/k7/8/8/8/8/K7 b", "error in fen line: more than 16 pieces of one colour"},
      {"4k3/8/8/8/8/8/8/P3K3 w", "error in fen line: a pawn on the first or last rank"},
      {"4k2p/8/8/8/8/8/8/4K3 w", "error in fen line: a pawn on the first or last rank"},
      {"4k3/8/8/8/8/8/8/4R1K1 w", "error in fen line: the side not to move is in check"},
  };
  for (const Case& c : cases) {
    // The position is set again for each case, because the accepted control text replaces it.
    // Black is to move here, so a side taken over from a rejected "w" text would show.
    Setup("r3k2r/ppp2ppp/8/3pP3/8/8/PPP2PPP/R3K2R b");
    const uint32_t key = Current().HashKey;
    PieceCode board[BOARD_SIZE];
    memcpy(board, Pos.Board, sizeof board);

    testing::internal::CaptureStdout();
    const int result = SetPosition(c.fen.c_str());
    const std::string output = testing::internal::GetCapturedStdout();
    if (!c.message) {
      // An accepted text has replaced the position, so the checks below, which expect the old one,
      // do not apply to it.
      EXPECT_EQ(result, 0) << c.fen;
      continue;
    }
    EXPECT_EQ(result, 1) << c.fen;
    // Comparing the whole captured output, newline included, also catches a second error line or
    // other stray printing.
    EXPECT_EQ(output, std::string(c.message) + "\n") << c.fen;
    EXPECT_EQ(memcmp(board, Pos.Board, sizeof board), 0) << c.fen;
    EXPECT_EQ(Current().HashKey, key) << c.fen;
    EXPECT_EQ(Pos.SideToMove, BLACK) << c.fen;
    EXPECT_EQ(PositionFault(), nullptr) << c.fen;
  }
}

// A GUI's whole FEN record: the castling field limits what the placement
// allows, the en-passant field makes that capture legal at once, the counters
// carry on the game's fifty-move count and move number.
TEST_F(PositionTest, WholeFenRecordKeepsItsCastlingEnPassantAndCounters) {
  // startPly counts half-moves from the start of the game: twice the move number less one, plus
  // one when Black is to move. Move 20 with White to move gives 38, move 3 with Black to move
  // gives 5. doubleStep is the square the pawn stands on, not the one it passed: field e3 gives
  // e4. 0 means no such pawn.
  struct Case {
    const char* fen;
    int castlingLost, halfmoveClock, startPly;
    Square doubleStep;
  } cases[] = {
      {"r3k2r/8/8/8/8/8/8/R3K2R w Kq - 7 20", 2 | 4, 7, 38, 0},
      {"r3k2r/8/8/8/8/8/8/R3K2R b - - 0 1", 15, 0, 1, 0},
      {"r3k3/8/8/8/8/8/8/R3K2R w KQkq - 0 1", 4, 0, 0, 0},  // a right without its rook is none
      {"rnbqkbnr/ppp1pppp/8/8/3pP3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 3", 0, 0, 5, Sq("e4")},
      {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 40", 15, 0, 78, Sq("d5")},
      {"r3k2r/8/8/8/8/8/8/R3K2R w", 0, 0, 0, 0},                    // missing fields: the placement's rights
      {"r3k2r/8/8/8/8/8/8/R3K2R w - - 250 0\n", 15, 100, 0, 0},    // beyond the fifty moves; move 0 read as 1
  };
  for (const Case& c : cases) {
    // A null return means success; otherwise it is the reason for refusal. The assertion ends the
    // test there, since the checks below would read the position of an earlier case.
    ASSERT_EQ(SetFullPosition(c.fen), nullptr) << c.fen;
    EXPECT_EQ(Current().CastlingLost, c.castlingLost) << c.fen;
    EXPECT_EQ(Current().HalfmoveClock, c.halfmoveClock) << c.fen;
    EXPECT_EQ(Pos.StartPly, c.startPly) << c.fen;
    EXPECT_EQ(DoubleStepPawn(), c.doubleStep) << c.fen;
    EXPECT_EQ(PositionFault(), nullptr) << c.fen;
  }
  // The console's set-up takes none of these fields.
  Setup("r3k2r/8/8/8/8/8/8/R3K2R b - - 7 20");
  // Had the fields been read, the rights lost would be 15, the clock 7 and the start ply 39.
  EXPECT_EQ(Current().CastlingLost, 0);
  EXPECT_EQ(Current().HalfmoveClock, 0);
  EXPECT_EQ(Pos.StartPly, 0);
}

TEST_F(PositionTest, WholeFenRecordDecidesWhichCastlingAndEnPassantAreLegal) {
  // Kings and rooks would allow White both castlings; only the Q in the record rules out the king
  // side.
  ASSERT_EQ(SetFullPosition("r3k2r/8/8/8/8/8/8/R3K2R w Q - 0 1"), nullptr);
  std::vector<std::string> moves = Texts(LegalMoves());
  EXPECT_EQ(std::count(moves.begin(), moves.end(), "O-O"), 0);
  EXPECT_EQ(std::count(moves.begin(), moves.end(), "O-O-O"), 1);

  ASSERT_EQ(SetFullPosition("4k3/8/8/2PpP3/8/8/8/4K3 w - d6 0 1"), nullptr);
  moves = Texts(LegalMoves());
  // White pawns on c5 and e5 both stand beside the pawn on d5, so one double step gives two
  // captures.
  EXPECT_EQ(std::count(moves.begin(), moves.end(), "Pc5xd6"), 1);
  EXPECT_EQ(std::count(moves.begin(), moves.end(), "Pe5xd6"), 1);
  // Taking en passant removes the pawn that made the double step.
  for (const Move& m : LegalMoves())
    if (m.from == Sq("e5") && m.to == Sq("d6")) MakeMove(m);
  // The capturing pawn lands on d6 while its victim stands on d5. Had the loop found no matching
  // move, d5 would still hold the black pawn and this check would fail.
  EXPECT_EQ(Pos.Board[Sq("d5")], EMPTY);
  EXPECT_EQ(PositionFault(), nullptr);

  // The same placement with "-" in the field: pawns standing side by side are not enough to make
  // the capture legal.
  ASSERT_EQ(SetFullPosition("4k3/8/8/2PpP3/8/8/8/4K3 w - - 0 1"), nullptr);
  moves = Texts(LegalMoves());
  EXPECT_EQ(std::count(moves.begin(), moves.end(), "Pe5xd6"), 0);
}

// A record the engine cannot read or play is refused with its reason, and the
// previous position stays, its record fields too.
TEST_F(PositionTest, BadWholeFenRecordIsRefusedAndThePreviousPositionKept) {
  const char* const cases[] = {
      "4k3/8/8/8/8/8/8/4K3 w KX - 0 1",
      "4k3/8/8/8/8/8/8/4K3 w - e9 0 1",
      "4k3/8/8/8/8/8/8/4K3 w - e6 0 1",             // no pawn made the step
      "4k3/8/8/3pP3/8/8/8/4K3 b - d6 0 1",          // the square of the other side
      "4k3/4p3/8/3pP3/8/8/8/4K3 w - e6 0 1",        // the pawn in front is White's
      "4k3/8/8/8/8/8/8/4K3 w - - x 1",
      "4k3/8/8/8/8/8/8/4K3 w - - 0 1 more",
      "4k3/8/8/8/8/8/8/4K3 white - - 0 1",
      "4k3/8/8/8/8/8/8/4K3 x - - 0 1",
      "4k3/8/8/8/8/8/8/4R1K1 w - - 0 1",
  };
  // Every record field has a value other than zero here, so a refused text that reset one would be
  // noticed: rights lost 2 | 4, clock 5, start ply 2 * (3 - 1) + 1 = 5, double step on e4. It is
  // set only once because each case must leave it alone.
  ASSERT_EQ(SetFullPosition("rnbqkbnr/ppp1pppp/8/8/3pP3/8/PPPP1PPP/RNBQKBNR b Kq e3 5 3"), nullptr);
  const uint32_t key = Current().HashKey;
  for (const char* fen : cases) {
    testing::internal::CaptureStdout();
    EXPECT_NE(SetFullPosition(fen), nullptr) << fen;
    // Unlike SetPosition, which prints its error, SetFullPosition hands the reason back and must
    // keep standard output silent.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << fen;
    EXPECT_EQ(Current().HashKey, key) << fen;
    EXPECT_EQ(Current().CastlingLost, 2 | 4) << fen;
    EXPECT_EQ(Current().HalfmoveClock, 5) << fen;
    EXPECT_EQ(Pos.StartPly, 5) << fen;
    EXPECT_EQ(DoubleStepPawn(), Sq("e4")) << fen;
  }
}

TEST_F(PositionTest, PieceKeysAreDistinctAndFixed) {
  // Fixed values catch a table that is still free of duplicates but was filled differently or in
  // another order.
  EXPECT_EQ(PieceKeys[0][0], 0x2B54621Au);
  EXPECT_EQ(PieceKeys[0][1], 0xA0952C9Cu);
  EXPECT_EQ(PieceKeys[0][2], 0x47EC6DACu);
  EXPECT_EQ(PieceKeys[0][3], 0x6ABED043u);
  std::set<uint32_t> keys;
  for (const auto& row : PieceKeys) keys.insert(std::begin(row), std::end(row));
  keys.insert(SideKey);
  // Twelve pieces on 64 squares make 768 keys, and SideKey is one more. The set drops duplicates,
  // so any two equal keys would lower the count.
  EXPECT_EQ(keys.size(), 769u);
}

// Black has the even piece indices and White the odd ones, from pawns at 0 and 1 to kings at 10
// and 11. Square64 packs the ten-wide board into 0 to 63 without gaps: h1 is 7 and a2, square 31,
// is 8.
TEST_F(PositionTest, PieceIndexAndSquare64FollowTheKeyLayout) {
  EXPECT_EQ(PieceIndex(PAWN | BLACK), 0);
  EXPECT_EQ(PieceIndex(PAWN | WHITE), 1);
  EXPECT_EQ(PieceIndex(KING | BLACK), 10);
  EXPECT_EQ(PieceIndex(KING | WHITE), 11);
  EXPECT_EQ(Square64(A1), 0);
  EXPECT_EQ(Square64(H1), 7);
  EXPECT_EQ(Square64(Sq("a2")), 8);
  EXPECT_EQ(Square64(H8), 63);
}

TEST_F(PositionTest, DistanceTable) {
  struct Case {
    const char *a, *b;
    // With the file and rank differences of a pair, taxicab is their sum, king the larger and line
    // the smaller. In these rows bishop equals the larger plus the gap between the two: a1 to b3
    // differs by 1 and 2, giving 2 + 1 = 3.
    int taxicab, bishop, king, line;
  } cases[] = {
      {"a1", "h8", 14, 7, 7, 7},
      {"a1", "b3", 3, 3, 2, 1},
      {"e4", "e4", 0, 0, 0, 0},
      {"c1", "c8", 7, 14, 7, 0},
  };
  for (const Case& c : cases) {
    Square a = Sq(c.a), b = Sq(c.b);
    EXPECT_EQ(Distance.taxicab[a][b], c.taxicab) << c.a << c.b;
    EXPECT_EQ(Distance.bishopDistance[a][b], c.bishop) << c.a << c.b;
    EXPECT_EQ(Distance.kingDistance[a][b], c.king) << c.a << c.b;
    EXPECT_EQ(Distance.lineDistance[a][b], c.line) << c.a << c.b;
  }
}
