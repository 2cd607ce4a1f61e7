// SPDX-License-Identifier: GPL-3.0-or-later
// The game control loop: commands, the engine's turn, announcements, game ends,
// resigning and pondering.
#pragma once

// Runs until the interpreter says to leave ("quit", "exit", end of input).
void GameLoop();
