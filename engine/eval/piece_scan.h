// SPDX-License-Identifier: GPL-3.0-or-later
// The piece scan: one pass over both sides' piece sets that fills the attack
// map the threat terms (threats.h) and the side passes read. White's terms go
// to the white-view score with +, black's with -.
#pragma once

// Both piece lists: the Know counters (pawn facts from the pawn cache),
// AttackMap, bishop and rook mobility and the pin list.
void ScanPieces(int& score);
