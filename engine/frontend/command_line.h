// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's command line: options into Settings, then the time-control words.
#pragma once

// Directories named by -P, -S and -L (null when not given).
struct DataDirectories {
  const char* primaryBook = nullptr;
  const char* secondaryBook = nullptr;
  const char* learnFile = nullptr;
};

// Play on; Exit: the program ends now with status 0 (-v, --version, or -h
// and --help after the usage text); UsageError: the program ends with
// UsageErrorStatus, a line that says what was wrong and the usage text printed.
enum class StartAction { Play, Exit, UsageError };

constexpr int UsageErrorStatus = 1;

// Reads the options and the words after them.
StartAction ReadCommandLine(int argc, char* argv[], DataDirectories& directories);
