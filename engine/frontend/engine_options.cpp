// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine_options.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>

#include "book/book_state.h"
#include "command_words.h"
#include "core/settings.h"
#include "data_files.h"
#include "eval/evaluate.h"
#include "frontend_state.h"
#include "playing_strength.h"
#include "protocol.h"
#include "search/search_state.h"
#include "search/transposition.h"
#include "table_size.h"

namespace {

constexpr long long Megabyte = 1024 * 1024;
constexpr int MostMegabytes = 1024;
constexpr int MostMoveOverhead = 5000;  // milliseconds

OptionValues& Now() { return FrontEnd.Options; }
const OptionValues& CommandLine() { return FrontEnd.CommandLineOptions; }

OptionValue Number(long long number) { return {number, false, {}}; }
OptionValue Check(bool on) { return {0, on, {}}; }
OptionValue NoValue() { return {}; }

// The table of the command line in megabytes, as the Hash option counts them.
OptionValue TableMegabytes() {
  const long long bytes =
      12LL * CommandLine().tableEntries + static_cast<long long>(EVAL_CACHE_SIZE * sizeof(uint32_t));
  return Number(std::clamp((bytes + Megabyte / 2) / Megabyte, 1LL, static_cast<long long>(MostMegabytes)));
}

// The table's size: the client's, else the command line's. Weakened play keeps none.
void SizeTable() {
  if (Weakened()) return;
  if (Now().hashMegabytes != 0) return SizeTableInMegabytes(Now().hashMegabytes);
  if (!ResizeTranspositionTable(CommandLine().tableEntries))
    Report().UserError("Velmora: no memory for the hash table of the command line; the table keeps its size");
}

const char* FolderOrNone(const std::string& folder) { return folder.empty() ? nullptr : folder.c_str(); }

// Learning as the options ask, with the file of the Learning Folder (opened
// anew when the folder changed, or when learning starts without a file);
// weakened play does without it.
void ApplyLearning(bool newFolder) {
  Settings.useLearning = Now().learning && !Weakened();
  if (newFolder || (Settings.useLearning && !Books.LearnFile)) ChangeLearnFolder(FolderOrNone(Now().learningFolder));
}

void ApplyPonder() { Settings.ponder = Now().ponder && !Weakened() ? PonderState::Idle : PonderState::Off; }

// The rating's easy level and nodes while the strength is limited, else the
// Easy Level option's level. As -e, weakened play keeps no table, does not
// ponder and does not learn. Both set, the limit wins and says so, in the
// option names of the dialogue.
void ApplyStrength() {
  if (Now().limitStrength) {
    PlayAtRating(Now().elo);
    const char* limit =
        Settings.xboardMode == Protocol::Uci ? "UCI_LimitStrength plays UCI_Elo " : "Limit Strength plays Elo ";
    const std::string text = "Easy Level " + std::to_string(Now().easyLevel) + " is set aside: " + limit +
                             std::to_string(Now().elo) + " at easy level " + std::to_string(Settings.easyLevel);
    if (Now().easyLevel != 0) Report().Notice(text.c_str());
  } else {
    PlayAtEasyLevel(Now().easyLevel, CommandLine().nodesPerMove);
  }
  if (Weakened()) ResizeTranspositionTable(0);
  else SizeTable();
  ApplyPonder();
  ApplyLearning(false);
}

void ApplyLimit(const OptionValue& v) {
  Now().limitStrength = v.check;
  ApplyStrength();
}

void ApplyElo(const OptionValue& v) {
  Now().elo = static_cast<int>(v.number);
  if (Now().limitStrength) ApplyStrength();  // else the rating waits for the limit
}

// "Learning" comes after "Learning Folder": a client that takes a name's first
// word for the whole name (python-chess in protocol 2) keeps the last of the
// two, which is then the check it can set.
const EngineOption Options[] = {
    {"Hash", OptionKind::Spin, 1, MostMegabytes, IN_UCI, TableMegabytes,
     [](const OptionValue& v) {
       Now().hashMegabytes = static_cast<int>(v.number);
       SizeTable();
     }},
    {"Ponder", OptionKind::Check, 0, 0, IN_UCI, [] { return Check(CommandLine().ponder); },
     [](const OptionValue& v) {
       Now().ponder = v.check;
       ApplyPonder();
     }},
    {"OwnBook", OptionKind::Check, 0, 0, IN_BOTH, [] { return Check(CommandLine().ownBook); },
     [](const OptionValue& v) {
       Now().ownBook = v.check;
       Settings.useBook = v.check;
     }},
    {"Book Folder", OptionKind::Folder, 0, 0, IN_BOTH, NoValue,
     [](const OptionValue& v) { ChangeBookFolder(FolderOrNone(v.text)); }},
    {"Learning Folder", OptionKind::Folder, 0, 0, IN_BOTH, NoValue,
     [](const OptionValue& v) {
       Now().learningFolder = v.text;
       ApplyLearning(true);
     }},
    {"Learning", OptionKind::Check, 0, 0, IN_BOTH, [] { return Check(CommandLine().learning); },
     [](const OptionValue& v) {
       Now().learning = v.check;
       ApplyLearning(false);
     }},
    {"Easy Level", OptionKind::Spin, 0, 100, IN_BOTH, [] { return Number(CommandLine().easyLevel); },
     [](const OptionValue& v) {
       Now().easyLevel = static_cast<int>(v.number);
       ApplyStrength();
     }},
    // The UCI names GUIs set for a rating, and protocol 2's own.
    {"UCI_LimitStrength", OptionKind::Check, 0, 0, IN_UCI, [] { return Check(CommandLine().limitStrength); },
     ApplyLimit},
    {"UCI_Elo", OptionKind::Spin, WeakestRating(), FullStrengthRating(), IN_UCI,
     [] { return Number(CommandLine().elo); }, ApplyElo},
    {"Limit Strength", OptionKind::Check, 0, 0, IN_XBOARD2, [] { return Check(CommandLine().limitStrength); },
     ApplyLimit},
    {"Elo", OptionKind::Spin, WeakestRating(), FullStrengthRating(), IN_XBOARD2,
     [] { return Number(CommandLine().elo); }, ApplyElo},
    {"Move Overhead", OptionKind::Spin, 0, MostMoveOverhead, IN_BOTH, [] { return Number(0); },
     [](const OptionValue& v) { Now().moveOverhead = v.number; }},
    {"MultiPV", OptionKind::Spin, 1, MAX_LINES, IN_BOTH, [] { return Number(1); },
     [](const OptionValue& v) { Settings.multiPV = static_cast<int>(v.number); }},
    {"Clear Hash", OptionKind::Button, 0, 0, IN_BOTH, NoValue,
     [](const OptionValue&) {
       if (Searcher.TranspositionTable)
         memset(Searcher.TranspositionTable, 0, sizeof(TableEntry) * Searcher.HashEntries);
     }},
};

}  // namespace

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return tolower(static_cast<unsigned char>(x)) == tolower(static_cast<unsigned char>(y));
         });
}

