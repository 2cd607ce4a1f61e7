// SPDX-License-Identifier: GPL-3.0-or-later
// Move text in every notation against a set-up position. The first line is FEN
// text (the start position when it is refused); every further line is read as a
// typed move (ParseMove), as a test-position solution (MatchesSolution) and as a
// book token (FindCoordinateMove): whatever is found must be a move of the
// legal list. Every legal move, written in the engine's long notation and in
// coordinates, must read back as itself.
#include <string>
#include <vector>

#include "board/generate.h"
#include "board/perft.h"
#include "engine_fuzzing.h"
#include "board/notation.h"

namespace {

bool SameMove(const Move& a, const Move& b) {
  return a.from == b.from && a.to == b.to && a.special == b.special && a.piece == b.piece && a.newPiece == b.newPiece;
}

// Coordinate text as the xboard move line writes it, without its trailing blank.
std::string Coordinates(const Move& m) {
  if (m.special == SPECIAL_SHORT_CASTLING) return "o-o";
  if (m.special == SPECIAL_LONG_CASTLING) return "o-o-o";
  std::string text;
  for (Square s : {m.from, m.to}) {
    text += static_cast<char>('a' + s % 10 - 1);
    text += static_cast<char>('1' + s / 10 - 2);
  }
  if (m.newPiece != m.piece) text += " pnbrqk"[m.newPiece >> 4];
  return text;
}

std::string LongNotation(const Move& m) {
  char text[MOVE_TEXT_SIZE];
  PrintMove(m, text);
  std::string s(text);
  return s.substr(0, s.find(' '));
}

void CheckRoundTrips(const Move* list, int count) {
  for (int i = 0; i < count; i++) {
    const Move& m = list[i];
    const std::string written = LongNotation(m), coordinates = Coordinates(m);
    const Move* parsed = ParseMove(written.c_str(), list, count);
    if (!parsed || !SameMove(*parsed, m)) fuzzing::Fail("long notation does not read back: " + written);
    if (!MatchesSolution(written.c_str(), m)) fuzzing::Fail("long notation is no solution of its move: " + written);
    const int index = FindCoordinateMove(coordinates.c_str(), list, count);
    if (index < 0 || !SameMove(list[index], m)) fuzzing::Fail("coordinates do not read back: " + coordinates);
    parsed = ParseMove(coordinates.c_str(), list, count);
    if (!parsed || !SameMove(*parsed, m)) fuzzing::Fail("coordinates are no typed move: " + coordinates);
  }
}

void ReadText(const std::string& text, const Move* list, int count) {
  const Move* parsed = ParseMove(text.c_str(), list, count);
  if (parsed && (parsed < list || parsed >= list + count)) fuzzing::Fail("ParseMove found no move of the list");
  const int index = FindCoordinateMove(text.c_str(), list, count);
  if (index < -1 || index >= count) fuzzing::Fail("FindCoordinateMove gave no index of the list");
  for (int i = 0; i < count; i++) MatchesSolution(text.c_str(), list[i]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::InitOnce();
  fuzzing::ResetEngine();
  const std::string input(reinterpret_cast<const char*>(data), size);
  size_t start = input.find('\n');
  SetPosition(input.substr(0, start).c_str());
  Move list[MAX_MOVES];
  const int count = GenerateMoves(list, SideToMoveInCheck());
  CheckRoundTrips(list, count);
  while (start != std::string::npos) {
    const size_t end = input.find('\n', start + 1);
    ReadText(input.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1), list, count);
    start = end;
  }
  return 0;
}
