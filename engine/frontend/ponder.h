// SPDX-License-Identifier: GPL-3.0-or-later
// Pondering: thinking on the opponent's time about the reply it is expected to play.
#pragma once

// After an engine move: the opponent's expected reply is played and the engine
// thinks on it (ponder set-up).
void SetUpPonderSearch();
