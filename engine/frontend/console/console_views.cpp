// SPDX-License-Identifier: GPL-3.0-or-later
#include "console_views.h"

#include <cstdio>

#include "board/notation.h"
#include "board/position.h"
#include "core/settings.h"
#include "eval/evaluate.h"
#include "frontend/program_text.h"
#include "search/transposition.h"

// The FEN view ("fen").
void PrintFen() {
  char text[FEN_TEXT_SIZE];
  FormatFen(text);
  fputs(text, stdout);
}

// The settings report ("about").
namespace {

const char* OnOff(int flag) { return flag ? "on" : "off"; }

void PrintLevel() {
  printf(" Level ................. ");
  switch (Settings.timeMode) {
    case TimeMode::Clock:
      printf("%i moves in %i minutes\n", Settings.movesPerControl, Settings.timeBudget / 6000);
      break;
    case TimeMode::AveragePerMove: printf("average time %i seconds\n", Settings.timeBudget / 100); break;
    case TimeMode::FixedPerMove: printf("fixed time %i seconds\n", Settings.timeBudget / 100); break;
    case TimeMode::FixedDepth: printf("%i search depth\n", Settings.depthLimit / 100); break;
  }
}

// A ponder search out of time is still a ponder search.
const char* PonderText() {
  if (Settings.ponder == PonderState::Off) return "off";
  return Settings.ponder == PonderState::Idle ? "on" : "on (pondering)";
}

}  // namespace

void ShowSettings() {
  printf(" Velmora %s\n", VersionText());
  PrintLevel();
  printf(" Time .................. %s\n", Settings.cpuTime ? "cpu" : "elapsed");
  printf(" Book .................. %s\n", OnOff(Settings.useBook));
  printf(" Learning .............. %s\n", OnOff(Settings.useLearning));
  printf(" Permanent brain ....... %s\n", PonderText());
  printf(" Transposition table ... ");
  if (Searcher.HashEntries) printf("hashing %u positions in %llu bytes\n", Searcher.HashEntries, 12ULL * Searcher.HashEntries);
  else printf("not used\n");
  if (Settings.easyLevel) printf(" Easy level ............ %i\n", Settings.easyLevel);
  if (Settings.rating) printf(" Rating ................ %i\n", Settings.rating);
  if (Settings.nodesPerMove) printf(" Nodes a move .......... %u\n", Settings.nodesPerMove);
  printf(" Resigning ............. ");
  if (Settings.resignThreshold) printf("%i.%02i\n", Settings.resignThreshold / 100, Settings.resignThreshold % 100);
  else printf("off\n");
  printf("\n");
}

// The game history ("history").
namespace {

constexpr int PliesPerLine = 6;  // three full moves

}  // namespace

void ListHistory() {
  // p is 1 when the record starts with a Black move (a set-up with Black to move);
  // the numbers go on from the set-up's move number.
  const int p = (Pos.SideToMove + Pos.GamePly + 1) % 2;
  const int before = Pos.StartPly / 2;  // full moves before the set-up
  if (p == 1) printf("\n%2i. ... ", before + 1);
  for (int i = 0; i < Pos.GamePly; i++) {
    if ((p + i) % 2 == 0) {
      if ((p + i) % PliesPerLine == 0) printf("\n");
      printf("%2i. ", (p + i + 2) / 2 + before);
    }
    PrintMove(Pos.GameRecord[i].move);
  }
  printf("\n");
}

// The evaluation report ("score").
void ShowEvaluation() {
  printf("\n (stm) material = %i\n", Current().MaterialToMove - Current().MaterialOther);
  printf(" TOTAL EVALUATION = %i\n", EvaluatePosition());
  printf("Wknow.hung=%i; Wknow.khung=%i\n", Eval.Wknow.hung, Eval.Wknow.khung);
  printf("Bknow.hung=%i; Bknow.khung=%i\n\n", Eval.Bknow.hung, Eval.Bknow.khung);
}
