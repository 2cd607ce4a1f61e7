// SPDX-License-Identifier: GPL-3.0-or-later
// The learning file: a hash table on disk of (key, depth, score) entries of 8
// bytes that keeps the results of deep root searches from game to game.
#pragma once

// Returned when the file holds no usable entry for the position.
constexpr int LEARN_NONE = 32123;

// The stored score of the current position when it was searched at least as
// deep as RemainingDepth, else LEARN_NONE.
int LearnProbe();

// Records depth (hundredths of a ply) and score of the current position; only
// depths above four plies are kept, and a deeper entry of the position stays.
void LearnStore(int depth, int score);
