// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine_allocation.h"

#include <climits>

#include "core/settings.h"
#include "search/time_control.h"

// Puts a clock-mode search into the engine's global settings, runs its time management on them and
// reads both limits back; the settings stay changed afterwards.
Allocation EngineAllocation(const TimeControl& control, int movesPerControl, long clock, bool ponder) {
  Settings.timeMode = TimeMode::Clock;
  Settings.movesPerControl = movesPerControl;
  Settings.incrementSeconds = control.increment;
  Settings.incrementHundredths = 0;
  Settings.ponder = ponder ? PonderState::Idle : PonderState::Off;
  Settings.showThinking = false;
  Settings.easyLevel = 0;
  Settings.cpuTime = false;
  // A long may be wider than int, so the clock is clamped before the cast.
  Settings.EngineClock = static_cast<int>(clock < INT_MIN ? INT_MIN : clock > INT_MAX ? INT_MAX : clock);
  AllocateTime();
  return {Searcher.SoftLimit, Settings.timeBudget};
}
