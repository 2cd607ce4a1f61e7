// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine_allocation.h"

#include <climits>

#include "core/settings.h"
#include "search/time_control.h"

Allocation EngineAllocation(const TimeControl& control, long clock, bool ponder) {
  Settings.timeMode = 0;
  Settings.movesPerControl = control.moves;
  Settings.incrementSeconds = control.increment;
  Settings.incrementHundredths = 0;
  Settings.ponder = ponder ? 1 : 0;
  Settings.showThinking = 0;
  Settings.easyLevel = 0;
  Settings.cpuTime = 0;
  Settings.EngineClock = static_cast<int>(clock < INT_MIN ? INT_MIN : clock > INT_MAX ? INT_MAX : clock);
  AllocateTime();
  return {Searcher.SoftLimit, Settings.timeBudget};
}
