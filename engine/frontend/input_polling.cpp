#include "input_polling.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "command_interpreter.h"
#include "core/build_variant.h"
#include "core/settings.h"
#include "input_line.h"
#include "platform/platform.h"
#include "search/root_search.h"
#include "search/search_state.h"
#include "search/thinking.h"
#include "search/time_control.h"

int PollInterval = 4000;
uint64_t LastPollNodes = 0;
int LastPollTime = 0;

void PollStep() {
  if (InterruptPending) {
    InterruptPending = false;
    InputHandler(SIGINT);
  }
  if (NodeCount <= LastPollNodes + static_cast<uint64_t>(PollInterval) && NodeCount != 1) return;
  int now = ReadClock();
  if (now == LastPollTime) now++;
  if (now - LastPollTime <= 99) PollInterval = PollInterval * 11 / 10;
  else PollInterval = PollInterval * 10 / 11;
  if (PollInterval < 1) PollInterval = 1;
  LastPollTime = now;
  if (Settings.showThinking && Settings.xboardMode == 0) PrintStatusLine(RootMoves, CurrentRootMove, RootMoveCount);
  if (Settings.polling && SecondBuild) {
    printf("Error! Polling not implemented in the hacked version.\n");
    exit(1);
  }
  // Input already buffered counts as waiting: the system's test cannot see it.
  if (Settings.polling && InputPending()) InputHandler(0);
  LastPollNodes = NodeCount;
}

void InputHandler(int) {
  IgnoreInterrupts();
  if (Settings.polling && PeekInputChar() == '.') {
    // A status request: set the line aside, the search goes on.
    ReadInputLine();
  } else if (Settings.ponder <= 1) {
    printf("interrupted\n");
    StopSearch = 1;
  } else {
    while (ProcessCommand()) {
    }
  }
  if (StopSearch == 0 && !Settings.polling) ArmInterruptHandler();
}
