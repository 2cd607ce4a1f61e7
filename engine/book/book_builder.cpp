// SPDX-License-Identifier: GPL-3.0-or-later
#include "book_builder.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "book_writer.h"
#include "builder_progress.h"
#include "builder_state.h"
#include "core/option_parser.h"
#include "pgn_reader.h"
#include "platform/platform.h"
#include "raw_book.h"

namespace {

constexpr const char* BuilderOptions = "b:p:c:v:g:w:d:l:u:";

// An option's setting and the range it accepts.
struct OptionRange {
  char letter;
  long BuilderSettings::*setting;
  long low, high;
};

constexpr OptionRange OptionRanges[] = {
    // letter  setting                        low     high
    {'b', &BuilderSettings::bufferCells,      1000,   INT_MAX},
    {'p', &BuilderSettings::maxPly,           2,      INT_MAX},
    {'c', &BuilderSettings::maxComment,       2,      INT_MAX},
    {'v', &BuilderSettings::minValue,         0,      INT_MAX},
    {'g', &BuilderSettings::minPercent,       50,     100},
    {'w', &BuilderSettings::winValue,         1,      10},
    {'d', &BuilderSettings::drawValue,        0,      10},
    {'l', &BuilderSettings::lossValue,        0,      10},
    {'u', &BuilderSettings::unknownValue,     0,      10},
};

void PrintUsage() {
  printf("Usage:   velmora bcreate <buffer size in cells>\n");
  printf("Options: -b <buffer size in cells>     one cell is %lu bytes\n", static_cast<unsigned long>(BOOK_CELL_SIZE));
  printf("         -p <maxply>\n");
  printf("         -c <max length of comment>\n");
  printf("         -v <min value of move to add>\n");
  printf("         -g <min value percentage of best move to add others>\n");
  printf("         -w <winning move value>\n");
  printf("         -d <drawing move value>\n");
  printf("         -l <losing move value>\n");
  printf("         -u <unknown result move value>\n");
}

// An integer as C reads "%i" (decimal, 0x hexadecimal, 0 octal); false when the
// text does not begin with one or it does not fit an int.
bool ReadInteger(const char* text, long& value) {
  char* end;
  errno = 0;
  value = strtol(text, &end, 0);
  return end != text && errno == 0 && value >= INT_MIN && value <= INT_MAX;
}

bool SetOption(int letter, const char* argument, BuilderSettings& settings) {
  long value;
  if (!argument || !ReadInteger(argument, value)) return false;
  for (const OptionRange& option : OptionRanges) {
    if (option.letter != letter) continue;
    if (value < option.low || value > option.high) return false;
    settings.*option.setting = value;
    return true;
  }
  return false;
}

// False on an unknown letter or a missing, unreadable or out-of-range value.
// The first word that is not an option ends the options; it and the words after
// it are no error: the builder names them as ignored and goes on.
bool ReadOptions(int argc, char** argv, BuilderSettings& settings) {
  ResetGetopt();
  Opt.Diagnostics = true;
  int letter;
  while ((letter = Getopt(argc, argv, BuilderOptions)) != -1)
    if (!SetOption(letter, Opt.Argument, settings)) return false;
  for (int i = Opt.Index; i < argc; i++) fprintf(stderr, "bcreate: ignoring %s (not an option)\n", argv[i]);
  return true;
}

// velmoraf's builder: one optional word, the buffer size in decimal.
bool ReadSimpleOptions(int argc, char** argv, BuilderSettings& settings) {
  settings.bufferCells = argc == 2 ? atol(argv[1]) : 500000;
  if (settings.bufferCells >= 1000) return true;
  // The number is printed with a blank before it, as the " %lu" conversion's blank flag would.
  printf("Usage: bcreate <buffer size in cells> One cell is  %lu bytes\n", static_cast<unsigned long>(BOOK_CELL_SIZE));
  return false;
}

bool AllocateBuffer() {
  const long cells = Builder.settings.bufferCells;
  static_assert(sizeof(BookCell) == BOOK_CELL_SIZE);
  Builder.buffer = static_cast<BookCell*>(malloc(static_cast<size_t>(cells) * sizeof(BookCell)));
  if (Builder.buffer) return true;
  printf("cannot alloc %lu bytes of memory\n", static_cast<unsigned long>(cells) * BOOK_CELL_SIZE);
  return false;
}

// Stage 1: the games into the raw book. Returns -1 to go on to stage 2, else
// the exit status.
int ReadGames() {
  FILE* raw = fopen(RawBookName, "wb");
  if (!raw) {
    printf("cannot create %s\n", RawBookName);
    return 1;
  }
  fclose(raw);
  setvbuf(stdout, nullptr, _IONBF, 0);
  printf("creating opening book\n-----------------------------\n   games positions buffer%%\n-----------------------------\n");
  if (SimpleBuilder()) PrintProgress();
  StartGameInput();
  StartProgressAlarm();
  while (!Builder.FlushFailed && FindGameResult()) {
    ParseGame();
    Builder.games++;
  }
  StopProgressAlarm();
  if (Builder.FlushFailed) return 1;
  printf("end of file, parsed %lli positions in %lli games\n", Builder.positions, Builder.games);
  if (Builder.games == 0) {
    printf("opening book not created\n");
    return 0;
  }
  if (Builder.cells > 0 && !FlushBuffer()) return 1;
  StopProgressAlarm();  // the flush restarted it
  return -1;
}

int RunStages() {
  if (CanAccess(RawBookName, FileAccess::Exists)) {
    printf("%s exists, skipping stage 1\n", RawBookName);
  } else {
    const int status = ReadGames();
    if (status >= 0) return status;
  }
  return WriteBook();
}

}  // namespace

int BookBuilder(int argc, char** argv) {
  Builder.Reset();
  const bool optionsRead = SimpleBuilder() ? ReadSimpleOptions(argc, argv, Builder.settings)
                                         : ReadOptions(argc, argv, Builder.settings);
  if (!optionsRead) {
    if (!SimpleBuilder()) PrintUsage();
    return 0;
  }
  if (!AllocateBuffer()) return 0;
  const int status = RunStages();
  free(Builder.buffer);
  Builder.buffer = nullptr;
  return status;
}
