// SPDX-License-Identifier: GPL-3.0-or-later
// The shared front end reaching into a dialogue: check-layers must refuse it.
#include "frontend/console/console_commands.h"
