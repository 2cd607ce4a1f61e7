// SPDX-License-Identifier: GPL-3.0-or-later
// The same by a path from the shared folder: check-layers must refuse it too.
#include "uci/uci_commands.h"
