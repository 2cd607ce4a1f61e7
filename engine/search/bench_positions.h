// SPDX-License-Identifier: GPL-3.0-or-later
// The ten benchmark positions, searched by "velmora bench" for its speed and by
// the search signature for its node count.
#pragma once

constexpr int BENCH_POSITION_COUNT = 10;
extern const char* const BenchPositions[BENCH_POSITION_COUNT];
