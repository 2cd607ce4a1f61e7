// SPDX-License-Identifier: GPL-3.0-or-later
// A board file that reaches up into the search: check-layers must refuse it.
#include "search/search.h"
