// SPDX-License-Identifier: GPL-3.0-or-later
// A deterministic node count of the search over the benchmark positions: any
// change meant to leave the search alone must keep it.
#pragma once
#include <cstdint>

// Searches each benchmark position to plies with book, learning and polling off,
// from a cleared table and cache; returns the total node count.
uint64_t SearchSignature(int plies);
