// SPDX-License-Identifier: GPL-3.0-or-later
// Steps of EvaluatePosition that tests drive one by one.
#pragma once

// Step 2: clears the scratch state and puts both kings in place.
void ResetScratch();

// Step 7, middlegame: the development difference for mg.
int DevelopmentDifference();

// Step 11: the material balance terms, added to mg and eg.
void MaterialBalance(int& mg, int& eg);

// Step 12: the middlegame and endgame sums blended by TotalMaterial.
int PhaseBlend(int mg, int eg);

// Step 13: the opposite-coloured bishops correction of the white-view score.
int OppositeBishops(int score);
