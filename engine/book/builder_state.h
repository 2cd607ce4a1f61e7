// SPDX-License-Identifier: GPL-3.0-or-later
// The book builder's state for its one run. Its steps: pgn_reader.h,
// raw_book.h and builder_progress.h (stage 1), book_writer.h (stage 2).
#pragma once
#include <atomic>
#include <cstdint>

#include "core/build_variant.h"

// The second build's builder takes no options, has another threshold and no alarm.
inline bool SimpleBuilder() { return SecondBuild; }

constexpr const char* RawBookName = "rbook.velmora";
// Stage 1 builds the raw book under a name of its own and gives it its real
// name only when every game has been read into it.
constexpr const char* RawBookPartName = "rbook.velmora.part";
constexpr const char* RawBookTempName = "rbook.velmora.tmp";  // a flush's merge
constexpr const char* SecondaryBookName = "sbook.velmora";
constexpr const char* SecondaryBookTempName = "sbook.velmora.tmp";

// A cell of the buffer and of the raw book; 12 bytes in the file: key, value,
// move code, and two bytes of padding that mean nothing.
struct BookCell {
  uint32_t key;
  uint32_t value;
  uint16_t move;
};
constexpr int BOOK_CELL_SIZE = 12;

struct BuilderSettings {
  long bufferCells = 500000;
  long maxPly = 70;
  long maxComment = 4096;
  long minValue = 15;
  long minPercent = 80;
  long winValue = 5;
  long drawValue = 2;
  long lossValue = 1;
  long unknownValue = 1;
};

// Standard input read in large blocks.
constexpr int INPUT_BUFFER_SIZE = 1 << 16;
struct GameInput {
  unsigned char data[INPUT_BUFFER_SIZE];
  int position = 0;
  int end = 0;
  bool ended = false;
};

// The builder's whole state, in one object.
struct BuilderRun {
  BuilderSettings settings;
  BookCell* buffer = nullptr;
  long cells = 0;  // in the buffer
  long long games = 0;
  long long positions = 0;
  long moveValue[3] = {0, 0, 0};  // by colour, from the game's result
  GameInput Input;
  // Set when a flush inside ParseGame failed: stage 1 ends.
  bool FlushFailed = false;
  // Set by the alarm every 5 seconds; the reader prints the progress line.
  std::atomic<bool> ProgressDue{false};

  // Back to the start-up values (the buffer is left to whoever allocated it).
  void Reset();
};

extern BuilderRun Builder;
