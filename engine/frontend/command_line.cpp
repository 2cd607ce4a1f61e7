// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_line.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/option_parser.h"
#include "core/settings.h"
#include "numbers.h"
#include "platform/platform.h"
#include "playing_strength.h"
#include "program_text.h"
#include "search/transposition.h"

namespace {

constexpr const char* OptionLetters = "vf:T:t:p:s:x:c:o:r:b:e:E:n:l:S:P:L:g:";
constexpr int MaxEasyLevel = 100;

StartAction UsageError() {
  PrintUsage();
  return StartAction::Exit;
}

// '+' or '-' as the first character of the argument; anything else is an error.
template <typename Value>
bool ReadSwitch(const char* argument, Value& field, Value on, Value off) {
  if (argument[0] != '+' && argument[0] != '-') return false;
  field = argument[0] == '+' ? on : off;
  return true;
}

bool ReadSwitch(const char* argument, bool& flag) { return ReadSwitch(argument, flag, true, false); }

void OpenLogFile(const char* name) {
  Settings.logFile = OpenFileUtf8(name, "a");
  if (!Settings.logFile) {
    printf("telluser Velmora: cannot open log file\n");
    return;
  }
  setvbuf(Settings.logFile, nullptr, _IONBF, 0);
  printf("log file %s\n", name);
}

// One option; false for a usage error.
bool ApplyOption(int letter, const char* argument, DataDirectories& directories) {
  int value = 0;
  switch (letter) {
    case 't':
      if (!ReadInteger(argument, value)) return false;
      Searcher.HashEntries = static_cast<uint32_t>(value) * 1024u / 12u;
      return true;
    case 'T':
      if (!ReadInteger(argument, value)) return false;
      Searcher.HashEntries = static_cast<uint32_t>(value);
      return true;
    case 'f':
      if (!ReadInteger(argument, value)) return false;
      Settings.timeBudget = ClampToInt(value * 100LL);
      Settings.timeMode = TimeMode::FixedPerMove;
      return true;
    case 'r':
      if (!ReadInteger(argument, value)) return false;
      Settings.resignThreshold = ClampToInt(llabs(static_cast<long long>(value)));
      return true;
    case 'e':
      // A negative level is refused like one above 100: the field holds 0..100.
      if (!ReadInteger(argument, value) || value > MaxEasyLevel || value < 0) return false;
      Settings.easyLevel = static_cast<uint8_t>(value);
      return true;
    case 'E':
      // The level the rating picks is set once all options are read: it wins over -e.
      if (!ReadInteger(argument, value) || !StrengthForRating(value)) return false;
      Settings.rating = value;
      return true;
    case 'n':
      if (!ReadInteger(argument, value) || value < 0) return false;
      Settings.nodesPerMove = static_cast<uint32_t>(value);
      return true;
    case 'x': return ReadSwitch(argument, Settings.xboardMode, Protocol::XboardByOption, Protocol::Console);
    case 'p': return ReadSwitch(argument, Settings.ponder, PonderState::Idle, PonderState::Off);
    case 's': return ReadSwitch(argument, Settings.showThinking);
    case 'c': return ReadSwitch(argument, Settings.cpuTime);
    case 'o': return ReadSwitch(argument, Settings.polling);
    case 'b': return ReadSwitch(argument, Settings.useBook);
    case 'l': return ReadSwitch(argument, Settings.useLearning);
    case 'P': directories.primaryBook = argument; return true;
    case 'S': directories.secondaryBook = argument; return true;
    case 'L': directories.learnFile = argument; return true;
    case 'g': OpenLogFile(argument); return true;
    default: return false;
  }
}

// -E sets -e aside, and says so when both were given.
void PlayRatingOfCommandLine() {
  const int easyLevel = Settings.easyLevel;
  PlayAtRating(Settings.rating);
  if (easyLevel != 0)
    printf("-e %i is set aside: -E %i plays at easy level %i\n", easyLevel, Settings.rating, Settings.easyLevel);
}

// The words after the options: seconds per move, or moves, minutes and increment.
bool ApplyTimeControl(int count, char* const words[]) {
  int numbers[3] = {0, 0, 0};
  if (count > 3) return false;
  for (int i = 0; i < count; i++)
    if (!ReadInteger(words[i], numbers[i])) return false;
  if (count == 1) {
    Settings.timeBudget = ClampToInt(numbers[0] * 100LL);
    Settings.timeMode = TimeMode::AveragePerMove;
  } else if (count >= 2) {
    Settings.movesPerControl = numbers[0];
    Settings.timeBudget = ClampToInt(numbers[1] * 6000LL);
    Settings.timeMode = TimeMode::Clock;
    if (count == 3) Settings.incrementSeconds = numbers[2];
  }
  return true;
}

}  // namespace

StartAction ReadCommandLine(int argc, char* argv[], DataDirectories& directories) {
  Opt.Diagnostics = false;
  ResetGetopt();
  for (int letter; (letter = Getopt(argc, argv, OptionLetters)) != -1;) {
    if (letter == 'v') return StartAction::Exit;
    if (letter == ':') continue;  // an option without its argument at the end of the line
    if (letter == '?' || !ApplyOption(letter, Opt.Argument, directories)) return UsageError();
  }
  if (Settings.rating != 0) PlayRatingOfCommandLine();
  if (argc == 2 && strcmp(argv[1], "bench") == 0) {
    Settings.benchmark = true;
    return StartAction::Play;
  }
  if (!ApplyTimeControl(argc - Opt.Index, argv + Opt.Index)) return UsageError();
  return StartAction::Play;
}
