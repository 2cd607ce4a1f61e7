// SPDX-License-Identifier: GPL-3.0-or-later
#include <set>

#include "book/book_listing.h"
#include "book/book_state.h"
#include "book/eco_index.h"
#include "book/primary_book.h"
#include "book_fixture.h"

namespace {

// Prints book listings for positions reached on the engine's global board and compares the
// captured text. A listing names the opening from the ECO file, then shows primary and secondary
// book moves and a key line for the position. The first listing in the start position builds the
// ECO index; later ones only look positions up in it, so the tests open the file and list at the
// start before they play moves.
constexpr const char* StartKeyLine = "00rnbqkbnrpppppppp32PPPPPPPPRNBQKBNR \n";

// Seven records in mixed layouts: no moves, moves on the tag's line or spread over two, a move
// number, and a tag in the middle of a line. The last one ends without a line break.
constexpr const char* EcoRecords =
    "[A00 \"Start\"]\n"
    "\n"
    "[B20 \"Sicilian Defense\"]\n"
    "e4 c5\n"
    "[B21 \"Sicilian Defense: Smith-Morra Gambit\"]\n"
    "e4 c5 d4 cxd4 c3\n"
    "[C20 \"King's Pawn Game\"] e4\n"
    "e5\n"
    "[X99 \"Numbered\"]\n"
    "1. e4\n"
    "[C60 \"Ruy Lopez\"]\n"
    "e4 e5 Nf3 Nc6 Bb5 [D00 \"Queen's Pawn\"] d4 d5";

class BookListingTest : public BookTest {
 protected:
  std::string Listing() {
    // The listing needs the legal moves of the position on the board, so the list is made anew for
    // each call.
    std::vector<Move> list = LegalMoves();
    return CapturedOutput([&] { BookListing(list.data(), static_cast<int>(list.size())); });
  }

  // The ECO lines of a listing: everything before " primary book moves".
  std::string EcoPart() {
    const std::string out = Listing();
    return out.substr(0, out.find(" primary book moves\n"));
  }

  // Works only while the board shows the start position, as no index is built elsewhere. The text
  // returned is then the message about creating it.
  std::string IndexAtStart(const std::string& text = EcoRecords) {
    OpenEcoFile(text);
    return EcoPart();
  }
};

TEST_F(BookListingTest, FirstListingInTheStartPositionBuildsTheIndex) {
  OpenEcoFile(EcoRecords);
  EXPECT_EQ(Listing(), std::string("telluser creating ECO index, please wait\n parsed 7 ECO records\n") +
                           " primary book moves\n   no move found\n secondary book moves\n   no move found\n" + StartKeyLine);
  EXPECT_EQ(Books.EcoState, ECO_INDEXED);
  // Indexing plays the recorded moves on the same board, so they must all have been taken back.
  EXPECT_EQ(Pos.GamePly, 0);
  EXPECT_EQ(Listing(), std::string(" primary book moves\n   no move found\n secondary book moves\n   no move found\n") +
                           StartKeyLine);  // built once
}

TEST_F(BookListingTest, NamesTheLatestRecordedPosition) {
  ASSERT_EQ(IndexAtStart().substr(0, 9), "telluser ");
  struct Case {
    const char* moves;
    const char* name;
  } cases[] = {
      {"e4 c5", " B20 \"Sicilian Defense\"\n"},
      {"e4 c5 Nf3 d6 d4", " B20 \"Sicilian Defense\"\n"},  // taken back to e4 c5
      {"e4 c5 d4 cxd4 c3", " B21 \"Sicilian Defense: Smith-Morra Gambit\"\n"},
      {"e4 e5", " C20 \"King's Pawn Game\"\n"},
      {"e4 e5 Nf3 Nc6 Bb5", " C60 \"Ruy Lopez\"\n"},
      {"d4 d5", " D00 \"Queen's Pawn\"\n"},
      {"d4", " no eco found\n"},
      {"e4", " no eco found\n"},  // the numbered record stays at the start position
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moves);
    // Only the position is set back; the index built above serves all cases.
    ASSERT_EQ(SetPosition(StartFen), 0);
    Play(c.moves);
    const int gamePly = Pos.GamePly;
    const uint32_t key = Current().HashKey;
    EXPECT_EQ(EcoPart(), c.name);
    EXPECT_EQ(Pos.GamePly, gamePly);  // the moves taken back are played again
    EXPECT_EQ(Current().HashKey, key);
  }
}

