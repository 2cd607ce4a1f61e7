// SPDX-License-Identifier: GPL-3.0-or-later
// Stage 2: each position of the raw book keeps the moves whose value comes
// close enough to its best move's, written as 6-byte secondary-book records.
#include "book_writer.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <vector>

#include "builder_files.h"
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
  int error = 0;  // errno of a failed read

  bool Next(BookCell& cell) {
    const long long every = total / PROGRESS_MARKS;
    if (every > 0 && read % every == 1) {
      if (++marks % PERCENT_MARK_EVERY == 1 && marks > 1)
        printf("%lld%%", 100 * read / total + 1);
      else
        printf(".");
    }
    unsigned char bytes[BOOK_CELL_SIZE];
    if (fread(bytes, 1, BOOK_CELL_SIZE, file) != BOOK_CELL_SIZE) {
      if (ferror(file) && error == 0) error = errno != 0 ? errno : EIO;
      return false;
    }
    read++;
    cell = DecodeCell(bytes);
    return true;
  }
};

struct RecordWriter {
  FILE* file;
  long long records = 0;
  int error = 0;  // errno of the first failed write
  void Put(const BookCell& cell) {
    const unsigned char bytes[SECONDARY_RECORD_SIZE] = {
        static_cast<unsigned char>(cell.key), static_cast<unsigned char>(cell.key >> 8),
        static_cast<unsigned char>(cell.key >> 16), static_cast<unsigned char>(cell.key >> 24),
        static_cast<unsigned char>(cell.move), static_cast<unsigned char>(cell.move >> 8)};
    if (fwrite(bytes, 1, SECONDARY_RECORD_SIZE, file) != SECONDARY_RECORD_SIZE && error == 0)
      error = errno != 0 ? errno : EIO;
    records++;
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
// complete, on the disk, and holds records: a failed run (a full disk) or one
// without a move worth writing leaves the book as it was.
int Fail(const char* what, const char* file, int error) {
  remove(SecondaryBookTempName);
  printf("\n");
  SayFileFailure(what, file, error);
  return BookNotCreated();
}

int NoRecords(bool rawBookReused) {
  remove(SecondaryBookTempName);
  printf(" no move has the value to be written\n");
  if (rawBookReused) printf("%s is from an earlier run: remove it to read the games again\n", RawBookName);
  return BookNotCreated();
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

int WriteBook(bool rawBookReused) {
  FILE* book = fopen(SecondaryBookTempName, "wb");
  if (!book) {
    SayFileFailure("cannot create book file", SecondaryBookTempName, errno);
    return BookNotCreated();
  }
  FILE* rawFile = fopen(RawBookName, "rb");
  if (!rawFile) {
    const int error = errno;
    fclose(book);
    return Fail("cannot read", RawBookName, error);
  }
  RawBookReader raw{rawFile, CellCount(RawBookName)};
  RecordWriter out{book};
  printf("writing book ");

  std::vector<BookCell> group;
  BookCell next;
  bool more = raw.Next(next);
  while (more && out.error == 0) {
    group.clear();
    group.push_back(next);
    while ((more = raw.Next(next)) && next.key == group[0].key) group.push_back(next);
    WriteGroup(group, out);
  }
  fclose(rawFile);
  const int error = FinishWriting(book, out.error);
  if (raw.error != 0) return Fail("cannot read", RawBookName, raw.error);
  if (error != 0) return Fail("cannot write book file", SecondaryBookTempName, error);
  if (out.records == 0) return NoRecords(rawBookReused);
  if (!RenameReplacing(SecondaryBookTempName, SecondaryBookName))
    return Fail("cannot create book file", SecondaryBookName, errno);
  printf(" done\n");
  return 0;
}
