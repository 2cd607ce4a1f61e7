// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings.h"

#include "close_file.h"

EngineSettings Settings;

void ResetSettings() {
  // Must come first: the assignment below overwrites the handle with null.
  CloseFile(Settings.logFile);
  Settings = EngineSettings{};
}
