// SPDX-License-Identifier: GPL-3.0-or-later
#include "eco_index.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>

#include "board/generate.h"
#include "board/hash_key.h"
#include "board/make_move.h"
#include "board/notation.h"
#include "board/perft.h"
#include "board/position.h"
#include "book_state.h"
#include "core/settings.h"

namespace {

constexpr char StartBackRank[] = "RNBQKBNR";

uint32_t StartPositionKey() {
  static const uint32_t key = [] {
    constexpr PieceCode Types[] = {ROOK, KNIGHT, BISHOP, QUEEN, KING, BISHOP, KNIGHT, ROOK};
    static_assert(sizeof Types == sizeof StartBackRank - 1);
    uint32_t k = 0;
    for (int column = 1; column <= 8; column++) {
      k ^= PieceKey(Types[column - 1] | WHITE, MakeSquare(column, 2)) ^ PieceKey(PAWN | WHITE, MakeSquare(column, 3));
      k ^= PieceKey(Types[column - 1] | BLACK, MakeSquare(column, 9)) ^ PieceKey(PAWN | BLACK, MakeSquare(column, 8));
    }
    return k;
  }();
  return key;
}

bool IsBlank(int c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

// Reads up to and including the character; false at the end of the file.
bool SkipTo(int wanted) {
  int c;
  while ((c = getc(Books.EcoFile)) != EOF)
    if (c == wanted) return true;
  return false;
}

// The next token of a record's moves (cut to 31 characters), or false when the
// moves end: a '[' (put back for the next record) or the end of the file.
bool ReadToken(char* token) {
  int c;
  while (IsBlank(c = getc(Books.EcoFile))) {
  }
  int length = 0;
  for (; c != EOF && c != '[' && !IsBlank(c); c = getc(Books.EcoFile))
    if (length < ECO_TOKEN_LENGTH) token[length++] = static_cast<char>(c);
  if (c == '[') ungetc(c, Books.EcoFile);
  token[length] = '\0';
  return length > 0;
}

// Plays the record's moves from the start position while they are legal.
void PlayRecordMoves() {
  SetPosition(StartFen);
  char token[ECO_TOKEN_LENGTH + 1];
  Move list[MAX_MOVES];
  while (Pos.GamePly < MAX_GAME_PLY && ReadToken(token)) {
    const int count = GenerateMoves(list, SideToMoveInCheck());
    const Move* m = ParseMove(token, list, count);
    if (!m) return;
    MakeMove(*m);
  }
}

void IndexRecords() {
  printf("telluser creating ECO index, please wait\n");
  fseek(Books.EcoFile, 0, SEEK_SET);
  while (SkipTo('[')) {
    const long offset = ftell(Books.EcoFile) - 1;
    if (offset > INT32_MAX) break;  // offsets are kept in 32 bits
    SkipTo(']');
    PlayRecordMoves();
    Books.EcoIndex.push_back(EcoEntry{Current().HashKey, static_cast<int32_t>(offset)});
  }
  printf(" parsed %i ECO records\n", static_cast<int>(Books.EcoIndex.size()));
  Books.EcoState = ECO_INDEXED;
  SetPosition(StartFen);
}

const EcoEntry* FindEntry(uint32_t key) {
  for (const EcoEntry& entry : Books.EcoIndex)
    if (entry.HashKey == key) return &entry;
  return nullptr;
}

// The latest position of the game, back to the one after its first move, that
// has a record; the moves taken back are played again.
const EcoEntry* LatestEntry() {
  const int gamePly = Pos.GamePly;
  const EcoEntry* found = FindEntry(Current().HashKey);
  while (!found && Pos.GamePly > 1) {
    const Move m = Pos.GameRecord[Pos.GamePly - 1].move;
    TakeBack(m);
    found = FindEntry(Current().HashKey);
  }
  while (Pos.GamePly < gamePly) {
    const Move m = Pos.GameRecord[Pos.GamePly].move;
    MakeMove(m);
  }
  return found;
}

// The record's header line: '[' becomes a space, and it ends at its last ']'.
void PrintHeader(const EcoEntry& entry) {
  char line[ECO_LINE_LENGTH + 1] = "";
  if (fseek(Books.EcoFile, entry.offset, SEEK_SET) != 0 || !fgets(line, sizeof line, Books.EcoFile)) return;
  if (char* open = strchr(line, '[')) *open = ' ';
  if (char* close = strrchr(line, ']')) *close = '\0';
  line[strcspn(line, "\r\n")] = '\0';
  printf("%s\n", line);
}

}  // namespace

void BuildEcoIndexAtStart() {
  if (Books.EcoState != ECO_NOT_INDEXED || !Books.EcoFile || Pos.GamePly != 0 || Current().HashKey != StartPositionKey()) return;
  try {
    Books.EcoIndex.reserve(ECO_INDEX_ROOM);
    IndexRecords();
  } catch (const std::bad_alloc&) {
    printf(" telluser cannot alloc memory for ECO\n");
    Books.EcoIndex.clear();
    Books.EcoState = ECO_UNAVAILABLE;
    SetPosition(StartFen);
  }
}

void PrintEcoName() {
  if (Books.EcoState != ECO_INDEXED || !Books.EcoFile || Pos.GamePly == 0) return;
  if (const EcoEntry* entry = LatestEntry())
    PrintHeader(*entry);
  else
    printf(" no eco found\n");
}
