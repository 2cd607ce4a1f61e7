// SPDX-License-Identifier: GPL-3.0-or-later
#include "time_limits.h"

#include <algorithm>

#include "numbers.h"

namespace {

constexpr long long MoveTimeMargin = 20;  // centiseconds kept back from a fixed time a move at least
constexpr int EasyLevelDefaultMoves = 80;  // moves assumed for "all moves" when weakened
constexpr int EasyLevelTimeFactor = 150;   // minus the level: centiseconds per second of average time

}  // namespace

int FixedMoveTime(long long centiseconds) {
  const long long limit = std::max(centiseconds, 0LL);
  const long long margin = std::min(std::max(limit / 20, MoveTimeMargin), limit / 2);
  return ClampToInt(limit - margin);
}

int EasyLevelMoveTime(int moves, long long seconds, long long incrementCentiseconds, int easyLevel) {
  const long long perMove = moves == 0 ? EasyLevelDefaultMoves : moves;
  const long long average = seconds / perMove * 100 + incrementCentiseconds;
  return ClampToInt(average * (EasyLevelTimeFactor - easyLevel) / 100);
}
