// SPDX-License-Identifier: GPL-3.0-or-later
// The reporter of UCI, and what it keeps of the running "go": its start, for
// the lines' time and speed, and the pace of its lines.
#pragma once
#include "frontend/reporter.h"

Reporter& UciReporter();

// The book answered the "go": "info string book move" and the book move's
// line, its score that of the position it leads to.
void ReportBookMove();

// A "go" begins: time is counted from now, and no line is due yet.
void UciSearchBegins();
