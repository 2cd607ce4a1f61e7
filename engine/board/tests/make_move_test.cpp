// SPDX-License-Identifier: GPL-3.0-or-later
// Making and taking back moves keeps every derived field right.
#include <cstring>
#include <random>

#include "board/hash_key.h"
#include "board/make_move.h"
#include "board/position_check.h"
#include "board_fixture.h"
#include "board/position.h"

using MakeMoveTest = BoardTest;

namespace {

// Returns a reference into moves, so the vector must outlive its use. An unknown text throws,
// which ends the test there instead of dereferencing a null pointer.
const Move& Named(const std::vector<Move>& moves, const char* text) {
  const Move* m = ParseMove(text, moves.data(), static_cast<int>(moves.size()));
  if (!m) throw std::runtime_error(std::string("no legal move ") + text);
  return *m;
}

// Plays a named move on the position and returns the record used.
Move Play(const char* text) {
  Move list[MAX_MOVES];
  const int count = GenerateMoves(list, SideToMoveInCheck());
  // The temporary vector lasts only until the end of this statement, so the move is copied out of
  // it. Callers pass that copy to TakeBack.
  const Move m = Named(std::vector<Move>(list, list + count), text);
  MakeMove(m);
  return m;
}

std::vector<Square> ListOf(Side colour) {
  std::vector<Square> squares;
  // Follows the links from the king, which heads its colour's list; square 0 lies on the border
  // and marks the end.
  for (Square s = KingSquare(colour); s != 0; s = Pos.PieceLinks[s].next) squares.push_back(s);
  return squares;
}

}  // namespace

// Long random games from varied positions: the incremental key always equals a full
// recomputation, and taking everything back restores the starting state.
TEST_F(MakeMoveTest, RandomGamesKeepStateAndTakeBackRestoresIt) {
  const char* fens[] = {
      StartFen,
      "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w",
      "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w",
      "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w",
      "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w",
  };
  // The fixed seed gives the same games on every run, so a failing ply can be reproduced.
  std::mt19937 random(12345);
  for (const char* fen : fens) {
    for (int game = 0; game < 20; game++) {
      Setup(fen);
      PieceCode board[BOARD_SIZE];
      memcpy(board, Pos.Board, sizeof board);
      // A copy of the starting entry, kept for comparison after the moves have changed what
      // Current() returns.
      const HistoryEntry start = Current();
      std::vector<Move> played;
      // Known values to return to: each MakeMove raises SearchPly by one and takes the move's cost
      // off RemainingDepth, and TakeBack must undo both.
      Pos.SearchPly = 0;
      Pos.RemainingDepth = 1000;
      for (int ply = 0; ply < 300; ply++) {
        Move list[MAX_MOVES];
        const int count = GenerateMoves(list, SideToMoveInCheck());
        // No legal move means mate or stalemate; stopping here also keeps the modulo below from
        // dividing by zero.
        if (count == 0) break;
        const Move m = list[random() % count];
        MakeMove(m);
        played.push_back(m);
        ASSERT_EQ(PositionFault(), nullptr) << fen << " after ply " << ply;
      }
      EXPECT_EQ(Pos.SearchPly, static_cast<int>(played.size()));
      // Moves come off last made first, since each TakeBack expects the position its own move led
      // to. Checking after every step shows which one broke the state.
      for (auto m = played.rbegin(); m != played.rend(); ++m) {
        TakeBack(*m);
        ASSERT_EQ(PositionFault(), nullptr) << fen;
      }
      EXPECT_EQ(Pos.SearchPly, 0);
      EXPECT_EQ(Pos.RemainingDepth, 1000);
      EXPECT_EQ(Pos.GamePly, 0);
      EXPECT_EQ(memcmp(board, Pos.Board, sizeof board), 0) << fen;
      EXPECT_EQ(Current().HashKey, start.HashKey);
      EXPECT_EQ(Current().MaterialToMove, start.MaterialToMove);
      EXPECT_EQ(Current().MaterialOther, start.MaterialOther);
      EXPECT_EQ(Current().CastlingLost, start.CastlingLost);
    }
  }
}

TEST_F(MakeMoveTest, CastlingRightsLostByMovesFromAndToCorners) {
  struct Case {
    const char* fen;
    const char* move;
    // Bits of CastlingLost: 1 white short, 2 white long, 4 black short, 8 black long. Ra1xa8 gives
    // 2 | 8 = 10, because white's rook leaves a1 and black's is captured on a8.
    int lost;
  } cases[] = {
      {"r3k2r/8/8/8/8/8/8/R3K2R w", "Rh1-h2", 1},
      {"r3k2r/8/8/8/8/8/8/R3K2R w", "Ra1-a2", 2},
      {"r3k2r/8/8/8/8/8/8/R3K2R w", "Ke1-e2", 3},
      {"r3k2r/8/8/8/8/8/8/R3K2R w", "Ra1xa8", 2 | 8},
      {"r3k2r/8/8/8/8/8/8/R3K2R b", "Rh8xh1", 1 | 4},
      {"r3k2r/8/8/8/8/8/8/R3K2R w", "O-O", 3},
      {"r3k2r/8/8/8/8/8/8/R3K2R b", "O-O-O", 12},
  };
  for (const Case& c : cases) {
    Setup(c.fen);
    Play(c.move);
    EXPECT_EQ(Current().CastlingLost, c.lost) << c.fen << " " << c.move;
    EXPECT_EQ(PositionFault(), nullptr) << c.fen << " " << c.move;
  }
}

