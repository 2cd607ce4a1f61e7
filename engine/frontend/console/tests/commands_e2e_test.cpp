// SPDX-License-Identifier: GPL-3.0-or-later
// The command table: each command's exact answer, the prompts, and the views
// of the board, the FEN, the settings and the history.
#include <string>
#include <vector>

#include "dialogue.h"
#include "position_setup.h"

namespace {

// The starting position as "bd" and "d" draw it: a star marks a Black piece, and the side to move
// follows the last border. The analysis test looks for it too, to see that the position is
// unchanged.
const std::string StartBoard =
    "  +---+---+---+---+---+---+---+---+\n"
    "  | *R| *N| *B| *Q| *K| *B| *N| *R|\n"
    "  +---+---+---+---+---+---+---+---+\n"
    "  | *P| *P| *P| *P| *P| *P| *P| *P|\n"
    "  +---+---+---+---+---+---+---+---+\n"
    "  |   |   |   |   |   |   |   |   |\n"
    "  +---+---+---+---+---+---+---+---+\n"
    "  |   |   |   |   |   |   |   |   |\n"
    "  +---+---+---+---+---+---+---+---+\n"
    "  |   |   |   |   |   |   |   |   |\n"
    "  +---+---+---+---+---+---+---+---+\n"
    "  |   |   |   |   |   |   |   |   |\n"
    "  +---+---+---+---+---+---+---+---+\n"
    "  | P | P | P | P | P | P | P | P |\n"
    "  +---+---+---+---+---+---+---+---+\n"
    "  | R | N | B | Q | K | B | N | R |\n"
    "  +---+---+---+---+---+---+---+---+   White to move\n";

const std::string Help =
    "COMMAND SUMMARY: about (shows settings), bd (displays position - same\n"
    "as 'd'), bk (shows book info), book (enables/disables book), both\n"
    "(machine plays both), depth <N> (set search depth), fen, force (user\n"
    "plays both, go (start computing), help, history (show game moves),\n"
    "level <moves> <minutes> <increment in seconds>, level <seconds per\n"
    "move>, new (new game), post (show thinking), remove (take back last\n"
    "move, two plies), nopost (do not show thinking), quit (same as 'exit'\n"
    "or end of file character), score (show static evaluation), time <N>\n"
    "(remaining time is N/100 s), undo (undo last ply - same as 'u'),\n"
    "<FEN position> (set test position, start search, show result),\n"
    "# (comment)\n";

// The report before any setting is changed. The size follows from 12 bytes an entry: 70000 * 12 =
// 840000. ShowSettings prints the easy level, rating and node lines only for values other than
// zero, so they are absent here.
const std::string DefaultAbout =
    " Velmora Q12\n"
    " Level ................. average time 10 seconds\n"
    " Time .................. elapsed\n"
    " Book .................. on\n"
    " Learning .............. off\n"
    " Permanent brain ....... off\n"
    " Transposition table ... hashing 70000 positions in 840000 bytes\n"
    " Resigning ............. off\n"
    "\n";

struct CommandCase {
  const char* input;     // lines after "xboard"
  std::string expected;  // the whole answer
};

class CommandsTest : public EngineTest {};

TEST_F(CommandsTest, EachCommandGivesItsExactAnswer) {
  // The rating answers are the opponent's rating minus the engine's, divided by 15 and held at 20
  // either way beyond 300 points: 2150 - 2000 = 150 gives 10, 2400 - 2000 gives 20. "rating 2000"
  // lacks the second number, so the entry declines the line and it ends as an illegal move. Depths
  // are held between 2 and 40. "fenxyz" is answered because the table's "fen" has no newline and
  // so matches as a prefix. "level 0 2:30" reports 2 minutes, as the whole-number division drops
  // the half.
  const std::vector<CommandCase> cases = {
      {"post\nnopost\n", "post on\npost off\n"},
      {"force\n", "you play both\n"},
      {"force\nwhite\nblack\n", "you play both\nyou do not play both\nyou do not play both\n"},
      {"new\n", "initial position set, machine plays black\n"},
      {"hard\neasy\n", "pondering on\npondering off\n"},
      {"book\nbook\n", "book off\nbook on\n"},
      {"beep\nbogus\ndraw\nrandom\n.\nname Some One\nnoise 1000\n\n", ""},
      {"time 500\notim 700\n", ""},
      {"time abc\notim \n", ""},
      {"rating 2000 2400\nrating 2000 2150\nrating 2150 2000\nrating 1000 1000\n",
       "setting draw score to 20\nsetting draw score to 10\nsetting draw score to -10\nsetting draw score to 0\n"},
      {"rating 2000 1500\nrating 2000\n", "setting draw score to -20\nIllegal move: rating 2000\n"},
      {"depth 0\ndepth 1\ndepth 99\ndepth 7\n", "search depth 2\nsearch depth 2\nsearch depth 40\nsearch depth 7\n"},
      {"depth\n12\n", "depth= search depth 12\n"},
      {"depth x\nabout\n", "Error (no depth given): the search depth is unchanged\n" + DefaultAbout},
      {"depth 5\nabout\n", "search depth 5\n" + std::string(" Velmora Q12\n Level ................. 5 search depth\n")},
      {"level 40 5 0\n", "level: 40 moves in 5:00, increment 0 seconds\n"},
      {"level 0 2:30 12\nabout\n", "level: all moves in 2:30, increment 12 seconds\n Velmora Q12\n"
                                   " Level ................. 0 moves in 2 minutes\n"},
      {"level 30\nabout\n", "fixed time 30 seconds\n Velmora Q12\n Level ................. fixed time 30 seconds\n"},
      {"fen\nfenxyz\n", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1\n"
                        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1\n"},
      {"bd\nd\n", StartBoard + StartBoard},
      {"help\n", Help},
      {"about\n", DefaultAbout},
      {"undo\nu\nremove\n", "cannot undo\ncannot undo\ncannot remove\n"},
      {"force\ne4\nremove\nfen\n", "you play both\n\nyour move is Pe2-e4  \ncannot remove\n"
                                   "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1\n"},
      {"force\ne4\ne5\nremove\nfen\n", "you play both\n\nyour move is Pe2-e4  \n\nyour move is Pe7-e5  \n"
                                       "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1\n"},
      {"force\nNf3\nundo\nfen\n", "you play both\n\nyour move is Ng1-f3  \n"
                                  "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1\n"},
      {"bk\n", " primary book moves\n   no move found\n secondary book moves\n   no move found\n\n00rnbqkbnrpppppppp32PPPPPPPPRNBQKBNR \n"},
      {"# a comment\n", "# a comment\n"},
      {"hello\n", "Illegal move: hello\n"},
      {"quit\nbd\n", ""},
      {"exit\nbd\n", ""},
  };
  // The answer is cut to the length of the expectation, so a case may stop early, as "depth 5"
  // with "about" does after the Level line. An answer that is too short still fails.
  for (const CommandCase& c : cases) EXPECT_EQ(Xboard(c.input).substr(0, c.expected.size()), c.expected) << c.input;
}

// "depth" alone takes the next integer of the input, as a client that sends
// "depth\nN" expects, whatever blank lines come before it.
TEST_F(CommandsTest, DepthAloneReadsTheNextNumberPastBlankLines) {
  // The empty line and the one with two spaces are both skipped before 7 is read. The report that
  // follows shows that the number was stored and the time mode changed to fixed depth.
  const std::string text = Xboard("depth\n\n  \n7\nabout\n");
  EXPECT_EQ(text.rfind("depth= search depth 7\n Velmora Q12\n Level ................. 7 search depth\n", 0), 0u)
      << text;
  // The first line with any text decides: "x" is taken as the failed number and is not answered
  // again as an illegal move. In the next check the input runs out instead, with the same error.
  EXPECT_EQ(Xboard("depth\n\nx\n"), "depth= Error (no depth given): the search depth is unchanged\n");
  EXPECT_EQ(Xboard("depth\n\n"), "depth= Error (no depth given): the search depth is unchanged\n");
}

TEST_F(CommandsTest, ScoreShowsMaterialEvaluationAndKnowledge) {
  const std::string text = Xboard("score\n");
  // Material is 0 because both sides have the same pieces. The evaluation and the knowledge values
  // are left open and only their labels are checked, so tuning the evaluation does not break this
  // test.
  const std::string head = "\n (stm) material = 0\n TOTAL EVALUATION = ";
  EXPECT_EQ(text.substr(0, head.size()), head);
  EXPECT_NE(text.find("\nWknow.hung="), std::string::npos);
  EXPECT_NE(text.find("; Wknow.khung="), std::string::npos);
  EXPECT_NE(text.find("\nBknow.hung="), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 2), "\n\n");
}

// In console mode every command is preceded by the prompt; a comment and a
// test position suppress the next one.
TEST_F(CommandsTest, PromptsNameTheSideToMoveAndTheMoveNumber) {
  // The number rises only after Black's move: e4 leaves it at 1, e5 makes it 2, and undo brings
  // back Black at 1. One ply is then left, so "remove" is refused, as it needs two. "halfmove
  // back" appears here because a person is reading; the same undo under xboard is silent.
  const std::string text = Dialogue(Run("force\ne4\n# comment\ne5\nundo\nremove\nnew\n", {"-l-", "-x-"}).output);
  EXPECT_EQ(text,
            "[ white, 1 ]\n"
            "you play both\n"
            "[ white, 1 ]\n"
            "\nyour move is Pe2-e4  \n"
            "[ black, 1 ]\n"
            "# comment\n"
            "\nyour move is Pe7-e5  \n"
            "[ white, 2 ]\n"
            "halfmove back\n"
            "[ black, 1 ]\n"
            "cannot remove\n"
            "[ black, 1 ]\n"
            "initial position set, machine plays black\n"
            "[ white, 1 ]\n");
}

TEST_F(CommandsTest, RemoveTakesBackTwoPliesWithItsMessage) {
  // Three plies less two leave only e4, so Black is to move and the history holds one move. The
  // run stays out of xboard mode because "move back" is printed only for a person.
  const std::string text = Dialogue(Run("force\ne4\ne5\nNf3\nremove\nhistory\n", {"-l-", "-x-"}).output);
  EXPECT_NE(text.find("move back\n[ black, 1 ]\n\n 1. Pe2-e4  \n"), std::string::npos) << text;
}

TEST_F(CommandsTest, EngineSideFollowsTheCommands) {
  // After "white" with no side the engine takes the side not to move: it answers the user's move.
  std::string text = Dialogue(Converse({{"xboard\ndepth 2\nforce\nwhite\ne4\n", "1. ... "}}));
  // With White to move and no engine side set, "white" gives the engine Black. The "1. ... " line
  // is printed after the engine's move, numbered (plies + 1) / 2: two plies give 1 here, and the
  // single ply after "go" below also gives 1.
  EXPECT_NE(text.find("search depth 2\nyou play both\nyou do not play both\n\nyour move is Pe2-e4  \nmy move is "),
            std::string::npos)
      << text;
  // "go" makes the engine play the side to move.
  text = Dialogue(Converse({{"xboard\ndepth 2\ngo\n", "1. ... "}}));
  EXPECT_NE(text.find("search depth 2\nmy move is "), std::string::npos) << text;
  // The search must end by its own depth limit, not because more input or its end stopped it.
  EXPECT_EQ(text.find("interrupted"), std::string::npos) << text;
  // With both sides the engine plays on until the game ends.
  text = Converse({{"xboard\n" + SetUpLines("k7/8/1K6/8/8/8/8/7R w") + "depth 2\nboth\n", "White mates"}});
  // The rook mates on h8 at once, so the game is over after one ply and the dialogue has a fixed
  // end although the engine plays both sides.
  EXPECT_NE(text.find("machine plays both\nmy move is Rh1-h8  \n1. ... h1h8 \n1-0 {White mates}\n"), std::string::npos) << text;
  // Analysis stops on the next line and leaves the position as it was.
  text = Xboard("analyze\nexit\nbd\n");
  // "exit" has two entries in the command table. The analyze one comes first and takes the line
  // only in analyze mode; otherwise Quit gets it. The board answer below proves that the program
  // was still reading.
  EXPECT_EQ(text.rfind("analyze mode, type 'exit' to terminate\n", 0), 0u) << text;
  EXPECT_NE(text.find(StartBoard), std::string::npos) << text;
}

TEST_F(CommandsTest, HistoryListsThreeMovesALine) {
  // A new line starts before every sixth ply counted from 0, so the breaks fall before moves 1 and
  // 4. The whole output is compared, including the two spaces after a move.
  EXPECT_EQ(Xboard("force\ne4\ne5\nNf3\nNc6\nBb5\na6\nBa4\nhistory\n").substr(0),
            "you play both\n"
            "\nyour move is Pe2-e4  \n\nyour move is Pe7-e5  \n\nyour move is Ng1-f3  \n"
            "\nyour move is Nb8-c6  \n\nyour move is Bf1-b5  \n\nyour move is Pa7-a6  \n"
            "\nyour move is Bb5-a4  \n"
            "\n 1. Pe2-e4  Pe7-e5   2. Ng1-f3  Nb8-c6   3. Bf1-b5  Pa7-a6  "
            "\n 4. Bb5-a4  \n");
}

}  // namespace
