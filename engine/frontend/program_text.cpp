#include "program_text.h"

#include <cstdio>

const char* const VersionText = "Q12";

namespace {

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
    "          -l <+/->  learning on/off           default: on",
    "          -v        print version and exit",
    "          -P <primary book directory>",
    "          -S <secondary book directory>",
    "          -L <learning file directory>",
    "          -g <log file name>",
    "Examples: velmora -c+ -s+ -o - -x- -f 60 -t4000",
    "          xboard -fcp \"velmora -l+ -r800\"",
};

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

}  // namespace

void PrintUsage() {
  for (const char* line : UsageLines) printf("%s\n", line);
}

void PrintHelp() {
  for (const char* line : HelpLines) printf("%s\n", line);
}
