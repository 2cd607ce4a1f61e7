// SPDX-License-Identifier: GPL-3.0-or-later
#include "time_control.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "board/position.h"
#include "core/settings.h"
#include "platform/platform.h"
#include "root_search.h"
#include "search_reporter.h"
#include "search_state.h"

// Wall-clock centiseconds are counted from the first reading, so that the value
// stays far from the int range for any run and differences never overflow.
int ReadClock() {
  if (ClockCountsNodes()) return static_cast<int>(static_cast<uint32_t>(Searcher.NodeCount) & 0x7FFFFFFF);
  if (Settings.cpuTime) return static_cast<int>(ProcessorTime());
  static const long long base = WallClockTime();
  return static_cast<int>(WallClockTime() - base);
}

void StartSearchClock() {
  Searcher.SearchStart = ReadClock();
  Searcher.SearchStartMilliseconds = WallClockMilliseconds();
}

namespace {

bool Talkative() { return Settings.showThinking && ForAPerson(Settings.xboardMode); }

// A remark on the limits with one number of seconds.
void RemarkSeconds(const char* format, double seconds) {
  char text[80];
  snprintf(text, sizeof text, format, seconds);
  Searcher.SearchReport->Remark(text);
}

int Saturate(int64_t value) { return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX)); }

// Near the end of the clock. Every move costs time the search never counts:
// the move crossing the pipes, the engine noticing it, the process waiting for
// a processor, an emulation layer. The hard limit keeps a reserve for that on
// the clock. Its 0.25 s floor, meant to let fast games search at all, holds
// while the clock has more than four floors beyond the reserve (about 1.1 s);
// below that it gives way to the plan's own share of each move it still
// expects: a floor of a quarter of the last second lost long sudden-death
// games on time, forty moves before their end. A clock already run out (zero
// or less) gets the shortest search there is.
constexpr int64_t HardLimitFloor = 25;
constexpr int64_t MoveOverheadReserve = 10;
constexpr int64_t LowClockFloors = 4;

int64_t HardLimitWithinClock(int64_t hard, int64_t clock, int64_t movesExpected) {
  if (clock <= 0) return 1;
  const int64_t room = std::max<int64_t>(clock - MoveOverheadReserve, 1);
  const bool lowClock = room < LowClockFloors * HardLimitFloor;
  const int64_t floor = lowClock ? std::max<int64_t>(room / movesExpected, 1) : HardLimitFloor;
  return std::min(std::max(hard, floor), room);
}

// A hard limit of one centisecond is the floor of the centisecond clock, not
// of the plan: when the clock cannot pay a centisecond (and the overhead) for
// every move it still expects, a long sudden-death game would run it out at
// that rate (an 8 s game lost on time at ply 298, 88 moves after 1 s was
// left). There the plan's share counts in milliseconds, at least one.
int64_t HardLimitMilliseconds(int64_t hard, int64_t clock, int64_t movesExpected) {
  if (hard > 1) return 10 * hard;
  const int64_t room = std::max<int64_t>(clock - MoveOverheadReserve, 1);
  return std::clamp<int64_t>(10 * room / movesExpected, 1, 10);
}

