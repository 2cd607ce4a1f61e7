// SPDX-License-Identifier: GPL-3.0-or-later
// How the game stands: goes on, drawn (fifty moves, threefold repetition,
// insufficient material), stalemate or mate; its PGN result line; the game
// record's room.
#pragma once

// The state of a position by GameResult: the game goes on, is drawn (a draw
// stops only machine-versus-machine play), or no move is left.
enum class GameState { GoesOn, Drawn, Stalemate, Mate };

// Stalemate or mate: no move can follow.
constexpr bool NoMoveLeft(GameState state) { return state == GameState::Stalemate || state == GameState::Mate; }

// The state of the current position: fifty moves, threefold repetition and
// insufficient material draw; no legal move is stalemate or mate. A draw ends
// machine-versus-machine play (engineSide BOTH_SIDES becomes NO_SIDE).
GameState GameResult();

// The PGN result line of a finished game, for GameResult's value (nothing for
// 0), as the reporters write it.
void PrintResult(GameState result);

// Whether one more game move fits the game record; prints why not when full.
bool GameRecordHasRoom();
