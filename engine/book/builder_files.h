// SPDX-License-Identifier: GPL-3.0-or-later
// The builder's files: each is written under a temporary name, flushed to the
// disk and renamed over the old one only when whole, so no run leaves an empty
// or partial raw book or replaces a book with a worse one. Failures name the
// file and the system's reason.
#pragma once
#include <cstdio>

// Flushes a written file to the disk and closes it. error is the errno of a
// failed write before (0 when none); returns the first failure's errno, or 0.
int FinishWriting(FILE* file, int error);

// Prints "<what> <file> (<the system's text for error>)".
void SayFileFailure(const char* what, const char* file, int error);

// Prints "opening book not created", naming the book of an earlier run that
// stays as it was; returns the builder's exit status for a run without a book.
int BookNotCreated();
