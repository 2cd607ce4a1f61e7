// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdio>

#include "console_views.h"
#include "core/settings.h"
#include "program_text.h"
#include "search/transposition.h"

namespace {

const char* OnOff(int flag) { return flag ? "on" : "off"; }

// The time budget is kept in hundredths of a second and the depth limit in hundredths of a ply.
// Whole-number division drops the rest: a clock of 2:30 is 15000, and 15000 / 6000 prints as 2
// minutes. Zero moves per control, which means the whole game, is printed as 0.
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
  // Off is tested first, so what is left after Idle is a ponder search in some stage.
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
  // The unsigned long long factor makes the product 64 bits wide, so a large table's byte count
  // does not wrap. 70000 entries give 840000 bytes.
  if (HashEntries) printf("hashing %u positions in %llu bytes\n", HashEntries, 12ULL * HashEntries);
  else printf("not used\n");
  if (Settings.easyLevel) printf(" Easy level ............ %i\n", Settings.easyLevel);
  printf(" Resigning ............. ");
  // Hundredths shown as a decimal: 305 prints as 3.05, the %02i keeping the zero.
  if (Settings.resignThreshold) printf("%i.%02i\n", Settings.resignThreshold / 100, Settings.resignThreshold % 100);
  else printf("off\n");
  printf("\n");
}
