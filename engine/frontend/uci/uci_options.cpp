// SPDX-License-Identifier: GPL-3.0-or-later
#include "uci_options.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "book/book_state.h"
#include "core/settings.h"
#include "eval/evaluate.h"
#include "frontend/data_files.h"
#include "frontend/frontend_state.h"
#include "frontend/protocol.h"
#include "frontend/table_size.h"
#include "search/search_state.h"
#include "search/transposition.h"
#include "uci_state.h"
#include "uci_words.h"

namespace {

constexpr long long Megabyte = 1024 * 1024;
constexpr int MostMegabytes = 1024;
constexpr const char* EmptyText = "<empty>";  // how a client writes an empty string


// The value of a "setoption" line, read as the option's type needs it.
struct OptionValue {
  long long number = 0;
  bool check = false;
  std::string text;
};

enum class Kind { Spin, Check, String, Button };

struct Option {
  const char* name;
  Kind kind;
  int min, max;                                 // a spin's range
  std::string (*defaultValue)();                // as the "option" line shows it
  void (*apply)(const OptionValue& value);
};

void Say(const std::string& text) { Report().Notice(text.c_str()); }

std::string CheckText(bool on) { return on ? "true" : "false"; }

// The table of the command line in megabytes, as the Hash option counts them.
std::string TableMegabytes() {
  const long long bytes = 12LL * Uci.CommandLineOptions.tableEntries + static_cast<long long>(EVAL_CACHE_SIZE * sizeof(uint32_t));
  return std::to_string(std::clamp((bytes + Megabyte / 2) / Megabyte, 1LL, static_cast<long long>(MostMegabytes)));
}

// The table's size: the client's Hash, else the command line's. Weakened
// play keeps none.
void SizeTable() {
  if (Settings.easyLevel != 0) return;
  if (Uci.Values.hashMegabytes != 0) return SizeTableInMegabytes(Uci.Values.hashMegabytes);
  if (!ResizeTranspositionTable(Uci.CommandLineOptions.tableEntries))
    Report().UserError("Velmora: no memory for the hash table of the command line; the table keeps its size");
}

const char* FolderOrNone(const std::string& folder) { return folder.empty() ? nullptr : folder.c_str(); }

// Learning as the options ask, with the file of the Learning Folder (opened
// anew when the folder changed, or when learning starts without a file);
// weakened play does without it.
void ApplyLearning(bool newFolder) {
  Settings.useLearning = Uci.Values.learning && Settings.easyLevel == 0;
  if (newFolder || (Settings.useLearning && !Books.LearnFile)) ChangeLearnFolder(FolderOrNone(Uci.Values.learningFolder));
}

void ApplyPonder() {
  Settings.ponder = Uci.Values.ponder && Settings.easyLevel == 0 ? PonderState::Idle : PonderState::Off;
}

const Option Options[] = {
    {"Hash", Kind::Spin, 1, MostMegabytes, TableMegabytes,
     [](const OptionValue& v) {
       Uci.Values.hashMegabytes = static_cast<int>(v.number);
       SizeTable();
     }},
    {"Ponder", Kind::Check, 0, 0, [] { return CheckText(Uci.CommandLineOptions.ponder); },
     [](const OptionValue& v) {
       Uci.Values.ponder = v.check;
       ApplyPonder();
     }},
    {"OwnBook", Kind::Check, 0, 0, [] { return CheckText(Uci.CommandLineOptions.ownBook); },
     [](const OptionValue& v) {
       Uci.Values.ownBook = v.check;
       Settings.useBook = v.check;
     }},
    {"Learning", Kind::Check, 0, 0, [] { return CheckText(Uci.CommandLineOptions.learning); },
     [](const OptionValue& v) {
       Uci.Values.learning = v.check;
       ApplyLearning(false);
     }},
    {"Book Folder", Kind::String, 0, 0, [] { return std::string(EmptyText); },
     [](const OptionValue& v) { ChangeBookFolder(FolderOrNone(v.text)); }},
    {"Learning Folder", Kind::String, 0, 0, [] { return std::string(EmptyText); },
     [](const OptionValue& v) {
       Uci.Values.learningFolder = v.text;
       ApplyLearning(true);
     }},
    {"Easy Level", Kind::Spin, 0, 100, [] { return std::to_string(Uci.CommandLineOptions.easyLevel); },
     [](const OptionValue& v) {
       // As -e: weakened play keeps no table, does not ponder and does not learn.
       Uci.Values.easyLevel = static_cast<int>(v.number);
       Settings.easyLevel = static_cast<uint8_t>(v.number);
       if (Settings.easyLevel != 0) ResizeTranspositionTable(0);
       else SizeTable();
       ApplyPonder();
       ApplyLearning(false);
     }},
    {"Move Overhead", Kind::Spin, 0, 5000, [] { return std::string("0"); },
     [](const OptionValue& v) { Uci.Values.moveOverhead = v.number; }},
    {"MultiPV", Kind::Spin, 1, MAX_LINES, [] { return std::string("1"); },
     [](const OptionValue& v) { Settings.multiPV = static_cast<int>(v.number); }},
    {"Clear Hash", Kind::Button, 0, 0, nullptr,
     [](const OptionValue&) {
       if (Searcher.TranspositionTable)
         memset(Searcher.TranspositionTable, 0, sizeof(TableEntry) * Searcher.HashEntries);
     }},
};

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return tolower(static_cast<unsigned char>(x)) == tolower(static_cast<unsigned char>(y));
         });
}

