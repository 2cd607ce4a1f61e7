// SPDX-License-Identifier: GPL-3.0-or-later
#include "option_parser.h"

#include <cstdio>
#include <cstring>

// Walks argv one letter per call and keeps its place in Opt, so grouped letters such as "-xg" come
// out over successive calls. ResetGetopt has to run before another argument list is parsed.
OptionCursor Opt;

namespace {

const char* ProgramName(const char* path) {
  const char* slash = strrchr(path, '/');
  return slash ? slash + 1 : path;
}

void NextWord() {
  Opt.Index++;
  Opt.Position = 0;
}

}  // namespace

void ResetGetopt() {
  Opt.Index = 1;
  Opt.Position = 0;
  Opt.Argument = nullptr;
}

int Getopt(int argc, char* const argv[], const char* options) {
  Opt.Argument = nullptr;
  if (Opt.Position == 0) {
    if (Opt.Index >= argc) return -1;
    const char* word = argv[Opt.Index];
    if (word[0] != '-' || word[1] == '\0') return -1;
    if (strcmp(word, "--") == 0) {
      Opt.Index++;
      return -1;
    }
    Opt.Position = 1;
  }
  const char* word = argv[Opt.Index];
  const char letter = word[Opt.Position++];
  Opt.Letter = letter;
  // strchr would find ':' in options, where it only marks an argument, so that letter is refused
  // first.
  const char* declared = letter == ':' ? nullptr : strchr(options, letter);
  if (!declared) {
    if (Opt.Diagnostics) fprintf(stderr, "%s: illegal option -- %c\n", ProgramName(argv[0]), letter);
    if (word[Opt.Position] == '\0') NextWord();
    return '?';
  }
  if (declared[1] != ':') {
    if (word[Opt.Position] == '\0') NextWord();
    return letter;
  }
  // With "g:" declared, "-gfile" yields "file" from the same word, while "-g file" takes the next
  // word, even one beginning with '-'.
  if (word[Opt.Position] != '\0') {
    Opt.Argument = word + Opt.Position;
    NextWord();
  } else if (Opt.Index + 1 < argc) {
    Opt.Argument = argv[Opt.Index + 1];
    Opt.Index += 2;
    Opt.Position = 0;
  } else {
    if (Opt.Diagnostics) fprintf(stderr, "%s: option requires an argument -- %c\n", ProgramName(argv[0]), letter);
    // Index reaches argc here, so the next call returns -1.
    NextWord();
    return ':';
  }
  return letter;
}
