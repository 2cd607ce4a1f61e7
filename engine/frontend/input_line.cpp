// SPDX-License-Identifier: GPL-3.0-or-later
#include "input_line.h"

#include <cstdio>
#include <cstring>

#include "frontend_state.h"
#include "platform/platform.h"
#include "protocol.h"

namespace {


// Serves whole lines, single characters and look-ahead from one shared buffer, FrontEnd.Pending,
// where the bytes from PendingStart up to PendingEnd are still to be handed out. FillPending
// overwrites the buffer from its beginning, so it may be called only when those two are equal.
// Reading functions advance PendingStart, while PeekLine and AwaitWholeLine shift the unread bytes
// to the front and append new ones, which keeps them available to a later ReadLine.
bool FillPending() {
  const long n = ReadStandardInput(FrontEnd.Pending, sizeof FrontEnd.Pending);
  if (n <= 0) return false;
  FrontEnd.PendingStart = 0;
  FrontEnd.PendingEnd = static_cast<int>(n);
  return true;
}

int NextInputChar() {
  if (FrontEnd.PendingStart == FrontEnd.PendingEnd && !FillPending()) return EOF;
  // The cast keeps a byte of 0xFF from being mistaken for EOF.
  return static_cast<unsigned char>(FrontEnd.Pending[FrontEnd.PendingStart++]);
}

enum class LineFault { None, TooLong, NulByte };

// One physical line; the part beyond the buffer is read and dropped.
// Returns false at end of input when nothing at all was read.
bool ReadPhysicalLine(char* buffer, int size, LineFault& fault) {
  const long room = size - 2;  // characters before the newline and terminator
  long length = 0;             // characters before the newline, a final CR included
  int c = EOF, last = EOF;
  bool nul = false;
  while ((c = NextInputChar()) != EOF && c != '\n') {
    // Storing stops at room but length goes on counting, which is how an overlong line is noticed
    // after it has been consumed whole.
    if (length < room) buffer[length] = static_cast<char>(c);
    nul |= c == '\0';
    last = c;
    length++;
  }
  // An empty line still succeeds, since c is then a newline; a last line without one succeeds
  // because length is above 0.
  if (c == EOF && length == 0) return false;
  // Done before the length test, so the CR costs no room: with size 10, eight characters plus CR
  // count 9, drop to 8 and fit.
  if (last == '\r') length--;
  fault = nul ? LineFault::NulByte : length > room ? LineFault::TooLong : LineFault::None;
  if (length > room) length = room;
  buffer[length] = '\n';
  buffer[length + 1] = '\0';
  return true;
}

}  // namespace

bool ReadLine(char* buffer, int size) {
  LineFault fault;
  while (ReadPhysicalLine(buffer, size, fault)) {
    if (fault == LineFault::None) return true;
    char text[96];
    if (fault == LineFault::TooLong) snprintf(text, sizeof text, "Error (line too long): a line may hold at most %d characters; it was ignored", size - 2);
    else snprintf(text, sizeof text, "Error (NUL byte in line): the line was ignored");
    Report().Notice(text);
  }
  buffer[0] = '\0';
  return false;
}

void ReadInputLine() {
  // The extra 1 is for the terminator: a longestLine of 254 gives size 255, hence 253 characters
  // and the newline.
  if (!ReadLine(FrontEnd.InputLine, Reader().longestLine + 1)) strcpy(FrontEnd.InputLine, "quit\n");
}

bool ReadChars(char* buffer, int size) {
  int length = 0, c = EOF;
  while (length < size - 1 && (c = NextInputChar()) != EOF) {
    buffer[length++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  buffer[length] = '\0';
  return length > 0;
}

int PeekInputChar() {
  if (FrontEnd.PendingStart == FrontEnd.PendingEnd && !FillPending()) return EOF;
  return static_cast<unsigned char>(FrontEnd.Pending[FrontEnd.PendingStart]);
}

bool InputPending() {
  return FrontEnd.PendingStart < FrontEnd.PendingEnd || StandardInputWaiting();
}

bool PeekLine(char* buffer, int size) {
  for (;;) {
    const char* start = FrontEnd.Pending + FrontEnd.PendingStart;
    const long waiting = FrontEnd.PendingEnd - FrontEnd.PendingStart;
    if (const char* newline = static_cast<const char*>(memchr(start, '\n', waiting))) {
      long length = newline - start;
      if (length > 0 && start[length - 1] == '\r') length--;
      // Nothing has been taken, so the refused line stays buffered and ReadLine will report it.
      if (length > size - 2 || memchr(start, '\0', length)) return false;  // a line ReadLine refuses
      memcpy(buffer, start, length);
      buffer[length] = '\n';
      buffer[length + 1] = '\0';
      return true;
    }
    // A full buffer without a newline cannot grow, so a line that does not fit in Pending is never
    // seen here and has to be taken by ReadLine.
    if (waiting == static_cast<long>(sizeof FrontEnd.Pending) || !StandardInputWaiting()) return false;
    memmove(FrontEnd.Pending, start, waiting);  // room for what has come
    FrontEnd.PendingStart = 0;
    FrontEnd.PendingEnd = static_cast<int>(waiting);
    const long n = ReadStandardInput(FrontEnd.Pending + FrontEnd.PendingEnd, static_cast<long>(sizeof FrontEnd.Pending) - FrontEnd.PendingEnd);
    if (n <= 0) return false;
    FrontEnd.PendingEnd += static_cast<int>(n);
  }
}

bool AwaitWholeLine() {
  for (;;) {
    const char* start = FrontEnd.Pending + FrontEnd.PendingStart;
    const long waiting = FrontEnd.PendingEnd - FrontEnd.PendingStart;
    // True does not promise a newline, as a full buffer counts too; without this test the read
    // below would be asked for zero bytes.
    if (memchr(start, '\n', waiting) || waiting == static_cast<long>(sizeof FrontEnd.Pending)) return true;
    memmove(FrontEnd.Pending, start, waiting);
    FrontEnd.PendingStart = 0;
    FrontEnd.PendingEnd = static_cast<int>(waiting);
    const long n = ReadStandardInput(FrontEnd.Pending + FrontEnd.PendingEnd, static_cast<long>(sizeof FrontEnd.Pending) - FrontEnd.PendingEnd);
    // An unterminated last line stays buffered here, and ReadLine can still hand it out.
    if (n <= 0) return false;
    FrontEnd.PendingEnd += static_cast<int>(n);
  }
}

void DiscardPendingInput() { FrontEnd.PendingStart = FrontEnd.PendingEnd = 0; }