// Clock mode: the share of the remaining time for this move, and the hard limit.
// Whatever numbers the GUI or the user gave, the arithmetic is 64-bit and the
// limits fit an int: a negative number of moves plans like "all moves" and a
// negative increment counts as none, so no divisor can reach 0.
void AllocateClockTime() {
  const HistoryEntry& e = Current();
  const int ply = Pos.GamePly;
  const int64_t clock = Settings.EngineClock;
  // The increment in centiseconds, as the clock counts (a whole second is 100).
  const int64_t inc = std::max<int64_t>(IncrementCentiseconds(), 0);
  const int64_t plies = Settings.movesPerControl > 0 ? 2LL * Settings.movesPerControl
                        : ply + (e.MaterialToMove + e.MaterialOther) / 800 + (ply <= 119 ? 60 - ply / 4 : 30);
  int64_t incrementShare = 0;
  if (inc) {
    // q: the increments the clock holds; the share grows from a tenth to six
    // tenths of an increment as it holds more.
    const int64_t q = static_cast<int64_t>(uint64_t{static_cast<unsigned>(Settings.EngineClock)} * 100 / static_cast<uint64_t>(inc));
    incrementShare = q >= 1600 ? 60 * inc / 100 : q <= 400 ? inc / 10 : inc * (q / 8 - 20) / 300;
    if (Talkative() && incrementShare != 0) RemarkSeconds("    -> increment adds %g s to soft time limit\n", incrementShare / 100.0);
  }
  const int64_t movesExpected = plies - ply % plies + 4;
  int64_t soft = clock / movesExpected + incrementShare;
  if (Settings.ponder != PonderState::Off) soft += soft / 8;
  if (inc == 0) {
    if (clock <= 1499) soft -= soft / 2;
    else if (clock <= 5999) soft -= soft / 4;
  }
  Searcher.SoftLimit = Saturate(soft);
  if (Talkative()) RemarkSeconds("    -> soft time limit %g s\n", Searcher.SoftLimit / 100.0);

  const int64_t factor = clock <= 1499 ? 3 : clock <= 2999 ? 6 : clock <= 5999 ? 12 : 18;
  int64_t hard = clock / (plies + 1) * factor;
  hard += 4 * inc;
  if (hard > clock - inc) hard = clock > 2 * inc ? clock - inc : clock / 2;
  Settings.timeBudget = Saturate(HardLimitWithinClock(hard, clock, movesExpected));
  Searcher.HardLimitMilliseconds = HardLimitMilliseconds(Settings.timeBudget, clock, movesExpected);
  if (Talkative()) RemarkSeconds("    -> hard time limit %g s\n", Settings.timeBudget / 100.0);
}

}  // namespace

void AllocateTime() {
  StartSearchClock();
  Searcher.HardLimitMilliseconds = 10LL * Settings.timeBudget;
  if (Settings.timeMode == TimeMode::Clock) AllocateClockTime();
  else if (Settings.timeMode == TimeMode::AveragePerMove) Searcher.SoftLimit = Settings.timeBudget / 3;
  if (Searcher.SoftLimit <= 0) Searcher.SoftLimit = 1;
}

bool TimeForNextIteration() {
  if (Settings.depthCap != 0 && Pos.RemainingDepth >= Settings.depthCap) return false;
  if (Settings.timeMode == TimeMode::FixedDepth) return Pos.RemainingDepth < Settings.depthLimit;
  if (Settings.timeMode == TimeMode::FixedPerMove) return true;
  int64_t limit = Searcher.SoftLimit;
  if (Searcher.EasyMove == 1) limit = Searcher.SoftLimit / 3;
  else if (Searcher.EasyMove == 2) limit = Searcher.SoftLimit / 6;
  else if (Searcher.BestChanges != 0) limit = int64_t{Searcher.SoftLimit} * (Searcher.BestChanges + 8) / 8;
  return ReadClock() - Searcher.SearchStart <= limit;
}

namespace {
bool HardLimitPassed(int now) {
  if (ClockCountsNodes() || Settings.cpuTime) return now - Searcher.SearchStart > Settings.timeBudget;
  return WallClockMilliseconds() - Searcher.SearchStartMilliseconds > Searcher.HardLimitMilliseconds;
}
}  // namespace

void CheckTime() {
  const int t = ReadClock();
  const int64_t left = int64_t{Searcher.SearchStart} + Settings.timeBudget - t;
  if (HardLimitPassed(t)) {
    if (PonderSearchRunning()) Settings.ponder = PonderState::TimeUsedUp;
    else Searcher.StopSearch = StopRequest::TimeUp;
  }
  int64_t interval = Searcher.TimeCheckInterval;
  if (left >= 0 && t != Searcher.SearchStart) interval = static_cast<int64_t>(Searcher.NodeCount) * left / (int64_t{t} - Searcher.SearchStart) * 2 / 3;
  const int64_t most = 5 * static_cast<int64_t>(Settings.timeBudget);
  if (interval > most) interval = most;
  if (interval < 50) interval = 50;
  Searcher.TimeCheckInterval = static_cast<int>(interval);
}

void TimeCheckStep() {
  const bool timed = Settings.timeMode == TimeMode::Clock || Settings.timeMode == TimeMode::FixedPerMove;
  if (timed && Searcher.NodeCount % static_cast<uint64_t>(Searcher.TimeCheckInterval) == 0 && !Settings.analyzeMode)
    CheckTime();
  const auto interval = static_cast<uint64_t>(Searcher.TimeCheckInterval);  // as CheckTime left it
  Searcher.NextTimeCheck = (Searcher.NodeCount / interval + 1) * interval;
}
