// SPDX-License-Identifier: GPL-3.0-or-later
// A dialogue reaching into another: check-layers must refuse it.
#include "console_commands.h"
#include "frontend/uci/uci_commands.h"
