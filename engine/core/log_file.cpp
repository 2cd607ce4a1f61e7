// SPDX-License-Identifier: GPL-3.0-or-later
#include "log_file.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>

#include "close_file.h"
#include "settings.h"

// Prints into Settings.logFile until a write fails; closing the log sets that pointer to null, so
// later calls return at once.
void (*LogWriteFailed)(int error) = nullptr;

void WriteLog(const char* format, ...) {
  if (!Settings.logFile) return;
  va_list arguments;
  va_start(arguments, format);
  errno = 0;
  const int written = vfprintf(Settings.logFile, format, arguments);
  va_end(arguments);
  if (written >= 0 && !ferror(Settings.logFile)) return;
  // Saved before CloseFile, because fclose may change errno.
  const int error = errno;
  CloseFile(Settings.logFile);
  if (LogWriteFailed) LogWriteFailed(error);
}
