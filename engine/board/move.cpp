// SPDX-License-Identifier: GPL-3.0-or-later
#include "move.h"

uint16_t MoveCode(const Move& m) {
  int low = m.special;
  if (low == 0) {
    low = m.to;
    if (m.newPiece != m.piece) {
      // Under-promotions shift the destination; black's the other way.
      static constexpr int Shift[8] = {0, 0, 40, 30, 20, 10, 0, 0};
      int shift = Shift[TypeIndex(m.newPiece) & 7];
      low += ColourOf(m.newPiece) == WHITE ? -shift : shift;
    }
  }
  return static_cast<uint16_t>(m.from * 256 + low);
}
