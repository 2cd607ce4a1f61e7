// SPDX-License-Identifier: GPL-3.0-or-later
#include "paired.h"

int Paired() { return 0; }
