// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's command line: options into Settings, then the time-control words.
#pragma once

// Directories named by -P, -S and -L (null when not given).
struct DataDirectories {
  const char* primaryBook = nullptr;
  const char* secondaryBook = nullptr;
  const char* learnFile = nullptr;
};

enum class StartAction { Play, Exit };

// Reads the options and the words after them. Exit means the program ends now
// with status 0: -v, or a usage error after the usage text has been printed.
StartAction ReadCommandLine(int argc, char* argv[], DataDirectories& directories);
