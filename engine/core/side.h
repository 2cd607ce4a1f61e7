// SPDX-License-Identifier: GPL-3.0-or-later
// The sides of the game as the colour bits of a piece code. The bits index
// arrays by side and are OR-ed: BOTH_SIDES is the engine playing both, and also
// the border's code.
// header-only: a type and its constants.
#pragma once

enum Side : int { NO_SIDE = 0, WHITE = 1, BLACK = 2, BOTH_SIDES = 3 };

// The other side: WHITE <-> BLACK (and NO_SIDE <-> BOTH_SIDES).
constexpr Side Opponent(Side side) { return static_cast<Side>(side ^ 3); }

// Whether a set of sides (the sides the engine plays, say) has this side.
constexpr bool HasSide(Side sides, Side side) { return (sides & side) != 0; }
