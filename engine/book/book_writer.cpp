// SPDX-License-Identifier: GPL-3.0-or-later
// Stage 2: each position of the raw book keeps the moves whose value comes
// close enough to its best move's, written as 6-byte secondary-book records.
#include "book_writer.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "builder_state.h"
#include "platform/platform.h"
#include "raw_book.h"
#include "secondary_book.h"

namespace {

constexpr int PROGRESS_MARKS = 30;  // about this many marks over the raw book
constexpr int PERCENT_MARK_EVERY = 3;

// Reads the raw book cell by cell, printing a mark every T / 30 cells: every
// third mark from the fourth on is the share read so far.
struct RawBookReader {
  FILE* file;
  long long total;
  long long read = 0;
  int marks = 0;

  bool Next(BookCell& cell) {
    const long long every = total / PROGRESS_MARKS;
    if (every > 0 && read % every == 1) {
      if (++marks % PERCENT_MARK_EVERY == 1 && marks > 1)
        printf("%lld%%", 100 * read / total + 1);
      else
        printf(".");
    }
    unsigned char bytes[BOOK_CELL_SIZE];
    if (fread(bytes, 1, BOOK_CELL_SIZE, file) != BOOK_CELL_SIZE) return false;
    read++;
    cell = DecodeCell(bytes);
    return true;
  }
};

struct RecordWriter {
  FILE* file;
  bool failed = false;
  void Put(const BookCell& cell) {
    const unsigned char bytes[SECONDARY_RECORD_SIZE] = {
        static_cast<unsigned char>(cell.key), static_cast<unsigned char>(cell.key >> 8),
        static_cast<unsigned char>(cell.key >> 16), static_cast<unsigned char>(cell.key >> 24),
        static_cast<unsigned char>(cell.move), static_cast<unsigned char>(cell.move >> 8)};
    if (fwrite(bytes, 1, SECONDARY_RECORD_SIZE, file) != SECONDARY_RECORD_SIZE) failed = true;
  }
};

// The moves of one position, best first (equal values keep their move order).
void WriteGroup(std::vector<BookCell>& group, RecordWriter& out) {
  std::stable_sort(group.begin(), group.end(), [](const BookCell& a, const BookCell& b) { return a.value > b.value; });
  const uint32_t best = group[0].value;
  const uint32_t threshold = MoveThreshold(best);
  if (best < threshold) return;
  for (const BookCell& cell : group) {
    if (cell.value < threshold) break;
    out.Put(cell);
  }
}

long long CellCount(const char* name) {
  const long long size = FileSize(name);
  return size >= 0 ? size / BOOK_CELL_SIZE : 0;
}

// The new book is written beside the old one, which it replaces only once it is
// complete and on the disk: a failed run (a full disk) leaves the book as it was.
int Fail(FILE* book, const std::string& message) {
  if (book) fclose(book);
  remove(SecondaryBookTempName);
  printf("\n%s\n", message.c_str());
  return 1;
}

int WriteFailed(FILE* book) {
  return Fail(book, std::string("cannot write book file ") + SecondaryBookTempName + ", " + SecondaryBookName +
                        " is kept unchanged");
}

}  // namespace

uint32_t MoveThreshold(uint32_t best) {
  const BuilderSettings& s = Builder.settings;
  uint64_t threshold;
  if (SimpleBuilder()) {
    const uint64_t percent = best <= 100 ? 80 : best <= 1000 ? 70 : 60;
    threshold = std::max<uint64_t>(std::min<uint64_t>(percent * best / 100, best), 10);
  } else {
    // The better known the position, the smaller the share a second move needs.
    uint64_t p = 100;
    long step = 10, percent = s.minPercent;
    while (best > p && percent > 10) {
      percent -= step;
      step--;
      p *= 10;
    }
    threshold = static_cast<uint64_t>(percent) * best / 100;
    threshold = std::max<uint64_t>(std::min<uint64_t>(threshold, best), static_cast<uint64_t>(s.minValue));
  }
  return static_cast<uint32_t>(std::min<uint64_t>(threshold, UINT32_MAX));
}

int WriteBook() {
  FILE* book = fopen(SecondaryBookTempName, "wb");
  if (!book) {
    printf("cannot create book file %s\n", SecondaryBookName);
    return 1;
  }
  FILE* rawFile = fopen(RawBookName, "rb");
  if (!rawFile) {
    fclose(book);
    remove(SecondaryBookTempName);
    printf("cannot read %s\n", RawBookName);
    return 1;
  }
  RawBookReader raw{rawFile, CellCount(RawBookName)};
  RecordWriter out{book};
  printf("writing book ");

  std::vector<BookCell> group;
  BookCell next;
  bool more = raw.Next(next);
  while (more && !out.failed) {
    group.clear();
    group.push_back(next);
    while ((more = raw.Next(next)) && next.key == group[0].key) group.push_back(next);
    WriteGroup(group, out);
  }
  const bool readFailed = ferror(rawFile) != 0;
  fclose(rawFile);
  if (readFailed) return Fail(book, std::string("cannot read ") + RawBookName);
  if (out.failed || fflush(book) != 0 || !FlushToDisk(book)) return WriteFailed(book);
  if (fclose(book) != 0) return WriteFailed(nullptr);
  if (!RenameReplacing(SecondaryBookTempName, SecondaryBookName)) {
    remove(SecondaryBookTempName);
    printf("\ncannot create book file %s\n", SecondaryBookName);
    return 1;
  }
  printf(" done\n");
  return 0;
}
