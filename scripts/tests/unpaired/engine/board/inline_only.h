// SPDX-License-Identifier: GPL-3.0-or-later
// A header that says why it has no source: not listed.
// header-only: one inline function.
#pragma once
inline int Inline() { return 0; }
