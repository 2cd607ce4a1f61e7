// SPDX-License-Identifier: GPL-3.0-or-later
// The threat terms read from the piece scan's attack map (piece_scan.h).
// White's terms go to the white-view score with +, black's with -.
#pragma once
#include "board/attack_map.h"

void ScorePins(int& score);
void ScoreHangingPieces(int& score);
void ScoreKingZones();
void MarkOppositeWings();
void SetCastlingPaths();
