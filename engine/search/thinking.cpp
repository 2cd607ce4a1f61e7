// SPDX-License-Identifier: GPL-3.0-or-later
#include "thinking.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "board/notation.h"
#include "core/log_file.h"
#include "core/settings.h"
#include "root_search.h"
#include "search_state.h"
#include "time_control.h"

namespace {

// A line under construction in a fixed buffer; appends past its end are dropped.
struct Line {
  char text[THINKING_LINE_SIZE];
  // Index of the terminating zero, at most sizeof text - 1, so an append can start there.
  size_t length = 0;

  Line() { text[0] = '\0'; }

  void Add(const char* format, ...) __attribute__((format(printf, 2, 3))) {
    va_list args;
    va_start(args, format);
    const int n = vsnprintf(text + length, sizeof text - length, format, args);
    va_end(args);
    // vsnprintf returns the length the whole text would have had, even when it was cut; the clamp
    // keeps length on the terminator. A negative result, an error, adds nothing.
    if (n > 0) length = std::min(sizeof text - 1, length + static_cast<size_t>(n));
  }

  void AddMove(const Move& m) {
    char move[MOVE_TEXT_SIZE];
    PrintMove(m, move);
    Add("%s", move);
  }
};

const RootLine& BestLine() { return Searcher.Lines[0]; }

// Appends the best line and a newline, breaking before each move whose index is a multiple of
// perLine, which must not be 0. The breaks are for a person's console; otherwise the variation
// stays on one line.
void AddPV(Line& line, int perLine, int indent, Protocol xboardMode) {
  const RootLine& best = BestLine();
  for (int b = 0; b < best.length; b++) {
    if (b != 0 && b % perLine == 0 && ForAPerson(xboardMode)) line.Add("\n%*s", indent, "");
    line.AddMove(best.moves[b]);
  }
  if (best.length <= 2) line.Add("           ");
  line.Add("\n");
}

int BestScore() { return BestLine().score; }

// Nodes per second as the reports give them: the node count over whole seconds.
// Below one second that divisor is 0, so the hundredths serve instead.
int NodesPerSecond(int e) {
  const auto nodes = static_cast<int64_t>(Searcher.NodeCount);
  // From 100 hundredths up e / 100 is at least 1; below that, max keeps an elapsed time of 0 from
  // dividing by zero.
  return static_cast<int>(e >= 100 ? nodes / (e / 100) : nodes * 100 / std::max(e, 1));
}

void BuildSummary(Line& line, int e) {
  const int score = BestScore();
  const int lastTurn = Searcher.BestChangeTime - Searcher.SearchStart;
  line.Add("Depth=%i, Value=%i, Time=%i.%02i, Last turn=%i.%02i, Nodes=%i", Searcher.IterationNumber, score, e / 100, e % 100,
           lastTurn / 100, lastTurn % 100, static_cast<int>(static_cast<uint32_t>(Searcher.NodeCount)));
  if (e != 0) line.Add(", N/s=%i\n", NodesPerSecond(e));
  else line.Add("\n");
  line.Add("PV = ");
  // The indent of 5 is the width of "PV = ", and passing Console keeps the breaks whatever
  // protocol is set.
  AddPV(line, 8, 5, Protocol::Console);
  // Mate scores count plies down from 30000: 29999 is mate in 1, 29997 mate in 2. Being mated gets
  // no announcement.
  if (score > 29900) line.Add("     Mate in %i\n", (30001 - score) / 2);
}

// The line of one kind in the console and option-xboard form.
void BuildLine(Line& line, int kind, int e, Protocol xboardMode) {
  if (kind == THINK_SUMMARY) return BuildSummary(line, e);
  line.Add("%3i", Searcher.IterationNumber);
  if (kind == THINK_ITERATION_END) {
    const int now = ReadClock() - Searcher.SearchStart;
    // Minutes, seconds and hundredths: 12345 becomes 2:03.45.
    line.Add(" -> %3i:%02i.%02i", now / 6000, now / 100 % 60, now % 100);
  } else {
    line.Add("%7i %5i", BestScore(), e);
  }
  line.Add(" %8lli  ", static_cast<long long>(Searcher.NodeCount));
  const auto firstMove = [&line](const char* mark) {
    line.AddMove(BestLine().moves[0]);
    line.Add("%s", mark);
  };
  switch (kind) {
    // The indent of 27 is the width of the columns before the first move (3 + 13 + 11), so
    // continued moves align under it.
    case THINK_NEW_BEST: AddPV(line, 6, 27, xboardMode); break;
    case THINK_BETTER_MOVE: firstMove("!       \n"); break;
    // The singular has one more trailing space, which keeps both forms equally wide.
    case THINK_ITERATION_END: line.Add("%2i turn%s", Searcher.BestChanges, Searcher.BestChanges == 1 ? "                          \n" : "s                         \n"); break;
    case THINK_FAIL_LOW: firstMove("??      \n"); break;
    case THINK_FAIL_HIGH: firstMove("!!      \n"); break;
    default: break;
  }
}

// After the xboard command the summary becomes a whisper to the chess server.
void BuildWhisper(Line& line, int e) {
  const int score = BestScore();
  // The sign is written apart because -35 / 100 is 0 and would lose its minus; -35 becomes -0.35.
  line.Add("tellics whisper depth=%i; eval=%c%i.%02i; nodes=%lli; nps=%i\n", Searcher.IterationNumber, score < 0 ? '-' : '+',
           abs(score) / 100, abs(score) % 100, static_cast<long long>(Searcher.NodeCount), NodesPerSecond(e));
}

void Emit(const Line& line, char* destination) {
  // Copies the terminator as well; the destination needs room for THINKING_LINE_SIZE characters.
  if (destination) memcpy(destination, line.text, line.length + 1);
  else fputs(line.text, stdout);
}

}  // namespace

