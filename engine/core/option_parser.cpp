// SPDX-License-Identifier: GPL-3.0-or-later
#include "option_parser.h"

#include <cstdio>
#include <cstring>

int OptIndex = 1;
int OptPosition = 0;
const char* OptArgument = nullptr;
bool OptDiagnostics = true;

namespace {

const char* ProgramName(const char* path) {
  const char* slash = strrchr(path, '/');
  return slash ? slash + 1 : path;
}

void NextWord() {
  OptIndex++;
  OptPosition = 0;
}

}  // namespace

void ResetGetopt() {
  OptIndex = 1;
  OptPosition = 0;
  OptArgument = nullptr;
}

int Getopt(int argc, char* const argv[], const char* options) {
  OptArgument = nullptr;
  if (OptPosition == 0) {
    if (OptIndex >= argc) return -1;
    const char* word = argv[OptIndex];
    if (word[0] != '-' || word[1] == '\0') return -1;
    if (strcmp(word, "--") == 0) {
      OptIndex++;
      return -1;
    }
    OptPosition = 1;
  }
  const char* word = argv[OptIndex];
  const char letter = word[OptPosition++];
  const char* declared = letter == ':' ? nullptr : strchr(options, letter);
  if (!declared) {
    if (OptDiagnostics) fprintf(stderr, "%s: illegal option -- %c\n", ProgramName(argv[0]), letter);
    if (word[OptPosition] == '\0') NextWord();
    return '?';
  }
  if (declared[1] != ':') {
    if (word[OptPosition] == '\0') NextWord();
    return letter;
  }
  if (word[OptPosition] != '\0') {
    OptArgument = word + OptPosition;
    NextWord();
  } else if (OptIndex + 1 < argc) {
    OptArgument = argv[OptIndex + 1];
    OptIndex += 2;
    OptPosition = 0;
  } else {
    if (OptDiagnostics) fprintf(stderr, "%s: option requires an argument -- %c\n", ProgramName(argv[0]), letter);
    NextWord();
    return ':';
  }
  return letter;
}
