// SPDX-License-Identifier: GPL-3.0-or-later
#include "uci_position.h"

#include <cctype>
#include <string>
#include <string_view>

#include "board/generate.h"
#include "board/make_move.h"
#include "board/notation.h"
#include "board/perft.h"
#include "board/position.h"
#include "core/settings.h"
#include "frontend/command_words.h"
#include "frontend/protocol.h"
#include "search/root_search.h"
#include "uci_state.h"

namespace {

constexpr const char* StartPositionFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
constexpr size_t QuotedLength = 80;  // characters of a refused text the message repeats

// The position before the command: it comes back when the command is refused.

void Refuse(const std::string& why) {
  Report().Notice(("position: " + why + "; the position stays as it was").c_str());
}

std::string Quoted(std::string_view text) {
  std::string quoted(1, '"');
  quoted.append(text.substr(0, QuotedLength));
  if (text.size() > QuotedLength) quoted.append("...");
  quoted.push_back('"');
  return quoted;
}

// Plays the moves from at on; the reason when one is refused.
std::string PlayMoves(const char* at) {
  std::string_view word;
  Move list[MAX_MOVES];
  while (NextWord(at, word)) {
    if (Pos.GamePly >= MAX_GAME_PLY)
      return "the game is longer than " + std::to_string(MAX_GAME_PLY) + " plies the game record holds";
    const int count = GenerateMoves(list, SideToMoveInCheck());
    const Move* m = LegalCoordinateMove(word, list, count);
    if (!m) return "the move " + Quoted(word) + " is not legal where it stands (ply " + std::to_string(Pos.GamePly + 1) + ")";
    MakeMove(*m);
  }
  return {};
}

// Sets up the FEN record or the start position and plays the moves; the reason when refused.
std::string SetUp(const char* words) {
  const char* at = words;
  std::string_view word;
  std::string fen;
  if (!NextWord(at, word)) return "\"startpos\" or \"fen\" is missing";
  if (word == "startpos") {
    fen = StartPositionFen;
    const char* next = at;
    if (NextWord(next, word) && word != "moves") return "unexpected " + Quoted(word) + " after startpos";
  } else if (word == "fen") {
    for (const char* next = at; NextWord(next, word) && word != "moves"; at = next) {
      if (!fen.empty()) fen += ' ';
      fen += word;
    }
    if (fen.empty()) return "the FEN record is missing";
  } else {
    return "\"startpos\" or \"fen\" expected, not " + Quoted(word);
  }
  if (const char* why = SetFullPosition(fen.c_str())) return "the FEN " + Quoted(fen) + " is refused (" + why + ")";
  if (NextWord(at, word)) return PlayMoves(at);  // the word is "moves"
  return {};
}

}  // namespace

const Move* LegalCoordinateMove(std::string_view word, const Move* list, int count) {
  if (word.size() != 4 && word.size() != 5) return nullptr;
  char text[6];
  for (size_t i = 0; i < word.size(); i++) text[i] = static_cast<char>(tolower(static_cast<unsigned char>(word[i])));
  text[word.size()] = '\0';
  const int index = FindCoordinateMove(text, list, count);
  if (index < 0) return nullptr;
  char written[MOVE_TEXT_SIZE];
  FormatCoordinateMove(list[index], written);
  return std::string_view(written) == text ? &list[index] : nullptr;
}

Outcome SetUciPosition(const char* words) {
  Uci.Saved = Pos;
  const int drawScore = Pos.DrawScore;  // the game's, as "ucinewgame" set it
  const std::string why = SetUp(words);
  if (!why.empty()) {
    Pos = Uci.Saved;
    Refuse(why);
  }
  Pos.DrawScore = drawScore;
  Settings.engineSide = NO_SIDE;  // a UCI engine moves only at "go"
  SearchAllRootMoves();
  return Outcome::Done;
}
