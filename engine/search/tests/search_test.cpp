// SPDX-License-Identifier: GPL-3.0-or-later
// The search finds mates with the right distance, scores draws at nodes, and
// plays its best move so far when its time runs out.
#include <cstring>

#include "board/generate.h"
#include "board/make_move.h"
#include "book/book_state.h"
#include "book/learning.h"
#include "search/search.h"
#include "search_fixture.h"

TEST_F(SearchTest, FindsMatesWithTheirDistance) {
  struct Case {
    const char* fen;
    const char* move;
    int score;
  } cases[] = {
      {"6k1/5ppp/8/8/8/8/8/R5K1 w", "Ra1-a8", 29999},
      {"k7/8/2K5/8/8/8/8/1Q6 w", "Qb1-b7", 29999},
      {"7k/8/8/8/8/8/R7/1R5K w", "", 29997},
      {"r2qkb1r/pp2nppp/3p4/2pNN1B1/2BnP3/3P4/PPP2PPP/R2bK2R w", "Nd5-f6", 29997},
      {"8/7k/8/8/8/8/R7/1R4K1 w", "", 29995},
      {"1r5k/r7/8/8/8/8/8/7K b", "", 29997},  // the same for black
  };
  for (const auto& c : cases) {
    Setup(c.fen);
    const Move m = SearchToDepth(700);
    if (*c.move) {
      EXPECT_EQ(Text(m), c.move) << c.fen;
    }
    EXPECT_EQ(m.score, c.score) << c.fen;
  }
}

TEST_F(SearchTest, MatedSideAtPlyOneScoresOneMinusMate) {
  Setup("R5k1/5ppp/8/8/8/8/8/6K1 b");
  Pos.SearchPly = 1;
  Pos.RemainingDepth = 100;
  EXPECT_EQ(Search(-30000, 30000), 1 - 30000);
  Pos.SearchPly = 0;
}

TEST_F(SearchTest, DrawsByRuleAtNodes) {
  // Fifty moves: the draw value even when the side to move is mated.
  Setup("R5k1/5ppp/8/8/8/8/8/6K1 b");
  Pos.DrawScore = -20;
  Current().HalfmoveClock = 100;
  Pos.SearchPly = 0;
  Pos.RemainingDepth = 100;
  EXPECT_EQ(Search(-30000, 30000), -20);
  Pos.SearchPly = 1;
  EXPECT_EQ(Search(-30000, 30000), 20);

  // Stalemate.
  Setup("7k/5Q2/6K1/8/8/8/8/8 b");
  Pos.DrawScore = -20;
  Pos.SearchPly = 1;
  Pos.RemainingDepth = 100;
  EXPECT_EQ(Search(-30000, 30000), 20);

  // Insufficient material: king and bishop against king.
  Setup("7k/8/6K1/8/8/8/8/B7 b");
  Pos.DrawScore = 0;
  Pos.SearchPly = 2;
  Pos.RemainingDepth = 100;
  EXPECT_EQ(Search(-30000, 30000), 0);
  Pos.SearchPly = 0;
}

TEST_F(SearchTest, RepetitionScoreLeansOnTheMoveCosts) {
  Setup(StartFen);
  Pos.DrawScore = -20;
  const char* moves[] = {"Nf3", "Nf6", "Ng1", "Ng8"};
  const int costs[] = {100, 100, 100, 70};
  for (int i = 0; i < 4; i++) {
    Move list[MAX_MOVES];
    const int count = GenerateMoves(list, 0);
    Move m = *ParseMove(moves[i], list, count);
    m.cost = static_cast<int16_t>(costs[i]);
    MakeMove(m);
  }
  // Same costs on both sides: exactly the draw value.
  Pos.SearchPly = 0;
  EXPECT_EQ(Search(-30000, 30000), -20);
  // s = (100 - 70) + (100 - 100) = 30 at ply 4: (30 + 80) / 10 + draw value.
  Pos.SearchPly = 4;
  EXPECT_EQ(Search(-30000, 30000), 11 - 20);
  Pos.SearchPly = 0;
}

