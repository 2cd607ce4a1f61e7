// SPDX-License-Identifier: GPL-3.0-or-later
#include "set_level.h"

#include <cstdio>

#include "core/settings.h"
#include "numbers.h"
#include "protocol.h"
#include "time_limits.h"

namespace {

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

void PrintLevel(int moves, int minutes, int seconds, int incrementSeconds, int incrementHundredths) {
  char increment[32];
  if (incrementHundredths == 0) snprintf(increment, sizeof increment, "%i", incrementSeconds);
  else snprintf(increment, sizeof increment, "%g", incrementSeconds + incrementHundredths / 100.0);
  if (moves == 0) Acknowledge("level: all moves in %i:%02i, increment %s seconds\n", minutes, seconds, increment);
  else Acknowledge("level: %i moves in %i:%02i, increment %s seconds\n", moves, minutes, seconds, increment);
}

}  // namespace

// "level M" is a fixed time per move; "level M T[:S] I" a clock of M moves
// (0: all) in T minutes and S seconds with an increment of I seconds, which
// may have a fraction. The increment is read where the time field's numbers
// end, so "level 40 25+5 0" plays 25 minutes and 5 seconds a move.
void SetLevel(const char* text) {
  const char* t = SkipSpaces(text);
  const int moves = ReadNumber(t);
  t = SkipSpaces(t);
  if ((*t == '\n' || *t == '\0') && !ClockCountsNodes()) {
    Acknowledge("fixed time %i seconds\n", moves);
    Settings.timeMode = TimeMode::FixedPerMove;
    Settings.timeBudget = ClampToInt(moves * 100LL);
    return;
  }
  const int minutes = ReadNumber(t);
  int seconds = 0;
  if (*t == ':') seconds = ReadNumber(++t);
  t = SkipSpaces(t);
  int incrementSeconds = 0, incrementHundredths = 0;
  ReadSeconds(t, incrementSeconds, incrementHundredths);
  PrintLevel(moves, minutes, seconds, incrementSeconds, incrementHundredths);

  if (!ClockCountsNodes()) {
    Settings.timeMode = TimeMode::Clock;
    Settings.movesPerControl = moves;
    Settings.timeBudget = ClampToInt(minutes * 6000LL + seconds * 100LL);
    Settings.incrementSeconds = incrementSeconds;
    Settings.incrementHundredths = incrementHundredths;
    Settings.EngineClock = Settings.timeBudget;
    return;
  }
  // Weakened play thinks for an average time per move.
  Settings.timeBudget = EasyLevelMoveTime(moves, minutes * 60LL, incrementSeconds * 100LL + incrementHundredths, Settings.easyLevel);
  Settings.timeMode = TimeMode::FixedPerMove;
  if (Settings.showThinking) Acknowledge("setting avg time to %i cs\n", Settings.timeBudget);
}
