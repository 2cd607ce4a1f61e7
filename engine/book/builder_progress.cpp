// SPDX-License-Identifier: GPL-3.0-or-later
// Stage 1's progress line every 5 seconds. The platform's periodic tick only
// raises a flag (stdio is not safe inside a signal handler); the game reader
// prints the line.
#include "builder_progress.h"

#include <cstdio>

#include "builder_state.h"
#include "platform/platform.h"

namespace {

constexpr unsigned PROGRESS_SECONDS = 5;
constexpr int PROGRESS_LINE_LENGTH = 26;

}  // namespace

void PrintProgress() {
  const BuilderRun& run = Builder;
  printf("%8lli%10lli%7li%%", run.games, run.positions, 100 * run.cells / run.settings.bufferCells);
  for (int i = 0; i < PROGRESS_LINE_LENGTH; i++) putchar('\b');
  fflush(stdout);
}

void StartProgressAlarm() {
  if (SimpleBuilder()) return;
  StartPeriodicTick(PROGRESS_SECONDS, &Builder.ProgressDue);
}

void StopProgressAlarm() {
  StopPeriodicTick();
  Builder.ProgressDue = false;
}