std::span<const EngineOption> EngineOptions() { return Options; }

const EngineOption* FindEngineOption(std::string_view name, unsigned dialogue) {
  for (const EngineOption& option : Options)
    if ((option.dialogues & dialogue) && SameIgnoringCase(name, option.name)) return &option;
  return nullptr;
}

bool ReadOptionValue(const EngineOption& option, std::string_view text, std::string_view on, std::string_view off,
                     OptionValue& value) {
  switch (option.kind) {
    case OptionKind::Spin:
      return WordNumber(text, value.number) && value.number >= option.min && value.number <= option.max;
    case OptionKind::Check: value.check = SameIgnoringCase(text, on); return value.check || SameIgnoringCase(text, off);
    case OptionKind::Folder: value.text = std::string(text); return true;
    case OptionKind::Button: return true;
  }
  return false;
}

std::string WhatItTakes(const EngineOption& option, const char* otherwise) {
  if (option.kind != OptionKind::Spin) return otherwise;
  return "a whole number from " + std::to_string(option.min) + " to " + std::to_string(option.max);
}

void KeepCommandLineOptions() {
  FrontEnd.CommandLineOptions.tableEntries = Searcher.HashEntries;
  FrontEnd.CommandLineOptions.ponder = Settings.ponder != PonderState::Off;
  FrontEnd.CommandLineOptions.ownBook = Settings.useBook;
  FrontEnd.CommandLineOptions.learning = Settings.useLearning;
  // A rating on the command line sets its easy level aside.
  FrontEnd.CommandLineOptions.limitStrength = Settings.rating != 0;
  FrontEnd.CommandLineOptions.elo = Settings.rating != 0 ? Settings.rating : FullStrengthRating();
  FrontEnd.CommandLineOptions.easyLevel = Settings.rating != 0 ? 0 : Settings.easyLevel;
  FrontEnd.CommandLineOptions.nodesPerMove = Settings.rating != 0 ? 0 : Settings.nodesPerMove;
  FrontEnd.Options = FrontEnd.CommandLineOptions;
}

long long MoveOverheadMilliseconds() { return Now().moveOverhead; }
