// SPDX-License-Identifier: GPL-3.0-or-later
// Writing to the log file of -g (Settings.logFile), from whichever layer has
// something to log. A write that fails (a full disk, a device gone) closes the
// log at once, so that it ends with what was written whole, and tells the
// front end, which says so once.
#pragma once

// As printf, into the log; nothing when no log is open.
void WriteLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Called once, when a write to the log fails, with the system's error number;
// the log is closed by then. The front end sets it.
extern void (*LogWriteFailed)(int error);
