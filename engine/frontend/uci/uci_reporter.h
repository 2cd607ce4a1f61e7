// SPDX-License-Identifier: GPL-3.0-or-later
// The reporter of UCI, and what it keeps of the running "go": its start, for
// the lines' time and speed, and the pace of its lines.
#pragma once
#include "frontend/reporter.h"

Reporter& UciReporter();

// A "go" begins: time is counted from now, and no line is due yet.
void UciSearchBegins();
