// SPDX-License-Identifier: GPL-3.0-or-later
// A header with its source: not listed.
#pragma once
int Paired();