int ThinkingElapsed() { return ReadClock() - Searcher.SearchStart; }

bool ThinkingLineDue(int kind, int elapsed) {
  // A summary or analyze mode passes at once; other lines wait for the delay and stop with the
  // search.
  return kind == THINK_SUMMARY || Settings.analyzeMode || (!StopRequested() && elapsed >= Settings.thinkingDelay);
}

void LogThinking(int kind, int elapsed) {
  if (!Settings.logFile) return;
  Line log;
  BuildLine(log, kind, elapsed, Protocol::Console);
  WriteLog("%s", log.text);
}

void PrintThinking(int kind, char* destination) {
  const int e = ThinkingElapsed();
  if (!ThinkingLineDue(kind, e)) return;
  // Logged before the protocol changes anything below, so the log has the console form and the
  // original kind, even for a summary withheld while pondering.
  if (!destination) LogThinking(kind, e);
  Line line;
  if (!ForAPerson(Settings.xboardMode)) {
    if (kind == THINK_SUMMARY) {
      if (PonderSearchRunning()) return;
      BuildWhisper(line, e);
      return Emit(line, destination);
    }
    // Sends the variation again in place of the count of turns.
    if (kind == THINK_ITERATION_END) kind = THINK_NEW_BEST;
  }
  BuildLine(line, kind, e, Settings.xboardMode);
  Emit(line, destination);
}

void FormatPV(int perLine, int indent, char* destination) {
  Line line;
  AddPV(line, perLine, indent, Settings.xboardMode);
  Emit(line, destination);
}

void PrintStatusLine(const Move* list, int index, int count) {
  const int e = ReadClock() - Searcher.SearchStart;
  const int minutes = e / 6000;
  Line line;
  line.Add("(%2i)   %3i:%02i   %9lli  (%2i/%2i) ", Searcher.IterationNumber, minutes, e / 100 - 60 * minutes,
           static_cast<long long>(Searcher.NodeCount), index + 1, count);
  line.AddMove(list[index]);
  line.Add("     %s", "");
  // The backspaces return the cursor to the start of the line, so the next output overwrites this
  // one; hence no newline.
  for (int i = 0; i < 79; i++) line.Add("\b");
  fputs(line.text, stdout);
}
