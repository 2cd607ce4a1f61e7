// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_line.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/log_file.h"
#include "core/option_parser.h"
#include "core/settings.h"
#include "frontend_state.h"
#include "numbers.h"
#include "platform/platform.h"
#include "playing_strength.h"
#include "program_text.h"
#include "protocol.h"
#include "search/transposition.h"

namespace {

constexpr const char* OptionLetters = "hvf:T:t:p:s:x:c:o:r:b:e:E:n:l:S:P:L:g:";
constexpr int MaxEasyLevel = 100;

// The largest table: its entries are counted in 32 bits, and its bytes have
// to fit the address space.
constexpr uint64_t MostTableEntries = std::min<uint64_t>(UINT32_MAX, SIZE_MAX / sizeof(TableEntry));
constexpr uint64_t MostTableKilobytes = MostTableEntries * sizeof(TableEntry) / 1024;

// Why an option or the time control cannot be taken; empty when it can.
using Refusal = std::string;

Refusal Because(const std::string& words, const char* reason) { return words + ": " + reason; }

// An option and its argument, refused: "-t -5: the table size is ...".
Refusal Refuse(int letter, const char* argument, const char* reason) {
  return Because(std::string("-") + static_cast<char>(letter) + " " + argument, reason);
}

// '+' or '-' as the first character of the argument; anything else is refused.
template <typename Value>
Refusal ReadSwitch(int letter, const char* argument, Value& field, Value on, Value off) {
  if (argument[0] != '+' && argument[0] != '-') return Refuse(letter, argument, "the switch takes + or -");
  field = argument[0] == '+' ? on : off;
  return {};
}

Refusal ReadSwitch(int letter, const char* argument, bool& flag) {
  return ReadSwitch(letter, argument, flag, true, false);
}

// The option's number, at least 0 and at most most.
Refusal ReadCount(int letter, const char* argument, uint64_t most, const char* range, uint64_t& count) {
  long long value = 0;
  if (!ReadInteger(argument, value)) return Refuse(letter, argument, "not a number");
  if (value < 0 || static_cast<uint64_t>(value) > most) return Refuse(letter, argument, range);
  count = static_cast<uint64_t>(value);
  return {};
}

// A log that can no longer be written has been closed: the user learns it once.
void SayLogClosed(int error) {
  const std::string text =
      "Velmora: cannot write log file " + FrontEnd.LogFileName + " (" + strerror(error) + "); logging is off";
  Report().TellUser(text.c_str());
}

void OpenLogFile(const char* name) {
  Settings.logFile = OpenFileUtf8(name, "a");
  if (!Settings.logFile) {
    printf("telluser Velmora: cannot open log file\n");
    return;
  }
  setvbuf(Settings.logFile, nullptr, _IONBF, 0);
  FrontEnd.LogFileName = name;
  LogWriteFailed = SayLogClosed;
  printf("log file %s\n", name);
}

Refusal ApplyOption(int letter, const char* argument, DataDirectories& directories) {
  static const std::string TableKilobytes = "the table size is 0 to " + std::to_string(MostTableKilobytes) + " kB";
  static const std::string TableEntries = "the table holds 0 to " + std::to_string(MostTableEntries) + " entries";
  static const std::string RatingRange =
      "the rating is " + std::to_string(WeakestRating()) + " to " + std::to_string(FullStrengthRating());
  int value = 0;
  uint64_t count = 0;
  Refusal refusal;
  switch (letter) {
    case 't':
      refusal = ReadCount(letter, argument, MostTableKilobytes, TableKilobytes.c_str(), count);
      if (refusal.empty()) Searcher.HashEntries = static_cast<uint32_t>(count * 1024 / 12);
      return refusal;
    case 'T':
      refusal = ReadCount(letter, argument, MostTableEntries, TableEntries.c_str(), count);
      if (refusal.empty()) Searcher.HashEntries = static_cast<uint32_t>(count);
      return refusal;
    case 'f':
      if (!ReadInteger(argument, value)) return Refuse(letter, argument, "not a number");
      if (value < 0) return Refuse(letter, argument, "a time cannot be negative");
      Settings.timeBudget = ClampToInt(value * 100LL);
      Settings.timeMode = TimeMode::FixedPerMove;
      return {};
    case 'r':
      if (!ReadInteger(argument, value)) return Refuse(letter, argument, "not a number");
      Settings.resignThreshold = ClampToInt(llabs(static_cast<long long>(value)));
      return {};
    case 'e':
      // A negative level is refused like one above 100: the field holds 0..100.
      if (!ReadInteger(argument, value)) return Refuse(letter, argument, "not a number");
      if (value > MaxEasyLevel || value < 0) return Refuse(letter, argument, "the easy level is 0 to 100");
      Settings.easyLevel = static_cast<uint8_t>(value);
      return {};
    case 'E':
      // The level the rating picks is set once all options are read: it wins over -e.
      if (!ReadInteger(argument, value)) return Refuse(letter, argument, "not a number");
      if (!StrengthForRating(value)) return Refuse(letter, argument, RatingRange.c_str());
      Settings.rating = value;
      return {};
    case 'n':
      refusal = ReadCount(letter, argument, UINT32_MAX, "the nodes a move are 0 to 4294967295", count);
      if (refusal.empty()) Settings.nodesPerMove = static_cast<uint32_t>(count);
      return refusal;
    case 'x': return ReadSwitch(letter, argument, Settings.xboardMode, Protocol::XboardByOption, Protocol::Console);
    case 'p': return ReadSwitch(letter, argument, Settings.ponder, PonderState::Idle, PonderState::Off);
    case 's': return ReadSwitch(letter, argument, Settings.showThinking);
    case 'c': return ReadSwitch(letter, argument, Settings.cpuTime);
    case 'o': return ReadSwitch(letter, argument, Settings.polling);
    case 'b': return ReadSwitch(letter, argument, Settings.useBook);
    case 'l': return ReadSwitch(letter, argument, Settings.useLearning);
    case 'P': directories.primaryBook = argument; return {};
    case 'S': directories.secondaryBook = argument; return {};
    case 'L': directories.learnFile = argument; return {};
    case 'g': OpenLogFile(argument); return {};
    default: return Because(std::string("-") + static_cast<char>(letter), "not an option");
  }
}

// -E sets -e aside, and says so when both were given.
void PlayRatingOfCommandLine() {
  const int easyLevel = Settings.easyLevel;
  PlayAtRating(Settings.rating);
  if (easyLevel != 0)
    printf("-e %i is set aside: -E %i plays at easy level %i\n", easyLevel, Settings.rating, Settings.easyLevel);
}

// The words after the options: seconds per move, or moves, minutes and
// increment. A control that cannot be played is refused: a negative number,
// or a clock with neither minutes nor an increment, which has run out before
// the first move.
Refusal ApplyTimeControl(int count, char* const words[]) {
  std::string all;
  for (int i = 0; i < count; i++) {
    if (i != 0) all += ' ';
    all += words[i];
  }
  if (count > 3) return Because(all, "a time control is one to three numbers");
  int numbers[3] = {0, 0, 0};
  for (int i = 0; i < count; i++) {
    if (strcmp(words[i], "bench") == 0) return Because(all, "velmora bench takes nothing else");
    if (!ReadInteger(words[i], numbers[i])) return Because(all, "a time control is numbers");
    if (numbers[i] < 0) return Because(all, "a time control cannot be negative");
  }
  if (count >= 2 && numbers[1] == 0 && numbers[2] == 0) return Because(all, "the clock needs minutes or an increment");
  if (count == 1) {
    Settings.timeBudget = ClampToInt(numbers[0] * 100LL);
    Settings.timeMode = TimeMode::AveragePerMove;
  } else if (count >= 2) {
    Settings.movesPerControl = numbers[0];
    Settings.timeBudget = ClampToInt(numbers[1] * 6000LL);
    Settings.timeMode = TimeMode::Clock;
    if (count == 3) Settings.incrementSeconds = numbers[2];
  }
  return {};
}

StartAction RefuseCommandLine(const Refusal& refusal) {
  printf("Error: %s\n", refusal.c_str());
  PrintUsage();
  return StartAction::UsageError;
}

StartAction UsageAsked() {
  PrintUsage();
  return StartAction::Exit;
}

bool IsLongOption(const char* word) { return word[0] == '-' && word[1] == '-' && word[2] != '\0'; }

// "--version" and "--help", the usual spellings of -v and -h; no other word of
// the form "--name" is an option.
StartAction LongOption(const char* word) {
  if (strcmp(word, "--version") == 0) return StartAction::Exit;
  if (strcmp(word, "--help") == 0) return UsageAsked();
  return RefuseCommandLine(Because(word, "not an option"));
}

}  // namespace

StartAction ReadCommandLine(int argc, char* argv[], DataDirectories& directories) {
  Opt.Diagnostics = false;
  ResetGetopt();
  for (;;) {
    if (Opt.Position == 0 && Opt.Index < argc && IsLongOption(argv[Opt.Index])) return LongOption(argv[Opt.Index]);
    const int letter = Getopt(argc, argv, OptionLetters);
    if (letter == -1) break;
    if (letter == 'v') return StartAction::Exit;
    if (letter == 'h') return UsageAsked();
    if (letter == ':') continue;  // an option without its argument at the end of the line
    const Refusal refusal = ApplyOption(letter == '?' ? Opt.Letter : letter, Opt.Argument, directories);
    if (!refusal.empty()) return RefuseCommandLine(refusal);
  }
  if (Settings.rating != 0) PlayRatingOfCommandLine();
  if (argc == 2 && strcmp(argv[1], "bench") == 0) {
    Settings.benchmark = true;
    return StartAction::Play;
  }
  const Refusal refusal = ApplyTimeControl(argc - Opt.Index, argv + Opt.Index);
  if (!refusal.empty()) return RefuseCommandLine(refusal);
  return StartAction::Play;
}
