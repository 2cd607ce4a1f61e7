// SPDX-License-Identifier: GPL-3.0-or-later
#include "book_builder.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "book_writer.h"
#include "builder_files.h"
#include "builder_progress.h"
#include "builder_state.h"
#include "core/option_parser.h"
#include "pgn_reader.h"
#include "platform/platform.h"
#include "raw_book.h"

namespace {

constexpr const char* BuilderOptions = "hb:p:c:v:g:w:d:l:u:";  // -h asks for the usage text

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

// What the words after "bcreate" ask for.
enum class Request { Build, Usage, UsageError };

// A usage error on an unknown letter or a missing, unreadable or out-of-range
// value. The first word that is not an option ends the options; it and the
// words after it are no error: the builder names them as ignored and goes on.
Request ReadOptions(int argc, char** argv, BuilderSettings& settings) {
  ResetGetopt();
  Opt.Diagnostics = true;
  int letter;
  while ((letter = Getopt(argc, argv, BuilderOptions)) != -1) {
    if (letter == 'h') return Request::Usage;
    if (!SetOption(letter, Opt.Argument, settings)) return Request::UsageError;
  }
  for (int i = Opt.Index; i < argc; i++) fprintf(stderr, "bcreate: ignoring %s (not an option)\n", argv[i]);
  return Request::Build;
}

// velmoraf's builder: one optional word, the buffer size in decimal, or -h.
Request ReadSimpleOptions(int argc, char** argv, BuilderSettings& settings) {
  const bool help = argc == 2 && strcmp(argv[1], "-h") == 0;
  settings.bufferCells = argc == 2 ? atol(argv[1]) : 500000;
  if (!help && settings.bufferCells >= 1000) return Request::Build;
  // The number is printed with a blank before it, as the " %lu" conversion's blank flag would.
  printf("Usage: bcreate <buffer size in cells> One cell is  %lu bytes\n", static_cast<unsigned long>(BOOK_CELL_SIZE));
  return help ? Request::Usage : Request::UsageError;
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
// the exit status. The raw book is built under RawBookPartName and renamed
// only when games were read into it: a run that reads no game or fails leaves
// no raw book that the next run would take for a finished one.
int ReadGames() {
  FILE* part = fopen(RawBookPartName, "wb");  // an earlier run's, if one was stopped, starts again
  if (!part) {
    SayFileFailure("cannot create", RawBookPartName, errno);
    return BookNotCreated();
  }
  fclose(part);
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
  bool read = !Builder.FlushFailed;
  if (read) printf("end of file, parsed %lli positions in %lli games\n", Builder.positions, Builder.games);
  read = read && Builder.positions > 0 && (Builder.cells == 0 || FlushBuffer());
  StopProgressAlarm();  // a flush restarts it
  if (read && !RenameReplacing(RawBookPartName, RawBookName)) {
    SayFileFailure("cannot rename", RawBookPartName, errno);
    read = false;
  }
  if (read) return -1;
  remove(RawBookPartName);
  return BookNotCreated();
}

int RunStages() {
  const bool reused = CanAccess(RawBookName, FileAccess::Exists);
  if (reused) {
    printf("%s exists, skipping stage 1\n", RawBookName);
  } else {
    const int status = ReadGames();
    if (status >= 0) return status;
  }
  return WriteBook(reused);
}

}  // namespace

int BookBuilder(int argc, char** argv) {
  Builder.Reset();
  const Request request =
      SimpleBuilder() ? ReadSimpleOptions(argc, argv, Builder.settings) : ReadOptions(argc, argv, Builder.settings);
  if (request != Request::Build) {
    if (!SimpleBuilder()) PrintUsage();
    return request == Request::Usage ? 0 : 1;
  }
  if (!AllocateBuffer()) return 1;
  const int status = RunStages();
  free(Builder.buffer);
  Builder.buffer = nullptr;
  return status;
}
