// SPDX-License-Identifier: GPL-3.0-or-later
#include "playing_strength.h"

#include <cmath>

#include "core/settings.h"

namespace {

// Ratings on the scale of stockfish 15.1's UCI_Elo (anchored to CCRL 40/4),
// measured at 20 s + 0.2 s a game by scripts/calibrate-strength, which
// rewrites the lines between the two markers (fit --write-table). The points
// at level 0 search without thinning, but like every rating without a table.
// calibration table begin
constexpr int MeasuredFullStrength = 2047;  // +-60, 120 games
constexpr RatedLevel MeasuredLevels[] = {
    {0, 524288, 1909},  // measured 1909 +-74, 80 games
    {0, 65536, 1876},   // measured 1876 +-76, 80 games
    {5, 16384, 1633},   // measured 1633 +-77, 80 games
    {15, 4096, 1535},   // measured 1535 +-91, 80 games
    {40, 1024, 1379},   // measured 1379 +-79, 80 games
    {100, 256, 1333},   // measured 1333 +-108, 40 games
};
// calibration table end

int Rounded(double x) { return static_cast<int>(std::lround(x)); }

}  // namespace

std::span<const RatedLevel> CalibrationTable() { return MeasuredLevels; }

int FullStrengthRating() { return MeasuredFullStrength; }

int WeakestRating() { return CalibrationTable().back().rating; }

std::optional<Strength> StrengthForRating(int rating) {
  return StrengthForRating(rating, CalibrationTable(), FullStrengthRating());
}

std::optional<Strength> StrengthForRating(int rating, std::span<const RatedLevel> table, int fullStrength) {
  if (rating > fullStrength || rating < table.back().rating) return std::nullopt;
  if (rating >= table.front().rating) return Strength{table.front().easyLevel, table.front().nodesPerMove};
  size_t i = 1;  // the first point no stronger than the rating
  while (rating < table[i].rating) i++;
  const RatedLevel& stronger = table[i - 1];
  const RatedLevel& weaker = table[i];
  // How far the rating lies from the stronger point towards the weaker one.
  const double t = static_cast<double>(stronger.rating - rating) / (stronger.rating - weaker.rating);
  const double nodes =
      stronger.nodesPerMove * std::pow(static_cast<double>(weaker.nodesPerMove) / stronger.nodesPerMove, t);
  return Strength{Rounded(stronger.easyLevel + t * (weaker.easyLevel - stronger.easyLevel)),
                  static_cast<uint32_t>(std::lround(nodes))};
}

void PlayAtRating(int rating) {
  const Strength strength = StrengthForRating(rating).value_or(Strength{0, 0});
  Settings.easyLevel = static_cast<uint8_t>(strength.easyLevel);
  Settings.nodesPerMove = strength.nodesPerMove;
  Settings.rating = rating;
}

void PlayAtEasyLevel(int easyLevel, uint32_t nodesPerMove) {
  Settings.easyLevel = static_cast<uint8_t>(easyLevel);
  Settings.nodesPerMove = nodesPerMove;
  Settings.rating = 0;
}
