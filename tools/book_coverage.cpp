// SPDX-License-Identifier: GPL-3.0-or-later
// Developer tool: how much of the opening of a game collection the opening
// books answer. Replays the first PLIES plies (default 12) of every game and
// counts the positions in which each book offers at least one legal move, and
// how many plies from the start each book answers without a gap.
//   book_coverage DATA_DIR [PLIES] < games.pgn
// Reads pbook.velmora and sbook.velmora from DATA_DIR, as the engine would with
// -p and -s. Games are plain PGN: tag lines, then movetext in SAN with move
// numbers, without comments or variations.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

#include "board/generate.h"
#include "board/make_move.h"
#include "board/notation.h"
#include "board/perft.h"
#include "board/position.h"
#include "book/book_state.h"
#include "book/primary_book.h"
#include "book/secondary_book.h"
#include "core/settings.h"
#include "frontend/data_files.h"

namespace {

enum Book { SECONDARY, PRIMARY, EITHER, BOOKS };
constexpr const char* BookNames[BOOKS] = {"secondary book", "primary book", "either book"};

struct Tally {
  long games = 0, positions = 0, unreadable = 0;
  long answered[BOOKS] = {};
  long playedMoveAnswered = 0;  // the secondary book offers the move the game played
  long leadingPlies[BOOKS] = {};  // plies answered from the start, summed over games
};

bool IsMoveNumberOrResult(const std::string& token) {
  return std::isdigit(static_cast<unsigned char>(token[0])) || token == "*";
}

// Replays one game's movetext up to plies and adds its positions to tally.
void CountGame(const std::string& movetext, int plies, Tally& tally) {
  SetPosition(StartFen);
  std::istringstream tokens(movetext);
  bool leading[BOOKS] = {true, true, true};
  int ply = 0;
  for (std::string token; ply < plies && tokens >> token;) {
    if (IsMoveNumberOrResult(token)) continue;
    Move list[MAX_MOVES];
    const int count = GenerateMoves(list, SideToMoveInCheck());
    const Move* played = ParseMove(token.c_str(), list, count);
    if (!played) {
      fprintf(stderr, "game %ld: not a legal move: %s\n", tally.games + 1, token.c_str());
      tally.unreadable++;
      break;
    }
    BookCandidates secondary, primary;
    SecondaryProbe(secondary, list, count);
    LookUpPrimaryBook(list, count, primary);
    const bool answers[BOOKS] = {secondary.count > 0, primary.count > 0, secondary.count > 0 || primary.count > 0};
    for (int b = 0; b < BOOKS; b++) {
      leading[b] = leading[b] && answers[b];
      tally.answered[b] += answers[b];
      tally.leadingPlies[b] += leading[b];
    }
    for (int i = 0; i < secondary.count; i++) tally.playedMoveAnswered += &list[secondary.index[i]] == played;
    tally.positions++;
    MakeMove(*played);
    ply++;
  }
  tally.games++;
}

double Percent(long part, long whole) { return whole ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0; }

void Report(const Tally& tally, int plies) {
  printf("games %ld, positions in the first %d plies %ld", tally.games, plies, tally.positions);
  if (tally.unreadable) printf(" (%ld games end early at a move that cannot be read)", tally.unreadable);
  printf("\n");
  for (int b = 0; b < BOOKS; b++) {
    printf("%-15s answers %7ld positions (%5.1f%%), from the start %5.2f plies a game on average\n", BookNames[b],
           tally.answered[b], Percent(tally.answered[b], tally.positions),
           tally.games ? static_cast<double>(tally.leadingPlies[b]) / static_cast<double>(tally.games) : 0);
  }
  printf("secondary book offers the move the game played in %ld positions (%.1f%%)\n", tally.playedMoveAnswered,
         Percent(tally.playedMoveAnswered, tally.positions));
}

}  // namespace

int main(int argc, char** argv) {
  const int plies = argc == 3 ? atoi(argv[2]) : 12;
  if (argc < 2 || argc > 3 || plies < 1) {
    fprintf(stderr, "usage: book_coverage DATA_DIR [PLIES] < games.pgn\n");
    return 2;
  }
  Settings.useLearning = false;
  DataDirectories directories;
  directories.primaryBook = directories.secondaryBook = argv[1];
  OpenDataFiles(directories);
  if (!Books.SecondaryBook && !Books.PrimaryBook) return 1;

  Tally tally;
  std::string line, movetext;
  while (std::getline(std::cin, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    if (line[0] != '[') {
      movetext += line + " ";
    } else if (!movetext.empty()) {  // the first tag of the next game
      CountGame(movetext, plies, tally);
      movetext.clear();
    }
  }
  if (!movetext.empty()) CountGame(movetext, plies, tally);
  Report(tally, plies);
  return 0;
}
