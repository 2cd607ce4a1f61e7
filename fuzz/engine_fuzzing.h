// SPDX-License-Identifier: GPL-3.0-or-later
// What the engine's fuzz targets share: the tables filled once, standard output
// silenced (the engine prints freely), the module state put back before every
// input, a scratch folder for data files, and a way to hand bytes to code that
// reads standard input.
#pragma once
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "board/generate.h"
#include "board/make_move.h"
#include "board/perft.h"
#include "board/position.h"
#include "book/book_state.h"
#include "eval/evaluate.h"
#include "board/notation.h"
#include "core/settings.h"
#include "frontend/frontend_state.h"

namespace fuzzing {

[[noreturn]] inline void Fail(const std::string& what) {
  fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
  abort();
}

// Removed when the process ends (the text is never destroyed, so that it outlives that).
inline const std::string& ScratchFolder() {
  static const std::string* folder = [] {
    char pattern[] = "/tmp/velmora-fuzz-XXXXXX";
    if (!mkdtemp(pattern)) Fail("no scratch folder");
    atexit([] { std::filesystem::remove_all(ScratchFolder()); });
    return new std::string(pattern);
  }();
  return *folder;
}

inline std::string ScratchFile(const std::string& name) { return ScratchFolder() + "/" + name; }

inline std::string WriteScratchFile(const std::string& name, const uint8_t* data, size_t size) {
  const std::string path = ScratchFile(name);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return path;
}

inline void InitOnce() {
  static const bool done = [] {
    AllocateEvalCache();
    // VELMORA_FUZZ_OUTPUT=1 keeps it, to see what an input did.
    if (!getenv("VELMORA_FUZZ_OUTPUT") && !freopen("/dev/null", "w", stdout)) Fail("cannot silence standard output");
    return true;
  }();
  (void)done;
}

// The state the program starts with: default settings, no data files, the start position.
inline void ResetEngine() {
  FrontEnd.Reset();
  Eval.Reset();
  SetPosition(StartFen);
}

// Makes the bytes the process's standard input, read from their start.
inline void StandardInputFrom(const uint8_t* data, size_t size) {
  const int fd = memfd_create("fuzz-input", 0);
  if (fd < 0 || write(fd, data, size) != static_cast<ssize_t>(size) || lseek(fd, 0, SEEK_SET) != 0)
    Fail("cannot make standard input");
  dup2(fd, STDIN_FILENO);
  close(fd);
}

// Positions the book targets look up: the start and a few openings, in coordinates.
inline constexpr const char* BookLines[] = {"", "e2e4", "e2e4 e7e5", "e2e4 c7c5 g1f3", "d2d4 d7d5 c2c4", "g1f3 g8f6"};

// Sets up the start position and plays the line's moves.
inline void PlayLine(const std::string& line) {
  SetPosition(StartFen);
  size_t start = 0;
  while (start < line.size()) {
    size_t end = line.find(' ', start);
    if (end == std::string::npos) end = line.size();
    Move list[MAX_MOVES];
    const int count = GenerateMoves(list, SideToMoveInCheck());
    const int index = FindCoordinateMove(line.substr(start, end - start).c_str(), list, count);
    if (index < 0) Fail("a book line holds an illegal move");
    MakeMove(list[index]);
    start = end + 1;
  }
}

}  // namespace fuzzing