TEST_F(SearchTest, OneLegalMoveIsPlayedWithoutIterations) {
  Setup("7k/8/5K2/8/8/8/8/6R1 b");  // only Kh8-h7
  Searcher.IterationNumber = 99;
  const Move m = SearchToDepth(2000);
  EXPECT_EQ(Text(m), "Kh8-h7");
  EXPECT_EQ(Searcher.IterationNumber, 99);
}

TEST_F(SearchTest, InterruptedSearchPlaysItsBestMoveSoFar) {
  Setup("r1bq1r1k/2pn2bp/1p1p1np1/pN1Pp3/1PP1Pp2/P2B1P2/1BQN2PP/1R3RK1 b");
  Move list[MAX_MOVES];
  const int count = GenerateMoves(list, 0);
  Settings.timeMode = TimeMode::FixedPerMove;
  Settings.timeBudget = 3;  // hundredths of a second
  const Move m = RootSearch();
  EXPECT_EQ(static_cast<StopRequest>(Searcher.StopSearch), StopRequest::TimeUp);
  bool legal = false;
  for (int i = 0; i < count; i++) legal |= list[i].from == m.from && list[i].to == m.to && list[i].newPiece == m.newPiece;
  EXPECT_TRUE(legal);
  EXPECT_EQ(Pos.GamePly, 1);  // the move is on the board
}

// A clock run out allows a search of one millisecond: it still plays a legal
// move, whichever depth it was stopped at.
TEST_F(SearchTest, AClockRunOutStillPlaysALegalMove) {
  for (const char* fen : {StartFen, "r1bq1r1k/2pn2bp/1p1p1np1/pN1Pp3/1PP1Pp2/P2B1P2/1BQN2PP/1R3RK1 b",
                          "8/6k1/3b4/8/2B5/4K3/5P2/8 w"}) {
    Setup(fen);
    Move list[MAX_MOVES];
    const int count = GenerateMoves(list, 0);
    Settings.timeMode = TimeMode::Clock;
    Settings.movesPerControl = 0;
    Settings.EngineClock = 0;
    const Move m = RootSearch();
    EXPECT_EQ(Searcher.HardLimitMilliseconds, 1) << fen;
    bool legal = false;
    for (int i = 0; i < count; i++) legal |= list[i].from == m.from && list[i].to == m.to && list[i].newPiece == m.newPiece;
    EXPECT_TRUE(legal) << fen;
    EXPECT_EQ(Pos.GamePly, 1) << fen;
  }
}

TEST_F(SearchTest, StalemateAndMateAtTheRootMakeNoMove) {
  Setup("7k/5Q2/6K1/8/8/8/8/8 b");
  RootSearch();
  EXPECT_EQ(Pos.GamePly, 0);
}

// When the first root move fails low, its re-searched value becomes the bound:
// the learning file then stores the score of the move played, not the stale
// aspiration bound. In both positions move 0 fails low during the iterations.
TEST_F(SearchTest, RootFailLowLowersAlphaToTheResearchedValue) {
  const char* positions[] = {
      "r3k2r/pp1n1p1p/4p1p1/q2p4/3P1BPP/3BPQ2/n1PK1P2/R6R w kq - 0 19",
      "r2q1rk1/4bppp/p3bn2/1pP1R3/8/1BP5/PP3PPP/RNBQ2K1 w",
  };
  Books.LearnFile = tmpfile();
  ASSERT_NE(Books.LearnFile, nullptr);
  Books.LearnFileSize = 262144;
  const std::string zeros(static_cast<size_t>(Books.LearnFileSize), '\0');
  for (const char* fen : positions) {
    rewind(Books.LearnFile);
    fwrite(zeros.data(), 1, zeros.size(), Books.LearnFile);
    Setup(fen);
    Settings.useLearning = true;
    const Move m = SearchToDepth(600);
    TakeBack(m);
    Pos.RemainingDepth = 0;
    EXPECT_EQ(LearnProbe(), m.score) << fen;
  }
  fclose(Books.LearnFile);
  Books.LearnFile = nullptr;
  Books.LearnFileSize = 0;
}
