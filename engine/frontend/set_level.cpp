// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdio>

#include "command_interpreter.h"
#include "core/settings.h"
#include "numbers.h"

namespace {

constexpr int EasyLevelDefaultMoves = 80;  // moves assumed for "all moves" when weakened
constexpr int EasyLevelTimeFactor = 150;   // minus the level: centiseconds per second of average time

const char* SkipSpaces(const char* t) {
  while (*t == ' ') t++;
  return t;
}

// The integer at the cursor (0 if none), and the cursor moved past its digits.
int ReadNumber(const char*& t) {
  const int value = LeadingInteger(t);
  while (*t >= '0' && *t <= '9') t++;
  return value;
}

}  // namespace

// "level M" is a fixed time per move; "level M T[:S] I" a clock of M moves
// (0: all) in T minutes and S seconds with an increment of I seconds.
void SetLevel(const char* text) {
  const char* t = SkipSpaces(text);
  const int moves = ReadNumber(t);
  t = SkipSpaces(t);
  if ((*t == '\n' || *t == '\0') && Settings.easyLevel == 0) {
    printf("fixed time %i seconds\n", moves);
    Settings.timeMode = 2;
    Settings.timeBudget = ClampToInt(moves * 100LL);
    return;
  }
  const int minutes = ReadNumber(t);
  int seconds = 0;
  if (*t == ':') seconds = ReadNumber(++t);
  t = SkipSpaces(t);
  const int increment = LeadingInteger(t);
  if (moves == 0) printf("level: all moves in %i:%02i, increment %i seconds\n", minutes, seconds, increment);
  else printf("level: %i moves in %i:%02i, increment %i seconds\n", moves, minutes, seconds, increment);

  if (Settings.easyLevel == 0) {
    Settings.timeMode = 0;
    Settings.movesPerControl = moves;
    Settings.timeBudget = ClampToInt(minutes * 6000LL + seconds * 100LL);
    Settings.incrementSeconds = increment;
    EngineClock = Settings.timeBudget;
    return;
  }
  // Weakened play thinks for an average time per move.
  const long long perMove = moves == 0 ? EasyLevelDefaultMoves : moves;
  const long long average = minutes * 60LL / perMove + increment;
  Settings.timeBudget = ClampToInt(average * (EasyLevelTimeFactor - Settings.easyLevel));
  Settings.timeMode = 2;
  if (Settings.showThinking) printf("setting avg time to %i cs\n", Settings.timeBudget);
}
