// SPDX-License-Identifier: GPL-3.0-or-later
// Bisection on byte offsets down to a stretch of 512 bytes, then a linear scan.
#include <cstdio>
#include <cstring>

#include "core/fatal_error.h"
#include "find_book_line.h"

namespace {

constexpr long LINEAR_SCAN_BYTES = 512;

enum class Match { KeySmaller, KeyLarger, Found };

// Reads one line of at most 99 characters; the rest of a longer line is read and
// dropped, so the next read always starts at a line's beginning. False at end of file.
bool ReadLine(FILE* file, char* line) {
  if (!fgets(line, BOOK_LINE_SIZE, file)) {
    line[0] = '\0';
    return false;
  }
  if (!strchr(line, '\n')) {
    int c;
    while ((c = getc(file)) != EOF && c != '\n') {
    }
  }
  return true;
}

// Skips to the start of the next line.
void DropRestOfLine(FILE* file) {
  int c;
  while ((c = getc(file)) != EOF && c != '\n') {
  }
}

char AsSpace(char c) { return c == '\0' ? ' ' : c; }

// Compares key and line as signed characters; a NUL in either counts as a space.
Match Compare(const char* key, const char* line) {
  bool lineEnded = false;  // never look past the line's terminator
  for (int i = 0; i < PRIMARY_KEY_LENGTH; i++) {
    const char k = AsSpace(key[i]);
    const char l = lineEnded ? ' ' : AsSpace(line[i]);
    if (!lineEnded && line[i] == '\0') lineEnded = true;
    if (k != l) return static_cast<signed char>(k) < static_cast<signed char>(l) ? Match::KeySmaller : Match::KeyLarger;
    if (k == ' ') return Match::Found;  // also where the key ends: never read past it
  }
  throw FatalError("Velmora error: Opening book corrupted.\n", FatalStream::StandardError, 2);
}

}  // namespace

int FindBookLine(FILE* file, long low, long high, const char* key, char* line) {
  // 1. Bisection: compare the key with the first whole line after the middle.
  while (high - low >= LINEAR_SCAN_BYTES) {
    const long middle = (low + high) / 2;
    if (fseek(file, middle, SEEK_SET) != 0) return -1;
    line[0] = '\0';
    if (!feof(file)) {
      DropRestOfLine(file);
      ReadLine(file, line);
    }
    switch (Compare(key, line)) {
      case Match::KeySmaller: high = middle; break;
      case Match::KeyLarger: low = middle; break;
      case Match::Found: return 0;
    }
  }
  // 2. Linear scan from the line after the one holding low.
  if (fseek(file, low, SEEK_SET) != 0) return -1;
  DropRestOfLine(file);
  for (;;) {
    if (ftell(file) > high || !ReadLine(file, line)) return -1;
    if (Compare(key, line) == Match::Found) return 0;
  }
}
