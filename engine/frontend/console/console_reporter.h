// SPDX-License-Identifier: GPL-3.0-or-later
// The reporter of the console and of xboard protocol 1.
#pragma once
#include "frontend/reporter.h"

Reporter& ConsoleReporter();
