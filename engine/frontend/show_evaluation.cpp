// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdio>

#include "board/position.h"
#include "console_views.h"
#include "eval/evaluate.h"

void ShowEvaluation() {
  // The side to move's material less the other side's, so equal material prints 0 and a negative
  // number means the mover is behind.
  printf("\n (stm) material = %i\n", Current().MaterialToMove - Current().MaterialOther);
  printf(" TOTAL EVALUATION = %i\n", EvaluatePosition());
  printf("Wknow.hung=%i; Wknow.khung=%i\n", Eval.Wknow.hung, Eval.Wknow.khung);
  printf("Bknow.hung=%i; Bknow.khung=%i\n\n", Eval.Bknow.hung, Eval.Bknow.khung);
}
