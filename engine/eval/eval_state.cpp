// SPDX-License-Identifier: GPL-3.0-or-later
#include "eval_state.h"

#include "board/position.h"

const PawnStructure* CurrentPawns = nullptr;
AttackSets Attacks[3];
Square PinList[PIN_LIST_SIZE];
int PinCount;

bool ArrivedByCapture() {
  if (Pos.GamePly == 0) return false;  // a set-up position: no move led here
  const Move& m = PreviousMove();
  return m.captured != EMPTY || IsEnPassant(m);
}
