// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's options as the clients' dialogs show them, in one table: the
// table size, pondering, the books, learning, the data folders, the easy
// level, the move overhead, the number of lines and a button that empties the
// table, and the strength limited to a rating. An entry gives the option's
// name, kind, range and default (what the command line set), the dialogues
// that offer it and what setting it does;
// UCI offers the options with "option name ...", xboard protocol 2 with
// feature option="...". Adding an option is one entry.
#pragma once
#include <span>
#include <string>
#include <string_view>

enum class OptionKind { Spin, Check, Folder, Button };

// An option's value, as a dialogue read it or shows it by default.
struct OptionValue {
  long long number = 0;  // a spin
  bool check = false;    // a check
  std::string text;      // a folder; empty for the command line's choice
};

// The dialogues that offer an option.
enum OptionDialogues : unsigned { IN_UCI = 1, IN_XBOARD2 = 2, IN_BOTH = IN_UCI | IN_XBOARD2 };

struct EngineOption {
  const char* name;
  OptionKind kind;
  int min, max;  // a spin's range
  unsigned dialogues;
  OptionValue (*defaultValue)();
  void (*apply)(const OptionValue& value);
};

// The values the options hold, and those of the command line, which are
// their defaults. The table keeps the command line's size until a client
// sizes it.
struct OptionValues {
  unsigned tableEntries = 0;  // the command line's table
  int hashMegabytes = 0;      // 0: the command line's table
  bool ponder = false, ownBook = true, learning = true;
  int easyLevel = 0;
  bool limitStrength = false;  // play at the rating elo, whatever easyLevel says
  int elo = 0;
  unsigned nodesPerMove = 0;   // the command line's -n
  std::string learningFolder;  // empty: where the command line looks
  long long moveOverhead = 0;
};

// The options a dialogue offers, in the order it shows them.
std::span<const EngineOption> EngineOptions();

// The option of the dialogue by its name, read without regard to case; null
// when it has none of that name.
const EngineOption* FindEngineOption(std::string_view name, unsigned dialogue);

// Two words alike but for the case of their letters, as option names and
// the words around them are read.
bool SameIgnoringCase(std::string_view a, std::string_view b);

// The value text read as the option's kind needs it, a check's words being on
// and off (read without regard to case); false when it cannot be.
bool ReadOptionValue(const EngineOption& option, std::string_view text, std::string_view on, std::string_view off,
                     OptionValue& value);

// What a spin takes, "a whole number from MIN to MAX", or for any other kind
// the words given.
std::string WhatItTakes(const EngineOption& option, const char* otherwise);

// The options start from what the command line set: taken when a client
// chooses its dialogue.
void KeepCommandLineOptions();

// Milliseconds taken off every time the client gives.
long long MoveOverheadMilliseconds();
