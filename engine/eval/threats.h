// SPDX-License-Identifier: GPL-3.0-or-later
// The piece scan and the threat terms read from its attack map. White's terms
// go to the white-view score with +, black's with -.
#pragma once
#include "board/attack_map.h"

// Both piece lists: the Know counters (pawn facts from the pawn cache),
// AttackMap, bishop and rook mobility and the pin list.
void ScanPieces(int& score);

void ScorePins(int& score);
void ScoreHangingPieces(int& score);
void ScoreKingZones();
void MarkOppositeWings();
void SetCastlingPaths();
