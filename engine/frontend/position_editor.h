// SPDX-License-Identifier: GPL-3.0-or-later
// The console's interactive position editor ("edit").
#pragma once

// Edits the board until "." leaves it; on return InputLine is empty, or holds
// "quit\n" when input ended inside the editor (the position is then unchanged).
void EditPosition();
