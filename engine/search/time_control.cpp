#include "time_control.h"

#include <cstdio>

#include "board/position.h"
#include "core/settings.h"
#include "platform/platform.h"
#include "root_search.h"
#include "search_state.h"

int SearchStart = 0;
int SoftLimit = 1;
int TimeCheckInterval = 2000;

// Wall-clock centiseconds are counted from the first reading, so that the value
// stays far from the int range for any run and differences never overflow.
int ReadClock() {
  if (Settings.easyLevel) return static_cast<int>(static_cast<uint32_t>(NodeCount) & 0x7FFFFFFF);
  if (Settings.cpuTime) return static_cast<int>(ProcessorTime());
  static const long long base = WallClockTime();
  return static_cast<int>(WallClockTime() - base);
}

namespace {

bool Talkative() { return Settings.showThinking && Settings.xboardMode <= 1; }

// Clock mode: the share of the remaining time for this move, and the hard limit.
void AllocateClockTime() {
  const HistoryEntry& e = Current();
  const int ply = Pos.GamePly;
  const int inc = Settings.incrementSeconds;
  const int plies = Settings.movesPerControl ? 2 * Settings.movesPerControl
                                             : ply + (e.MaterialToMove + e.MaterialOther) / 800 + (ply <= 119 ? 60 - ply / 4 : 30);
  int incrementShare = 0;
  if (inc) {
    const unsigned q = static_cast<unsigned>(EngineClock) / static_cast<unsigned>(inc);
    incrementShare = q >= 1600 ? 60 * inc : q <= 400 ? 10 * inc : inc * (static_cast<int>(q) / 8 - 20) / 3;
    if (Talkative() && incrementShare != 0) printf("    -> increment adds %g s to soft time limit\n", incrementShare / 100.0);
  }
  SoftLimit = EngineClock / (plies - ply % plies + 4) + incrementShare;
  if (Settings.ponder) SoftLimit += SoftLimit / 8;
  if (!inc) {
    if (EngineClock <= 1499) SoftLimit -= SoftLimit / 2;
    else if (EngineClock <= 5999) SoftLimit -= SoftLimit / 4;
  }
  if (Talkative()) printf("    -> soft time limit %g s\n", SoftLimit / 100.0);

  const int factor = EngineClock <= 1499 ? 3 : EngineClock <= 2999 ? 6 : EngineClock <= 5999 ? 12 : 18;
  int hard = EngineClock / (plies + 1) * factor;
  hard += 400 * inc;
  if (hard > EngineClock - 100 * inc) hard = EngineClock > 200 * inc ? EngineClock - 100 * inc : EngineClock / 2;
  if (hard < 25) hard = 25;
  Settings.timeBudget = hard;
  if (Talkative()) printf("    -> hard time limit %g s\n", hard / 100.0);
}

}  // namespace

void AllocateTime() {
  SearchStart = ReadClock();
  if (Settings.timeMode == 0) AllocateClockTime();
  else if (Settings.timeMode == 1) SoftLimit = Settings.timeBudget / 3;
  if (SoftLimit <= 0) SoftLimit = 1;
}

bool TimeForNextIteration() {
  if (Settings.timeMode == 3) return RemainingDepth < Settings.depthLimit;
  if (Settings.timeMode == 2) return true;
  int limit = SoftLimit;
  if (EasyMove == 1) limit = SoftLimit / 3;
  else if (EasyMove == 2) limit = SoftLimit / 6;
  else if (BestChanges != 0) limit = SoftLimit * (BestChanges + 8) / 8;
  return ReadClock() - SearchStart <= limit;
}

void CheckTime() {
  const int t = ReadClock();
  const int left = SearchStart + Settings.timeBudget - t;
  if (left < 0) {
    if (Settings.ponder >= 2) Settings.ponder = 3;
    else StopSearch = 2;
  }
  int64_t interval = TimeCheckInterval;
  if (left >= 0 && t != SearchStart) interval = static_cast<int64_t>(NodeCount) * left / (t - SearchStart) * 2 / 3;
  const int64_t most = 5 * static_cast<int64_t>(Settings.timeBudget);
  if (interval > most) interval = most;
  if (interval < 50) interval = 50;
  TimeCheckInterval = static_cast<int>(interval);
}
