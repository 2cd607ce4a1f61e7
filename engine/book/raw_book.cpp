// SPDX-License-Identifier: GPL-3.0-or-later
// Stage 1's flush: the buffer is sorted, equal cells are summed, and the result
// is merged with the raw book built so far into a new file that replaces it only
// once it has been written completely and checked.
#include "raw_book.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "builder_files.h"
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
  int error = 0;  // errno of a failed read
  // A last incomplete cell is no cell.
  void Next() {
    unsigned char bytes[BOOK_CELL_SIZE];
    has = fread(bytes, 1, BOOK_CELL_SIZE, file) == BOOK_CELL_SIZE;
    if (has) cell = DecodeCell(bytes);
    else if (ferror(file) && error == 0) error = errno != 0 ? errno : EIO;
  }
};

struct CellWriter {
  FILE* file;
  long written = 0;
  int error = 0;  // errno of the first failed write
  void Put(const BookCell& cell) {
    unsigned char bytes[BOOK_CELL_SIZE];
    EncodeCell(cell, bytes);
    if (fwrite(bytes, 1, BOOK_CELL_SIZE, file) != BOOK_CELL_SIZE && error == 0) error = errno != 0 ? errno : EIO;
    written++;
  }
};

// Merges the n buffer cells with the raw book's cells into the temporary file.
void Merge(const BookCell* cells, long n, CellReader& raw, CellWriter& out) {
  long i = 0;
  raw.Next();
  while (out.error == 0 && (i < n || raw.has)) {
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

bool Failed(const char* what, const char* file, int error) {
  printf("failed\n");
  SayFileFailure(what, file, error);
  return false;
}

// Writes the merged raw book; it replaces the one built so far only when every
// cell was written, flushed to the disk and found there.
bool RewriteRawBook(const BookCell* cells, long n) {
  FILE* partFile = fopen(RawBookPartName, "rb");
  if (!partFile) return Failed("cannot read", RawBookPartName, errno);
  FILE* tempFile = fopen(RawBookTempName, "wb");
  if (!tempFile) {
    const int error = errno;
    fclose(partFile);
    return Failed("cannot create", RawBookTempName, error);
  }
  CellReader raw{partFile};
  CellWriter out{tempFile};
  Merge(cells, n, raw, out);
  fclose(partFile);
  int error = FinishWriting(tempFile, out.error);
  if (error == 0 && !HasSize(RawBookTempName, static_cast<long long>(out.written) * BOOK_CELL_SIZE)) error = EIO;
  if (raw.error == 0 && error == 0 && RenameReplacing(RawBookTempName, RawBookPartName)) return true;
  const int renameError = errno;
  remove(RawBookTempName);
  if (raw.error != 0) return Failed("cannot read", RawBookPartName, raw.error);
  if (error != 0) return Failed("cannot write", RawBookTempName, error);
  return Failed("cannot rename", RawBookTempName, renameError);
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