TEST_F(BookListingTest, NoIndexOutsideTheStartPosition) {
  OpenEcoFile(EcoRecords);
  Play("e4 c5");
  EXPECT_EQ(EcoPart(), "");
  EXPECT_EQ(Books.EcoState, ECO_NOT_INDEXED);
  // No move has been played here either, but a white rook is missing, so a test for ply 0 alone
  // would not be enough.
  ASSERT_EQ(SetPosition("rnbqkbnr/pppppppp/////PPPPPPPP/RNBQKBN1/w"), 0);  // not the start position
  EXPECT_EQ(EcoPart(), "");
  EXPECT_EQ(Books.EcoState, ECO_NOT_INDEXED);
}

TEST_F(BookListingTest, HostileEcoFilesAreSafe) {
  for (const std::string& text : {std::string("[A00 unterminated"), std::string("[A00] ") + std::string(5000, 'e') + " e4",
                                   std::string("[[[]]]"), std::string("]]] e4 e5"), std::string("[A] e4[B] d4 [C] e4 e5")}) {
    FrontEnd.Reset();
    ASSERT_EQ(SetPosition(StartFen), 0);
    EXPECT_EQ(IndexAtStart(text).substr(0, 9), "telluser ");
    // The name found in such a file does not matter; the lookup only has to come to an end.
    Play("e4 e5");
    EcoPart();
    FrontEnd.Reset();
  }
}

// More records than the first room for 2048: the index grows.
TEST_F(BookListingTest, IndexGrowsBeyond2048Records) {
  std::string text;
  std::set<uint32_t> keys;
  std::vector<std::string> lastMoves;
  // Three plies give 8902 lines, enough for 2100 different positions. LegalMoves returns copies,
  // so the inner loops do not disturb the outer lists.
  for (const Move& a : LegalMoves()) {
    MakeMove(a);
    for (const Move& b : LegalMoves()) {
      MakeMove(b);
      for (const Move& c : LegalMoves()) {
        MakeMove(c);
        // Lines that reach a known position by another order are passed over, so each record has
        // its own key. The insert comes first, so key 2101 is stored but gets no record.
        if (keys.insert(Current().HashKey).second && keys.size() <= 2100) {
          std::string moves;
          for (const Move* m : {&a, &b, &c}) {
            const std::string t = Text(*m);
            moves.append(t, 1, 2);  // "Pe2-e4" gives e2e4
            moves.append(t, 4, 2);
            moves += ' ';
          }
          text += "[N" + std::to_string(keys.size()) + "]\n" + moves + "\n";
          lastMoves = {moves};
        }
        // Moves are taken back in reverse order, which ends in the start position that the index
        // needs.
        TakeBack(c);
      }
      TakeBack(b);
    }
    TakeBack(a);
  }
  EXPECT_EQ(IndexAtStart(text), "telluser creating ECO index, please wait\n parsed 2100 ECO records\n");
  Play(lastMoves[0]);
  EXPECT_EQ(EcoPart(), " N2100\n");
}

TEST_F(BookListingTest, BookMovesWithShares) {
  std::string primary = std::string("# book\n") + StartKeyLine;
  // Puts the moves before the line break, on the same line as the key they belong to.
  primary.insert(primary.size() - 1, "e2e4! d2d4 d2d4");
  OpenPrimaryBook(primary);
  // Both records have the current key, so it is the first and the last key of the book, and the
  // probe has to collect the whole run.
  OpenSecondaryBook(EncodeRecords({{Current().HashKey, CodeOf("g1f3")}, {Current().HashKey, CodeOf("c2c4")}}));
  Settings.xboardMode = Protocol::XboardAnnounced;
  // The shares fit a weight of 2 for the move with "!" and 1 for each other entry: 2 of 4 is 50
  // percent, 1 of 4 is 25. The repeated d2d4 is printed once.
  EXPECT_EQ(Listing(), std::string(" primary book moves\n   Pe2-e4   50%\n   Pd2-d4   25%\n") +
                           " secondary book moves\n   Ng1-f3  \n   Pc2-c4  \n\n" + StartKeyLine);
}

TEST_F(BookListingTest, SharesOfTwoAndOne) {
  OpenPrimaryBook(std::string("# book\n") + "00rnbqkbnrpppppppp32PPPPPPPPRNBQKBNR e2e4! d2d4\n");
  EXPECT_EQ(Listing().substr(0, 52), " primary book moves\n   Pe2-e4   66%\n   Pd2-d4   33%\n");
}

}  // namespace
