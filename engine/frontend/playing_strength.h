// SPDX-License-Identifier: GPL-3.0-or-later
// Playing at a chosen strength: a rating on the CCRL 40/4 scale picks an easy
// level and the nodes a move it searches, from a table of measured points
// (scripts/calibrate-strength plays the games and writes the table).
#pragma once
#include <cstdint>
#include <optional>
#include <span>

// One measured point: the engine at this easy level, searching at most this
// many nodes a move, plays at this rating.
struct RatedLevel {
  int easyLevel;
  uint32_t nodesPerMove;
  int rating;
};

// How a rating plays.
struct Strength {
  int easyLevel;
  uint32_t nodesPerMove;
};

// The measured points, strongest first: levels rise, nodes and ratings fall.
std::span<const RatedLevel> CalibrationTable();

// The full engine's rating (no easy level, no node limit), and the weakest
// point's: the range of ratings a client may ask for.
int FullStrengthRating();
int WeakestRating();

// How the rating plays: between two measured points the level is
// interpolated linearly and the nodes geometrically, both rounded to the
// nearest. A rating above the strongest point (up to the full engine's) plays
// as that point. Nothing for a rating outside [WeakestRating,
// FullStrengthRating].
std::optional<Strength> StrengthForRating(int rating);
// The same in a table of points (strongest first) and a full engine's rating.
std::optional<Strength> StrengthForRating(int rating, std::span<const RatedLevel> table, int fullStrength);

// Plays at the rating (already known to be in range): its easy level and
// nodes a move, on the real clock. The caller turns off what an easy level
// does without (table, pondering, learning).
void PlayAtRating(int rating);

// Back to an easy level (0: full strength) and nodes a move (0: no limit)
// given as such: without nodes an easy level's clock counts nodes.
void PlayAtEasyLevel(int easyLevel, uint32_t nodesPerMove);
