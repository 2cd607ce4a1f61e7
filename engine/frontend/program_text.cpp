// SPDX-License-Identifier: GPL-3.0-or-later
#include "program_text.h"

#include <cstdio>

#include "core/build_variant.h"
#include "playing_strength.h"
#include "version.h"


namespace {

// Prints the program's version, usage and help to standard output from constant tables of lines.
// The tables hold no newlines; the print functions add one to each line. PrintUsage walks its
// table and hands the null entry to PrintRatingUsageLine, which builds that line from the
// calibrated rating range at run time. SecondBuild selects both the version text and which of the
// two help tables PrintHelp shows.
const char* const UsageLines[] = {
    "Usage:    velmora [options] [<moves> <minutes> [<increment in seconds>]]",
    "          velmora [options] [<seconds per move>]",
    "          velmora bench",
    "          velmora bcreate [options]",
    "Options:  -t <transposition table size in kilobytes>",
    "          -f <fixed search time in seconds>",
    "          -x <+/->  xboard mode on/off        default: on",
    "          -p <+/->  permanent brain on/off    default: off",
    "          -s <+/->  show thinking on/off      default: off",
    "          -c <+/->  cpu time                  default: off",
    "          -o <+/->  polling input             default: on",
    "          -b <+/->  opening book              default: on",
    "          -r <resign value in centipawns>     default: 0 (no resigning)",
    "          -e <easy level 0...100>             default: 0 (best play)",
    nullptr,  // -E, with the range of ratings (PrintRatingUsageLine)
    "          -n <nodes a move at most>           default: 0 (no limit)",
    "          -l <+/->  learning on/off           default: on",
    "          -v        print version and exit (also --version)",
    "          -h        print this text and exit (also --help)",
    "          -P <primary book directory>",
    "          -S <secondary book directory>",
    "          -L <learning file directory>",
    "          -g <log file name>",
    "Examples: velmora -c+ -s+ -o - -x- -f 60 -t4000",
    "          xboard -fcp \"velmora -l+ -r800\"",
};

// Covers the same commands as SecondBuildHelp, so a command added or renamed here needs the same
// change there. PrintHelp passes each entry straight to printf, so unlike UsageLines this table
// must not hold a null.
const char* const HelpLines[] = {
    "COMMAND SUMMARY: about (shows settings), bd (displays position - same",
    "as 'd'), bk (shows book info), book (enables/disables book), both",
    "(machine plays both), depth <N> (set search depth), fen, force (user",
    "plays both, go (start computing), help, history (show game moves),",
    "level <moves> <minutes> <increment in seconds>, level <seconds per",
    "move>, new (new game), post (show thinking), remove (take back last",
    "move, two plies), nopost (do not show thinking), quit (same as 'exit'",
    "or end of file character), score (show static evaluation), time <N>",
    "(remaining time is N/100 s), undo (undo last ply - same as 'u'),",
    "<FEN position> (set test position, start search, show result),",
    "# (comment)",
};


// The second build's help: a command field padded to 19 characters, and what it does.
struct HelpEntry {
  // The padding widens short names but never cuts long ones: a name of 19 characters or more would
  // run into its description. The longest now, "<FEN position>", has 14.
  const char* command;
  const char* description;
};

const HelpEntry SecondBuildHelp[] = {
    {"about", "about Velmora, show settings"},
    {"bd", "display position (same as 'd')"},
    {"bk", "show book moves (xboard)"},
    {"book", "enable/disable opening book"},
    {"both", "machine plays both"},
    {"depth", "set search depth (xboard)"},
    {"fen", "display position in FEN"},
    {"force", "user plays both (xboard)"},
    {"go", "switch sides, start computing (xboard)"},
    {"help", "this help"},
    {"history", "show game moves"},
    {"level N M I", "set level to N moves in M minutes, increment I seconds"},
    {"level N", "set level to fixed time N seconds per move"},
    {"new", "new game (xboard)"},
    {"post", "show thinking (xboard)"},
    {"remove", "take back last move, two plies (xboard)"},
    {"nopost", "do not show thinking (xboard)"},
    {"quit", "quit (same as 'exit' or end of file character)"},
    {"score", "show static evaluation"},
    {"time <N>", "remaining time is N/100 s (xboard)"},
    {"undo", "undo last ply (xboard; same as 'u')"},
    {"<FEN position>", "set test position, start search, show result"},
    {"#", "comment"},
};

}  // namespace

// The "c" is joined to the version by literal concatenation at compile time, so
// VELMORA_VERSION_TEXT has to remain a string literal macro. The result has static storage and is
// not to be freed.
const char* VersionText() { return SecondBuild ? VELMORA_VERSION_TEXT "c" : VELMORA_VERSION_TEXT; }

namespace {

// The option's field is as wide as those above it, whatever digits the range has.
void PrintRatingUsageLine() {
  // Room for the widest case: 15 fixed characters and two ints of up to 11 each make 37, plus the
  // terminator.
  char option[40];
  // Both ends come from the calibration table, so a new calibration shows up here without an edit.
  // With 1333 and 2047 the text is 23 characters long, and the next line pads it with 13 blanks to
  // 36.
  snprintf(option, sizeof option, "-E <rating %i...%i>", WeakestRating(), FullStrengthRating());
  printf("          %-36spicks the easy level that plays so\n", option);
}

}  // namespace

void PrintUsage() {
  for (const char* line : UsageLines) {
    // The null must be caught before printf, where a null for %s is undefined. Its place in the
    // table decides where the rating line appears.
    if (line) printf("%s\n", line);
    else PrintRatingUsageLine();
  }
}

void PrintHelp() {
  if (SecondBuild) {
    printf("COMMAND SUMMARY\n");
    for (const HelpEntry& entry : SecondBuildHelp) printf("%-19s%s\n", entry.command, entry.description);
    return;
  }
  for (const char* line : HelpLines) printf("%s\n", line);
}
