// SPDX-License-Identifier: GPL-3.0-or-later
#include "uci_state.h"

UciState Uci;
