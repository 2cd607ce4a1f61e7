// SPDX-License-Identifier: GPL-3.0-or-later
// The one file that installs the protocol in force: it may include every dialogue.
#include "frontend/console/console_commands.h"
#include "frontend/uci/uci_commands.h"
