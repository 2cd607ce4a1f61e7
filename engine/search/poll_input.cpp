// SPDX-License-Identifier: GPL-3.0-or-later
#include "poll_input.h"

void NoInput() {}
