// SPDX-License-Identifier: GPL-3.0-or-later
// Time limits that more than one protocol's time controls come to: a fixed
// time a move that a client flags the moment it is over, and the time a move
// of weakened play.
#pragma once

// The search's share of a fixed time a move (centiseconds): a twentieth, at
// least 0.2 s and never more than half, is kept back for what follows the
// search (the move's way to the client). A negative time counts as none.
int FixedMoveTime(long long centiseconds);

// Weakened play (an easy level) thinks an average time a move: the control's
// seconds over its moves (80 for a whole game), plus the increment, scaled by
// the level. The search counts it in nodes (see ReadClock).
int EasyLevelMoveTime(int moves, long long seconds, long long incrementCentiseconds, int easyLevel);
