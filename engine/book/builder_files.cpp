// SPDX-License-Identifier: GPL-3.0-or-later
#include "builder_files.h"

#include <cerrno>
#include <cstring>

#include "builder_state.h"
#include "platform/platform.h"

int FinishWriting(FILE* file, int error) {
  if (error == 0 && fflush(file) != 0) error = errno;
  if (error == 0 && !FlushToDisk(file)) error = errno;
  if (fclose(file) != 0 && error == 0) error = errno;
  return error;
}

void SayFileFailure(const char* what, const char* file, int error) {
  // A failure that left no errno (a short count alone) is an input/output error.
  printf("%s %s (%s)\n", what, file, strerror(error != 0 ? error : EIO));
}

int BookNotCreated() {
  if (CanAccess(SecondaryBookName, FileAccess::Exists)) {
    printf("opening book not created, %s is kept unchanged\n", SecondaryBookName);
  } else {
    printf("opening book not created\n");
  }
  return 1;
}
