// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdio>

#include "console_views.h"
#include "core/settings.h"
#include "program_text.h"
#include "search/transposition.h"

namespace {

const char* OnOff(int flag) { return flag ? "on" : "off"; }

void PrintLevel() {
  printf(" Level ................. ");
  switch (Settings.timeMode) {
    case 0: printf("%i moves in %i minutes\n", Settings.movesPerControl, Settings.timeBudget / 6000); break;
    case 1: printf("average time %i seconds\n", Settings.timeBudget / 100); break;
    case 2: printf("fixed time %i seconds\n", Settings.timeBudget / 100); break;
    default: printf("%i search depth\n", Settings.depthLimit / 100); break;
  }
}

// A ponder search out of time (3) is still a ponder search.
const char* PonderState() {
  if (Settings.ponder == 0) return "off";
  return Settings.ponder == 1 ? "on" : "on (pondering)";
}

}  // namespace

void ShowSettings() {
  printf(" Velmora %s\n", VersionText());
  PrintLevel();
  printf(" Time .................. %s\n", Settings.cpuTime ? "cpu" : "elapsed");
  printf(" Book .................. %s\n", OnOff(Settings.useBook));
  printf(" Learning .............. %s\n", OnOff(Settings.useLearning));
  printf(" Permanent brain ....... %s\n", PonderState());
  printf(" Transposition table ... ");
  if (Searcher.HashEntries) printf("hashing %u positions in %llu bytes\n", Searcher.HashEntries, 12ULL * Searcher.HashEntries);
  else printf("not used\n");
  if (Settings.easyLevel) printf(" Easy level ............ %i\n", Settings.easyLevel);
  printf(" Resigning ............. ");
  if (Settings.resignThreshold) printf("%i.%02i\n", Settings.resignThreshold / 100, Settings.resignThreshold % 100);
  else printf("off\n");
  printf("\n");
}
