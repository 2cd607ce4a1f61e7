// SPDX-License-Identifier: GPL-3.0-or-later
// The opening knowledge's state, in one object (Books): the data files, opened
// at start-up by the front end and kept open for the whole run, and the ECO
// index built by the first "bk" in the start position.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Where a record of the ECO file leads: the key of the position after its moves,
// and the byte offset of its '[' in the file.
struct EcoEntry {
  uint32_t HashKey;
  int32_t offset;
};

enum EcoStates { ECO_UNAVAILABLE = 0, ECO_NOT_INDEXED = 1, ECO_INDEXED = 2 };

struct BookState {
  // The book, ECO and learning code read the files; a missing file is a null handle.
  FILE* PrimaryBook = nullptr;
  FILE* SecondaryBook = nullptr;
  FILE* EcoFile = nullptr;
  FILE* LearnFile = nullptr;
  long PrimaryBookSize = 0;
  long SecondaryBookSize = 0;
  long LearnFileSize = 0;
  long EcoFileSize = 0;
  // Key range of the secondary book: its first record's key and its last one's.
  uint32_t SecondaryFirstKey = 0;
  uint32_t SecondaryLastKey = 0;
  std::string PrimaryBookPath;
  std::string SecondaryBookPath;
  std::string EcoFilePath;
  std::string LearnFilePath;

  int EcoState = ECO_NOT_INDEXED;
  // In file order. Room for 2048 records is made at once; a longer file makes it grow.
  std::vector<EcoEntry> EcoIndex;

  // Back to the start-up values: no data files (open ones are closed), ECO not
  // indexed yet, empty index.
  void Reset();
};

extern BookState Books;
