// SPDX-License-Identifier: GPL-3.0-or-later
// The game as the soak tool keeps it, on the engine's own board code: whether
// a move an engine announces is legal, what state the game is in after it, and
// which result line that state calls for.
#pragma once
#include <string>
#include <vector>

#include "board/move.h"
#include "frontend/game_result.h"

class Referee {
 public:
  void NewGame();
  // Plays a move given in coordinate notation ("e2e4", "e7e8q", "o-o"); false,
  // with nothing played, when the text is no legal move here. longNotation
  // receives the move as the engine's long notation ("Pe2-e4").
  bool Play(const std::string& coordinate, std::string& longNotation);
  void TakeBack(int plies);

  int Plies() const { return static_cast<int>(played_.size()); }
  // The moves played, in coordinates as UCI writes them ("e1g1", "e7e8q").
  const std::vector<std::string>& Moves() const { return coordinates_; }
  int SideToMove() const;   // WHITE or BLACK
  GameState State() const;  // GameResult: goes on, drawn, stalemate, mate
  // The result line an engine prints in this state; empty while the game goes on.
  std::string ResultLine() const;

 private:
  std::vector<Move> played_;
  std::vector<std::string> coordinates_;
};

// "1-0 {...}", "0-1 {...}" or "1/2-1/2 {...}".
bool IsResultLine(const std::string& line);
// The resignation line of the colour that resigns.
std::string ResignationLine(int colour);
