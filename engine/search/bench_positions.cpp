// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench_positions.h"

// Holds the bench positions as piece placement plus side to move, which follows a space or a
// slash; in the first entry, five slashes in a row span four empty ranks. Changing an entry can
// shift the signature's node count, and a missing one would leave a null pointer.
const char* const BenchPositions[BENCH_POSITION_COUNT] = {
    "rnbqkbnr/pppppppp/////PPPPPPPP/RNBQKBNR/w",
    "2kr3r/pp3Npp/2pbbn2/6B1/2BPp3/6Pq/PPP1Q2P/2KR3R b",
    "r1bq1r1k/2pn2bp/1p1p1np1/pN1Pp3/1PP1Pp2/P2B1P2/1BQN2PP/1R3RK1 b",
    "r4rk1/2p1p1b1/p1n3pp/1p1qP3/P1pP4/B1P2PPN/4Q1K1/R6R b",
    "8/1p3rpp/p2nk3/P3p3/2R5/2N2PP1/1P2K2P/8 w",
    "rnbr2k1/ppq1ppbp/6p1/2p5/3P4/2PBPN2/P4PPP/1RBQ1RK1 w",
    "3r1rk1/1q2b1pp/pn3p2/1pp5/4PB2/5N2/PP1RQPPP/3R2K1 w",
    "8/2p5/5pK1/5R2/4k2P/p4P2/1r6/8 b",
    "3r1rk1/p3qp1p/2bb2p1/2pp4/8/1P2P3/PBQN1PPP/2R2RK1 b",
    "k7/ppp5/8/8/8/8/P1P5/K7/w",
};
