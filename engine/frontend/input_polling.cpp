#include "input_polling.h"

#include <sys/select.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

#include "frontend/settings.h"
#include "search/root_search.h"
#include "search/search_state.h"
#include "search/thinking.h"
#include "search/time_control.h"

int PollInterval = 4000;
uint64_t LastPollNodes = 0;
int LastPollTime = 0;

namespace {

bool InputWaiting() {
  fd_set readable;
  FD_ZERO(&readable);
  FD_SET(STDIN_FILENO, &readable);
  timeval zero{0, 0};
  return select(STDIN_FILENO + 1, &readable, nullptr, nullptr, &zero) > 0;
}

}  // namespace

void PollInput() {
  if (NodeCount <= LastPollNodes + static_cast<uint64_t>(PollInterval) && NodeCount != 1) return;
  int now = ReadClock();
  if (now == LastPollTime) now++;
  if (now - LastPollTime <= 99) PollInterval = PollInterval * 11 / 10;
  else PollInterval = PollInterval * 10 / 11;
  LastPollTime = now;
  if (Settings.showThinking && Settings.xboardMode == 0) PrintStatusLine(RootMoves, CurrentRootMove, RootMoveCount);
  if (Settings.polling && InputWaiting()) InputHandler(0);
  LastPollNodes = NodeCount;
}

void InputHandler(int) {
  signal(SIGINT, SIG_IGN);
  if (Settings.ponder <= 1) {
    printf("interrupted\n");
    StopSearch = 1;
  }
  if (StopSearch == 0 && !Settings.polling) signal(SIGINT, InputHandler);
}
