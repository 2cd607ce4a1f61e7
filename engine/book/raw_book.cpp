// SPDX-License-Identifier: GPL-3.0-or-later
// Stage 1's flush: the buffer is sorted, equal cells are summed, and the result
// is merged with the raw book into a new file that replaces the old one only
// once it has been written completely and checked.
#include "raw_book.h"

#include <algorithm>
#include <cstdio>

#include "builder_progress.h"
#include "builder_state.h"
#include "platform/platform.h"

void EncodeCell(const BookCell& cell, unsigned char* bytes) {
  for (int i = 0; i < 4; i++) {
    bytes[i] = static_cast<unsigned char>(cell.key >> (8 * i));
    bytes[4 + i] = static_cast<unsigned char>(cell.value >> (8 * i));
  }
  bytes[8] = static_cast<unsigned char>(cell.move);
  bytes[9] = static_cast<unsigned char>(cell.move >> 8);
  bytes[10] = bytes[11] = 0;  // padding
}

BookCell DecodeCell(const unsigned char* bytes) {
  BookCell cell{0, 0, static_cast<uint16_t>(bytes[8] | bytes[9] << 8)};
  for (int i = 0; i < 4; i++) {
    cell.key |= static_cast<uint32_t>(bytes[i]) << (8 * i);
    cell.value |= static_cast<uint32_t>(bytes[4 + i]) << (8 * i);
  }
  return cell;
}

namespace {

bool CellBefore(const BookCell& a, const BookCell& b) { return a.key != b.key ? a.key < b.key : a.move < b.move; }
bool SameCell(const BookCell& a, const BookCell& b) { return a.key == b.key && a.move == b.move; }

// Values saturate rather than wrap around to small numbers.
uint32_t Sum(uint32_t a, uint32_t b) { return a > UINT32_MAX - b ? UINT32_MAX : a + b; }

// Sums runs of equal cells of the sorted buffer into one; returns the cells left.
long Compress(BookCell* cells, long count) {
  long kept = 0;
  for (long i = 0; i < count; i++) {
    if (kept > 0 && SameCell(cells[kept - 1], cells[i]))
      cells[kept - 1].value = Sum(cells[kept - 1].value, cells[i].value);
    else
      cells[kept++] = cells[i];
  }
  return kept;
}

struct CellReader {
  FILE* file;
  BookCell cell{};
  bool has = false;
  // A last incomplete cell is no cell.
  void Next() {
    unsigned char bytes[BOOK_CELL_SIZE];
    has = fread(bytes, 1, BOOK_CELL_SIZE, file) == BOOK_CELL_SIZE;
    if (has) cell = DecodeCell(bytes);
  }
};

struct CellWriter {
  FILE* file;
  long written = 0;
  bool failed = false;
  void Put(const BookCell& cell) {
    unsigned char bytes[BOOK_CELL_SIZE];
    EncodeCell(cell, bytes);
    if (fwrite(bytes, 1, BOOK_CELL_SIZE, file) != BOOK_CELL_SIZE) failed = true;
    written++;
  }
};

// Merges the n buffer cells with the raw book's cells into the temporary file.
void Merge(const BookCell* cells, long n, CellReader& raw, CellWriter& out) {
  long i = 0;
  raw.Next();
  while (!out.failed && (i < n || raw.has)) {
    if (!raw.has || (i < n && CellBefore(cells[i], raw.cell))) {
      out.Put(cells[i++]);
    } else if (i < n && SameCell(cells[i], raw.cell)) {
      out.Put(BookCell{raw.cell.key, Sum(raw.cell.value, cells[i++].value), raw.cell.move});
      raw.Next();
    } else {
      out.Put(raw.cell);
      raw.Next();
    }
  }
}

bool HasSize(const char* name, long long size) { return FileSize(name) == size; }

// Writes the merged raw book; it replaces the old one only when every cell was
// written, flushed to the disk and found there.
bool RewriteRawBook(const BookCell* cells, long n) {
  FILE* rawFile = fopen(RawBookName, "rb");
  if (!rawFile) {
    printf("failed\ncannot read %s\n", RawBookName);
    return false;
  }
  FILE* tempFile = fopen(RawBookTempName, "wb");
  if (!tempFile) {
    fclose(rawFile);
    printf("failed\ncannot create %s, %s is kept unchanged\n", RawBookTempName, RawBookName);
    return false;
  }
  CellReader raw{rawFile};
  CellWriter out{tempFile};
  Merge(cells, n, raw, out);
  bool written = !out.failed && !ferror(rawFile);
  fclose(rawFile);
  written = fflush(tempFile) == 0 && FlushToDisk(tempFile) && written;
  written = fclose(tempFile) == 0 && written;
  written = written && HasSize(RawBookTempName, static_cast<long long>(out.written) * BOOK_CELL_SIZE);
  if (!written || !RenameReplacing(RawBookTempName, RawBookName)) {
    remove(RawBookTempName);
    printf("failed\ncannot write %s, %s is kept unchanged\n", RawBookTempName, RawBookName);
    return false;
  }
  return true;
}

}  // namespace

bool FlushBuffer() {
  BuilderRun& run = Builder;
  PrintProgress();
  StopProgressAlarm();
  printf("\nsorting buffer ............ ");
  std::sort(run.buffer, run.buffer + run.cells, CellBefore);
  printf("done\n");

  printf("compressing buffer ........ ");
  const long n = Compress(run.buffer, run.cells);
  printf("done, buffer usage=%li (%li%%)\n", n, 100 * n / run.settings.bufferCells);
  if (SimpleBuilder()) PrintProgress();

  printf("adding to file ............ ");
  if (!RewriteRawBook(run.buffer, n)) return false;
  printf("done\n");
  run.cells = 0;
  StartProgressAlarm();
  return true;
}
