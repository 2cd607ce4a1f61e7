/*
 * Holds the front end's shared state, such as the settings, the open data files with their sizes
 * and paths, the clocks and the pondering data, and one function that puts it back to its starting
 * values. Files still open are closed on the way, so a reset leaks no handle.
 */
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

// Hundredths of a second: 60000 is ten minutes.
int EngineClock = 60000;
int OpponentClock = 60000;

int TestsTried = 0;
int TestsSolved = 0;

char InputLine[INPUT_LINE_SIZE];
bool SuppressPrompt = false;

Move PonderMove;
Move PonderReplies[MAX_MOVES];
int PonderReplyCount = 0;

int ResignCount = 0;

namespace {

// Nulls the caller's own pointer, so closing twice does nothing.
void Close(FILE*& file) {
  if (file) fclose(file);
  file = nullptr;
}

}  // namespace

void ResetFrontEndState() {
  // Comes before the assignment below, which would overwrite the only handle to the open log.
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
  EngineClock = OpponentClock = 60000;
  TestsTried = TestsSolved = 0;
  SuppressPrompt = false;
  PonderMove = Move{};
  // The count alone empties the list; old entries stay in PonderReplies beyond it.
  PonderReplyCount = 0;
  ResignCount = 0;
  InputLine[0] = '\0';
}