const Option* FindOption(std::string_view name) {
  for (const Option& option : Options)
    if (SameName(name, option.name)) return &option;
  return nullptr;
}

// The value text read as the option's kind needs it; false (with a message) when it cannot be.
bool ReadValue(const Option& option, std::string_view text, OptionValue& value) {
  const std::string name(option.name);
  switch (option.kind) {
    case Kind::Spin:
      if (WordNumber(text, value.number) && value.number >= option.min && value.number <= option.max) return true;
      Say("setoption: " + name + " takes a whole number from " + std::to_string(option.min) + " to " +
          std::to_string(option.max) + ", not \"" + std::string(text) + "\"; it stays as it was");
      return false;
    case Kind::Check:
      if (SameName(text, "true") || SameName(text, "false")) {
        value.check = SameName(text, "true");
        return true;
      }
      Say("setoption: " + name + " takes true or false, not \"" + std::string(text) + "\"; it stays as it was");
      return false;
    case Kind::String:
      value.text = text == EmptyText ? std::string() : std::string(text);
      return true;
    case Kind::Button:
      return true;
  }
  return false;
}

}  // namespace

void KeepCommandLineOptions() {
  Uci.CommandLineOptions.tableEntries = Searcher.HashEntries;
  Uci.CommandLineOptions.ponder = Settings.ponder != PonderState::Off;
  Uci.CommandLineOptions.ownBook = Settings.useBook;
  Uci.CommandLineOptions.learning = Settings.useLearning;
  Uci.CommandLineOptions.easyLevel = Settings.easyLevel;
  Uci.Values = Uci.CommandLineOptions;
}

void AnnounceOptions() {
  for (const Option& option : Options) {
    switch (option.kind) {
      case Kind::Spin:
        printf("option name %s type spin default %s min %d max %d\n", option.name, option.defaultValue().c_str(), option.min,
               option.max);
        break;
      case Kind::Check:
        printf("option name %s type check default %s\n", option.name, option.defaultValue().c_str());
        break;
      case Kind::String:
        printf("option name %s type string default %s\n", option.name, option.defaultValue().c_str());
        break;
      case Kind::Button:
        printf("option name %s type button\n", option.name);
        break;
    }
  }
}

void SetOption(const char* words) {
  // "name", the name's words up to "value", and the value: the rest of the
  // line, blanks inside it kept (a folder's name may hold them).
  const char* at = words;
  std::string_view word;
  if (!NextWord(at, word) || !SameName(word, "name")) {
    Say("setoption: \"name\" and an option's name are missing");
    return;
  }
  std::string name;
  const char* value = nullptr;
  while (NextWord(at, word)) {
    if (SameName(word, "value")) {
      value = at;
      break;
    }
    if (!name.empty()) name += ' ';
    name += word;
  }
  const Option* option = FindOption(name);
  if (!option) {
    Say("setoption: unknown option " + name);
    return;
  }
  OptionValue parsed;
  if (ReadValue(*option, value ? RestOfLine(value) : std::string_view(), parsed)) option->apply(parsed);
}

long long MoveOverheadMilliseconds() { return Uci.Values.moveOverhead; }
