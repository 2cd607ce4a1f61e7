// SPDX-License-Identifier: GPL-3.0-or-later
// What the UCI reporter (UciReporter, reporter.h) keeps of the running "go":
// its start, for the lines' time and speed, and the pace of its lines.
#pragma once

// A "go" begins: time is counted from now, and no line is due yet.
void UciSearchBegins();
