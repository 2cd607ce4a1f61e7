// SPDX-License-Identifier: GPL-3.0-or-later
// The game control loop: commands, the engine's turn, announcements, game ends,
// resigning and pondering.
#pragma once

// Game states of GameResult.
enum : int { GAME_GOES_ON = 0, GAME_DRAWN = 1, GAME_STALEMATE = 2, GAME_MATE = 3 };

// Runs until the interpreter says to leave ("quit", "exit", end of input).
void GameLoop();

// The state of the current position: fifty moves, threefold repetition and
// insufficient material draw; no legal move is stalemate or mate. A draw ends
// machine-versus-machine play (engineSide 3 becomes 0).
int GameResult();

// The PGN result line of a finished game, for GameResult's value (nothing for
// 0), as the reporters write it.
void PrintResult(int result);

// Whether one more game move fits the game record; prints why not when full.
bool GameRecordHasRoom();
