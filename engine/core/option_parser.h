// SPDX-License-Identifier: GPL-3.0-or-later
// A POSIX-style option parser with the usual global cursor, Opt, shared by the
// engine's options and the book builder's. Options end at the first word that
// does not begin with '-', at a lone "-" (left as a word) or at "--" (skipped).
#pragma once

struct OptionCursor {
  int Index = 1;                    // next word to look at; starts at 1
  int Position = 0;                 // position inside the current word; 0 between words
  const char* Argument = nullptr;   // the argument of the option just returned
  char Letter = 0;                  // the letter just read, also one the options do not know
  bool Diagnostics = true;          // print the parser's own messages on standard error
};

extern OptionCursor Opt;

// The next option letter; '?' for a letter not in options, ':' for a missing
// argument, -1 when the options have ended.
int Getopt(int argc, char* const argv[], const char* options);

// Rewinds the cursor to the first word (diagnostics are left as they are).
void ResetGetopt();
