// Stage 1's progress line every 5 seconds. The alarm handler only raises a flag
// (stdio is not safe inside a signal handler); the game reader prints the line.
#include <unistd.h>

#include <csignal>
#include <cstdio>

#include "builder_state.h"

volatile sig_atomic_t ProgressDue = 0;

namespace {

constexpr unsigned PROGRESS_SECONDS = 5;
constexpr int PROGRESS_LINE_LENGTH = 26;

void OnAlarm(int) {
  ProgressDue = 1;
  alarm(PROGRESS_SECONDS);
}

}  // namespace

void PrintProgress() {
  const BuilderRun& run = Builder;
  printf("%8lli%10lli%7li%%", run.games, run.positions, 100 * run.cells / run.settings.bufferCells);
  for (int i = 0; i < PROGRESS_LINE_LENGTH; i++) putchar('\b');
  fflush(stdout);
}

void StartProgressAlarm() {
  if (SimpleBuilder()) return;
  struct sigaction action = {};
  action.sa_handler = OnAlarm;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  sigaction(SIGALRM, &action, nullptr);
  alarm(PROGRESS_SECONDS);
}

void StopProgressAlarm() {
  alarm(0);
  ProgressDue = 0;
}
