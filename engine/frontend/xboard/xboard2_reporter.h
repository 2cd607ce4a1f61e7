// SPDX-License-Identifier: GPL-3.0-or-later
// The reporter of xboard protocol 2.
#pragma once
#include "frontend/reporter.h"

Reporter& Xboard2Reporter();
