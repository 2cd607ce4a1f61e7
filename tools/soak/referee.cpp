// SPDX-License-Identifier: GPL-3.0-or-later
#include "referee.h"

#include <cstring>

#include "board/generate.h"
#include "board/make_move.h"
#include "board/perft.h"
#include "board/position.h"
#include "frontend/game_result.h"
#include "board/notation.h"

namespace {

// A coordinate move as the engine writes it: four square characters and an
// optional promotion letter, or a castling.
bool IsCoordinateText(const std::string& text) {
  // Castling names no squares, so it is accepted before the length and square checks.
  if (text == "o-o" || text == "o-o-o") return true;
  if (text.size() != 4 && text.size() != 5) return false;
  for (int i = 0; i < 4; i += 2)
    if (text[i] < 'a' || text[i] > 'h' || text[i + 1] < '1' || text[i + 1] > '8') return false;
  return text.size() == 4 || strchr("nbrq", text[4]) != nullptr;
}

}  // namespace

void Referee::NewGame() {
  // The board is the engine's global position, so two referees cannot hold different games at
  // once.
  SetPosition(StartFen);
  played_.clear();
  coordinates_.clear();
}

bool Referee::Play(const std::string& coordinate, std::string& longNotation) {
  // The shape is checked first, so malformed engine output never reaches the move lookup.
  if (!IsCoordinateText(coordinate)) return false;
  Move list[MAX_MOVES];
  const int count = GenerateMoves(list, SideToMoveInCheck());
  const int index = FindCoordinateMove(coordinate.c_str(), list, count);
  if (index < 0) return false;
  char text[MOVE_TEXT_SIZE];
  PrintMove(list[index], text);
  longNotation = text;
  // Cuts trailing spaces. For text of spaces alone the search gives npos, and adding 1 wraps to 0,
  // which clears the string.
  longNotation.erase(longNotation.find_last_not_of(' ') + 1);
  // The move is stored as formatted from the list, not as the caller spelled it, so "o-o" is kept
  // in the form Moves() promises.
  FormatCoordinateMove(list[index], text);
  coordinates_.emplace_back(text);
  MakeMove(list[index]);
  played_.push_back(list[index]);
  return true;
}

void Referee::TakeBack(int plies) {
  // Undoes the newest move first and keeps both lists the same length; asking for more plies than
  // were played stops at the start.
  for (; plies > 0 && !played_.empty(); plies--) {
    ::TakeBack(played_.back());
    played_.pop_back();
    coordinates_.pop_back();
  }
}

int Referee::SideToMove() const { return Pos.SideToMove; }

GameState Referee::State() const { return GameResult(); }

std::string Referee::ResultLine() const {
  switch (State()) {
    case GameState::Drawn: return "1/2-1/2 {Drawn game}";
    case GameState::Stalemate: return "1/2-1/2 {Stalemate}";
    // The side to move is the one mated, so White to move means Black has won.
    case GameState::Mate: return SideToMove() == WHITE ? "0-1 {Black mates}" : "1-0 {White mates}";
    default: return "";
  }
}

// rfind from position 0 can match only at the start, which makes it a prefix test.
bool IsResultLine(const std::string& line) {
  for (const char* head : {"1-0 {", "0-1 {", "1/2-1/2 {"})
    if (line.rfind(head, 0) == 0) return true;
  return false;
}

std::string ResignationLine(int colour) { return colour == WHITE ? "0-1 {White resigns}" : "1-0 {Black resigns}"; }
