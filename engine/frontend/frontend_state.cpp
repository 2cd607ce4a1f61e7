// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend_state.h"

#include "core/settings.h"
#include "input_line.h"

int TestsTried = 0;
int TestsSolved = 0;

char InputLine[INPUT_LINE_SIZE];
bool SuppressPrompt = false;

Move PonderMove;
Move PonderReplies[MAX_MOVES];
int PonderReplyCount = 0;

int ResignCount = 0;

void ResetFrontEndState() {
  ResetSettings();
  TestsTried = TestsSolved = 0;
  SuppressPrompt = false;
  PonderMove = Move{};
  PonderReplyCount = 0;
  ResignCount = 0;
  InputLine[0] = '\0';
  DiscardPendingInput();
}
