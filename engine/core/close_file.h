// SPDX-License-Identifier: GPL-3.0-or-later
// Closing the files the engine keeps open.
// header-only: one inline function.
#pragma once

#include <cstdio>

// Closes a file the engine keeps open (log, books, learning file) and marks it
// closed, so a second close or a later read finds null and not a dangling handle.
inline void CloseFile(FILE*& file) {
  if (file) fclose(file);
  file = nullptr;
}
