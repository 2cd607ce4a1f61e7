// SPDX-License-Identifier: GPL-3.0-or-later
// "velmora bench": ten positions searched for 30 seconds of processor time each.
#pragma once

// Runs the benchmark and prints the nodes per second.
void RunBenchmark();
