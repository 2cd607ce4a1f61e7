// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdio>

#include "board/notation.h"
#include "board/position.h"
#include "console_views.h"

namespace {

constexpr int PliesPerLine = 6;  // three full moves

}  // namespace

void ListHistory() {
  // p is 1 when the record starts with a Black move (a set-up with Black to move);
  // the numbers go on from the set-up's move number.
  const int p = (Pos.SideToMove + Pos.GamePly + 1) % 2;
  const int before = Pos.StartPly / 2;  // full moves before the set-up
  if (p == 1) printf("\n%2i. ... ", before + 1);
  for (int i = 0; i < Pos.GamePly; i++) {
    if ((p + i) % 2 == 0) {
      if ((p + i) % PliesPerLine == 0) printf("\n");
      printf("%2i. ", (p + i + 2) / 2 + before);
    }
    PrintMove(Pos.GameRecord[i].move);
  }
  printf("\n");
}
