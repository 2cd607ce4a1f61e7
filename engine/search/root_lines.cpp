// SPDX-License-Identifier: GPL-3.0-or-later
#include "root_lines.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "board/generate.h"
#include "board/make_move.h"
#include "board/perft.h"
#include "board/position.h"
#include "search.h"
#include "transposition.h"

namespace {

// What playing a few moves changes of the position, copied before and put
// back after: everything but the game record, and the record's entries from
// the current one on. Taking the moves back would not do: a capture taken
// back puts the piece after its king in the piece list, and the order of the
// list is the order of the moves the search generates next.
class KeptPosition {
 public:
  KeptPosition() : ply_(Pos.GamePly) {
    memcpy(head_, &Pos, HeadSize);
    memcpy(entries_, Pos.GameRecord + ply_, sizeof entries_);
  }
  ~KeptPosition() {
    memcpy(static_cast<void*>(&Pos), head_, HeadSize);  // Position is trivially copyable
    memcpy(Pos.GameRecord + ply_, entries_, sizeof entries_);
  }
  KeptPosition(const KeptPosition&) = delete;
  KeptPosition& operator=(const KeptPosition&) = delete;

 private:
  static constexpr size_t HeadSize = offsetof(Position, GameRecord);
  alignas(Position) unsigned char head_[HeadSize];
  HistoryEntry entries_[PV_LENGTH + 1];  // the current entry and one for each move played
  int ply_;
};
static_assert(std::is_trivially_copyable_v<Position>, "the position is copied as bytes");
static_assert(sizeof(Position) - offsetof(Position, GameRecord) - sizeof(Position::GameRecord) < alignof(Position),
              "the game record is the position's last member");

// The generator's record of m where it stands, or null when m is not legal here.
const Move* FindLegal(const Move& m, Move* list) {
  const int count = GenerateMoves(list, SideToMoveInCheck());
  for (int i = 0; i < count; i++)
    if (SameMoveRecord(list[i], m)) return &list[i];
  return nullptr;
}

}  // namespace

int LegalPrefix(const Move* row, Move* legal, int room) {
  const KeptPosition kept;
  Move list[MAX_MOVES];
  int n = 0;
  for (; n < std::min(room, PV_LENGTH) && row[n].from != 0; n++) {
    const Move* m = FindLegal(row[n], list);
    if (!m) break;
    legal[n] = *m;
    MakeMove(legal[n]);
  }
  return n;
}

void BeginLines(int count) {
  Searcher.LineCount = std::clamp(count, 1, MAX_LINES);
  for (RootLine& line : Searcher.Lines) line.depth = 0;
}

void RecordLine(RootLine& record, const Move& rootMove, const Move* continuation, int score) {
  record.score = score;
  record.depth = Searcher.IterationNumber;
  record.length = 0;
  if (rootMove.from == 0) return;
  record.moves[0] = rootMove;
  const int room = PV_LENGTH - 2;  // row 0 holds the line and its terminator
  if (Pos.SearchPly == 1) {        // the root move's own search runs
    record.length = 1 + LegalPrefix(continuation, record.moves + 1, room);
    return;
  }
  const KeptPosition kept;
  MakeMove(rootMove);
  record.length = 1 + LegalPrefix(continuation, record.moves + 1, room);
}

void ExtendFromTable(RootLine& line, int plies) {
  plies = std::min(plies, PV_LENGTH - 2);
  if (line.length == 0 || line.length >= plies) return;
  const KeptPosition kept;
  uint32_t seen[PV_LENGTH + 1];
  seen[0] = Current().HashKey;
  for (int i = 0; i < line.length; i++) {
    MakeMove(line.moves[i]);
    seen[i + 1] = Current().HashKey;
  }
  Move list[MAX_MOVES];
  while (line.length < plies) {
    const TableEntry* entry = ProbeTable();
    if (!entry || entry->move == 0) return;
    const int count = GenerateMoves(list, SideToMoveInCheck());
    const Move* next = std::find_if(list, list + count, [entry](const Move& m) { return MoveCode(m) == entry->move; });
    if (next == list + count) return;
    MakeMove(*next);
    if (std::find(seen, seen + line.length + 1, Current().HashKey) != seen + line.length + 1) return;  // it comes back
    line.moves[line.length++] = *next;
    seen[line.length] = Current().HashKey;
  }
}

void CompleteMatingLine(RootLine& line) {
  if (abs(line.score) > MATE_BOUND)
    ExtendFromTable(line, INFINITE_SCORE - abs(line.score));  // the mating move included
}

int LinesScored() {
  int k = 0;
  while (k < Searcher.LineCount && Searcher.Lines[k].depth == Searcher.IterationNumber) k++;
  return k;
}

bool SortLines() {
  RootLine* const lines = Searcher.Lines;
  const int count = Searcher.LineCount;
  const Move best = lines[0].moves[0];
  std::stable_sort(lines, lines + count, [](const RootLine& a, const RootLine& b) { return a.score > b.score; });
  for (int k = 0; k < count; k++) Searcher.RootMoves[k] = lines[k].moves[0];
  if (SameMoveRecord(lines[0].moves[0], best)) return false;
  Move* const row = Searcher.PVTable[0];
  std::copy(lines[0].moves, lines[0].moves + lines[0].length, row);
  row[0].score = static_cast<int16_t>(lines[0].score);
  row[lines[0].length].from = 0;
  return true;
}
