// SPDX-License-Identifier: GPL-3.0-or-later
// A dialogue may include the shared front end.
#pragma once
#include "frontend/game_loop.h"
