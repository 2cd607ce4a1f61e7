// SPDX-License-Identifier: GPL-3.0-or-later
#include "builder_state.h"

// Holds the one state that game reading, flushing and progress reporting share.
BuilderRun Builder;

void BuilderRun::Reset() {
  settings = BuilderSettings{};
  buffer = nullptr;
  cells = 0;
  games = positions = 0;
  moveValue[0] = moveValue[1] = moveValue[2] = 0;
  // Equal offsets make NextChar refill before it reads data.
  Input.position = Input.end = 0;
  Input.ended = false;
  FlushFailed = false;
  ProgressDue = false;
}
