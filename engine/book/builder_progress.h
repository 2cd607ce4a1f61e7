// SPDX-License-Identifier: GPL-3.0-or-later
// Stage 1's progress line every 5 seconds: the platform's tick raises a flag,
// the game reader prints the line.
#pragma once
#include "builder_state.h"

// Progress of stage 1: the counters line, overwritten by the next one.
void PrintProgress();
void StartProgressAlarm();
void StopProgressAlarm();
inline void ReportProgressIfDue() {
  if (Builder.ProgressDue) {
    Builder.ProgressDue = 0;
    PrintProgress();
  }
}
