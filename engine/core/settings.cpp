// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings.h"

EngineSettings Settings;

FILE* PrimaryBook = nullptr;
FILE* SecondaryBook = nullptr;
FILE* EcoFile = nullptr;
FILE* LearnFile = nullptr;
long PrimaryBookSize = 0;
long SecondaryBookSize = 0;
long LearnFileSize = 0;
uint32_t SecondaryFirstKey = 0;
uint32_t SecondaryLastKey = 0;
std::string PrimaryBookPath;
std::string SecondaryBookPath;
std::string EcoFilePath;
std::string LearnFilePath;

namespace {

void Close(FILE*& file) {
  if (file) fclose(file);
  file = nullptr;
}

}  // namespace

void ResetSettings() {
  Close(Settings.logFile);
  Settings = EngineSettings{};
  Close(PrimaryBook);
  Close(SecondaryBook);
  Close(EcoFile);
  Close(LearnFile);
  PrimaryBookSize = SecondaryBookSize = LearnFileSize = 0;
  SecondaryFirstKey = SecondaryLastKey = 0;
  PrimaryBookPath.clear();
  SecondaryBookPath.clear();
  EcoFilePath.clear();
  LearnFilePath.clear();
}
