// SPDX-License-Identifier: GPL-3.0-or-later
// Lists, for every record of an ECO file, each position along its moves and the
// move played there: "<primary-book key>\t<coordinate move>", one line each.
// scripts/make-data builds the primary book from this list. A record whose
// token is not a legal move is reported on standard error and left there.
#include <cstdio>
#include <cstring>
#include <string>

#include "board/generate.h"
#include "board/make_move.h"
#include "board/notation.h"
#include "board/perft.h"
#include "board/position.h"
#include "book/primary_key.h"

namespace {

// Coordinate text as the primary book writes it: e2e4, e7e8q, e1g1 for castling.
std::string CoordinateText(const Move& m) {
  const Square king = KingSquare(Pos.SideToMove);
  Square from = m.from, to = m.to;
  if (m.special == SPECIAL_SHORT_CASTLING || m.special == SPECIAL_LONG_CASTLING) {
    from = king;
    to = king + (m.special == SPECIAL_SHORT_CASTLING ? 2 : -2);
  }
  std::string text = {static_cast<char>('a' + Column(from) - 1), static_cast<char>('1' + Row(from) - 2),
                      static_cast<char>('a' + Column(to) - 1), static_cast<char>('1' + Row(to) - 2)};
  if (m.newPiece != m.piece) text += "  nbrqk"[TypeIndex(m.newPiece)];
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: %s ECO-FILE\n", argv[0]);
    return 2;
  }
  FILE* eco = fopen(argv[1], "r");
  if (!eco) {
    fprintf(stderr, "cannot open %s\n", argv[1]);
    return 2;
  }
  char line[4096];
  int bad = 0;
  while (fgets(line, sizeof line, eco)) {
    if (line[0] == '[') {
      SetPosition(StartFen);
      continue;
    }
    for (char* token = strtok(line, " \t\r\n"); token; token = strtok(nullptr, " \t\r\n")) {
      Move list[MAX_MOVES];
      const int count = GenerateMoves(list, SideToMoveInCheck());
      const Move* m = ParseMove(token, list, count);
      if (!m) {
        fprintf(stderr, "not a legal move: %s\n", token);
        bad++;
        break;
      }
      char key[PRIMARY_KEY_SIZE];
      PrimaryKey(key);
      key[strlen(key) - 1] = '\0';  // without its space
      printf("%s\t%s\n", key, CoordinateText(*m).c_str());
      MakeMove(*m);
    }
  }
  fclose(eco);
  return bad ? 1 : 0;
}
