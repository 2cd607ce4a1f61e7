// SPDX-License-Identifier: GPL-3.0-or-later
// Another dialogue by a climbing path: check-layers must refuse it.
#include "../console/console_commands.h"