TEST_F(MakeMoveTest, CastlingPlacesKingAndRook) {
  struct Case {
    const char* fen;
    const char* move;
    const char *king, *rook, *emptied1, *emptied2;
  } cases[] = {
      {"r3k2r/8/8/8/8/8/8/R3K2R w", "O-O", "g1", "f1", "e1", "h1"},
      {"r3k2r/8/8/8/8/8/8/R3K2R w", "O-O-O", "c1", "d1", "e1", "a1"},
      {"r3k2r/8/8/8/8/8/8/R3K2R b", "O-O", "g8", "f8", "e8", "h8"},
      {"r3k2r/8/8/8/8/8/8/R3K2R b", "O-O-O", "c8", "d8", "e8", "a8"},
  };
  for (const Case& c : cases) {
    Setup(c.fen);
    const Side side = Pos.SideToMove;
    const Move m = Play(c.move);
    // A castling record does not name the squares the king and rook end on, so the result is read
    // from the board.
    EXPECT_EQ(Pos.Board[Sq(c.king)], KING | side);
    EXPECT_EQ(Pos.Board[Sq(c.rook)], ROOK | side);
    EXPECT_EQ(Pos.Board[Sq(c.emptied1)], EMPTY);
    EXPECT_EQ(Pos.Board[Sq(c.emptied2)], EMPTY);
    EXPECT_EQ(KingSquare(side), Sq(c.king));
    EXPECT_EQ(Current().HalfmoveClock, 1);  // castling does not reset the clock
    EXPECT_EQ(PositionFault(), nullptr);
    TakeBack(m);
    EXPECT_EQ(KingSquare(side), side == WHITE ? E1 : E8);
    EXPECT_EQ(PositionFault(), nullptr);
  }
}

TEST_F(MakeMoveTest, MaterialAndClockOfPromotionsCapturesAndEnPassant) {
  Setup("1n2k3/P7/8/8/8/8/8/4K3 w");
  // MakeMove passes the turn, so white's total is now in MaterialOther: 100 for the pawn becomes
  // 1050 for the queen. Black still has its knight at 350.
  Play("a8=Q");
  EXPECT_EQ(Current().MaterialOther, 1050);  // white, now the other side: +950
  EXPECT_EQ(Current().MaterialToMove, 350);
  Setup("1n2k3/P7/8/8/8/8/8/4K3 w");
  // Capture and promotion in one move: black's 350 goes to 0 and white's 100 becomes 350.
  Play("axb8=N");
  EXPECT_EQ(Current().MaterialOther, 350);
  EXPECT_EQ(Current().MaterialToMove, 0);
  EXPECT_EQ(Current().HalfmoveClock, 0);

  // Two quiet moves run the clock up to 2 first, so that the reset by the pawn move c5 shows.
  Setup("4k3/2p5/8/3P4/8/8/8/4K2R b");
  Play("Ke7");
  EXPECT_EQ(Current().HalfmoveClock, 1);
  Play("Rh2");
  EXPECT_EQ(Current().HalfmoveClock, 2);
  Play("c5");
  EXPECT_EQ(Current().HalfmoveClock, 0);
  Play("dxc6");
  EXPECT_EQ(Current().MaterialToMove, 0);  // black lost its pawn
  EXPECT_EQ(Current().HalfmoveClock, 0);
  // En passant empties c5, where the captured pawn stood, although the capturer lands on c6.
  EXPECT_EQ(Pos.Board[Sq("c5")], EMPTY);
  EXPECT_EQ(Pos.Board[Sq("c6")], PAWN | WHITE);
  EXPECT_EQ(PositionFault(), nullptr);
}

TEST_F(MakeMoveTest, TakenBackCaptureReturnsDirectlyBehindItsKing) {
  Setup("4k3/8/8/3n4/n7/8/8/3QK3 w");  // black list: e8, a4, d5
  EXPECT_EQ(ListOf(BLACK), (std::vector<Square>{E8, Sq("a4"), Sq("d5")}));
  const Move m = Play("Qxd5");
  EXPECT_EQ(ListOf(BLACK), (std::vector<Square>{E8, Sq("a4")}));
  TakeBack(m);
  // The restored knight is linked in right after the king, so d5 now precedes a4. Code that walks
  // the list must not rely on its order surviving a make and take-back.
  EXPECT_EQ(ListOf(BLACK), (std::vector<Square>{E8, Sq("d5"), Sq("a4")}));
  EXPECT_EQ(PositionFault(), nullptr);
}

TEST_F(MakeMoveTest, CountersFollowCostAndPly) {
  Setup(StartFen);
  Pos.SearchPly = 3;
  Pos.RemainingDepth = 500;
  Move list[MAX_MOVES];
  GenerateMoves(list, 0);
  // A cost other than the generator's 100 shows that the move's own cost is used: 500 - 75 = 425,
  // and taking back the same record gives 500 again.
  list[0].cost = 75;
  MakeMove(list[0]);
  EXPECT_EQ(Pos.SearchPly, 4);
  EXPECT_EQ(Pos.RemainingDepth, 425);
  EXPECT_EQ(Pos.GamePly, 1);
  EXPECT_EQ(Pos.GameRecord[0].move.from, list[0].from);
  TakeBack(list[0]);
  EXPECT_EQ(Pos.SearchPly, 3);
  EXPECT_EQ(Pos.RemainingDepth, 500);
  EXPECT_EQ(Pos.GamePly, 0);
}
