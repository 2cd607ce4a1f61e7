// SPDX-License-Identifier: GPL-3.0-or-later
// What the search says while it runs. The words depend on the protocol the
// engine speaks, which the search does not know: the front end installs the
// reporter of the protocol in force, as it installs the input poll. Until then
// (and in tests and tools) the console's speech serves.
#pragma once
#include "book/book_move.h"
#include "search_state.h"

class SearchReporter {
 public:
  // Whether the search reports its thinking lines: thinking output on
  // (showThinking), or a protocol whose client always reads them.
  virtual bool ShowsThinking() const;
  // A thinking line of the kind (ThinkingKind); called only when ShowsThinking.
  virtual void Thinking(int kind) = 0;
  // A remark for a person watching the search (time limits, easy moves, an
  // aborted iteration): complete text, newlines included.
  virtual void Remark(const char* text) = 0;
  // The search of the root move at index (of RootMoves) begins; called only
  // when ShowsThinking.
  virtual void SearchingRootMove(int index);
  // The books offer moves (indices into moves, the legal moves): the one
  // chosen is played, or with chosen -1 the books only name their moves (an
  // analysis searches all the same). Called only when ShowsThinking; the
  // console's form is the line the books print and its copy in the log.
  virtual void BookMoves(const BookOffer& offer, const Move* moves, int chosen);

 protected:
  ~SearchReporter() = default;
};


// The console's speech: thinking lines as PrintThinking writes them, remarks as they are.
SearchReporter& ConsoleSearchSpeech();
