// SPDX-License-Identifier: GPL-3.0-or-later
// The "level" command: a fixed time per move or a clock with increment.
#pragma once

// The "level" command on the text after "level ".
void SetLevel(const char* text);
