// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings.h"

EngineSettings Settings;

namespace {

void Close(FILE*& file) {
  if (file) fclose(file);
  file = nullptr;
}

}  // namespace

void ResetSettings() {
  Close(Settings.logFile);
  Settings = EngineSettings{};
}
