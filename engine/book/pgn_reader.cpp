// SPDX-License-Identifier: GPL-3.0-or-later
// Stage 1's reading of PGN games: the result tag gives the value of each side's
// moves; the moves are replayed from the start position and recorded as cells.
#include "pgn_reader.h"

#include <cstdio>

#include "board/generate.h"
#include "board/make_move.h"
#include "board/notation.h"
#include "board/perft.h"
#include "board/position.h"
#include "builder_progress.h"
#include "builder_state.h"
#include "platform/platform.h"
#include "raw_book.h"

namespace {

constexpr int TOKEN_LENGTH = 127;  // longer tokens are cut

bool Refill() {
  ReportProgressIfDue();
  if (Builder.Input.ended) return false;
  const long got = ReadStandardInput(reinterpret_cast<char*>(Builder.Input.data), INPUT_BUFFER_SIZE);
  if (got <= 0) {
    Builder.Input.ended = true;  // end of input, or a read error: no more games
    return false;
  }
  Builder.Input.position = 0;
  Builder.Input.end = static_cast<int>(got);
  return true;
}

// The next character; carriage returns are dropped, so CRLF text reads as LF text.
int NextChar() {
  for (;;) {
    if (Builder.Input.position == Builder.Input.end && !Refill()) return EOF;
    const int c = Builder.Input.data[Builder.Input.position++];
    if (c != '\r') return c;
  }
}

bool IsBlank(int c) { return c == ' ' || c == '\n' || c == '\t'; }
bool IsDigit(int c) { return c >= '0' && c <= '9'; }

// --- The result tag ---

// Reads up to the tag name "Result"; false at the end of input.
bool FindResultTag() {
  static constexpr char Rest[] = "esult";
  int c = NextChar();
  for (;;) {
    while (c != 'R') {
      if (c == EOF) return false;
      c = NextChar();
    }
    int i = 0;
    while (i < 5 && (c = NextChar()) == Rest[i]) i++;
    if (i == 5) return true;
    // c, the character that differed, may itself begin "Result".
  }
}

void ReadResult() {
  int c;
  while ((c = NextChar()) == ' ') {
  }
  // c, normally the opening quote, is dropped.
  char result[4] = {};
  for (int i = 0; i < 3; i++) {
    c = NextChar();
    result[i] = c == EOF ? '\0' : static_cast<char>(c);
  }
  const BuilderSettings& s = Builder.settings;
  long& white = Builder.moveValue[WHITE];
  long& black = Builder.moveValue[BLACK];
  if (result[0] == '1' && result[1] == '-' && result[2] == '0') {
    white = s.winValue;
    black = s.lossValue;
  } else if (result[0] == '0' && result[1] == '-' && result[2] == '1') {
    white = s.lossValue;
    black = s.winValue;
  } else if (result[0] == '1' && result[1] == '/' && result[2] == '2') {
    white = black = s.drawValue;
  } else {
    white = black = s.unknownValue;
  }
}

// Reads to the empty line after the tags and drops one more character; false
// at the end of input.
bool SkipTagSection() {
  int previous = 0, c;
  while ((c = NextChar()) != EOF) {
    if (c == '\n' && previous == '\n') {
      NextChar();
      return true;
    }
    previous = c;
  }
  return false;
}

// --- The moves ---

// Skips a comment after its '{', at most MaxComment characters; returns the last one read.
int SkipComment() {
  int c = '{';
  for (long i = 0; i < Builder.settings.maxComment; i++)
    if ((c = NextChar()) == '}' || c == EOF) break;
  return c;
}

// Reads up to and including the '.' after a move number; returns '.', or '[' when
// the next game's tags begin, or EOF.
int SkipToMoveNumberEnd() {
  int c;
  while ((c = NextChar()) != EOF && c != '.' && c != '[')
    if (c == '{' && SkipComment() == EOF) return EOF;
  return c;
}

// Skips blanks, '.', digits and comments from c on; returns the first other character.
int SkipToBlackMove(int c) {
  for (;;) {
    if (c == '{' && SkipComment() == EOF) return EOF;
    if (c != '{' && !IsBlank(c) && c != '.' && !IsDigit(c)) return c;
    c = NextChar();
  }
}

// Reads a token starting with c up to a blank or the end of input, cut to 127
// characters; returns the character after it.
int ReadToken(int c, char* token) {
  int length = 0;
  for (; c != EOF && !IsBlank(c); c = NextChar())
    if (length < TOKEN_LENGTH) token[length++] = static_cast<char>(c);
  token[length] = '\0';
  return c;
}

// Plays the move a token names and records it for the side to move; false ends the game.
bool PlayBookMove(const char* token) {
  if (Pos.GamePly >= MAX_GAME_PLY) return false;  // the game record is full
  Move list[MAX_MOVES];
  const int count = GenerateMoves(list, SideToMoveInCheck());
  const Move* m = ParseMove(token, list, count);
  if (!m) return false;
  const long value = Builder.moveValue[Pos.SideToMove];
  if (value != 0) {
    Builder.buffer[Builder.cells++] = BookCell{Current().HashKey, static_cast<uint32_t>(value), MoveCode(*m)};
    Builder.positions++;
    if (Builder.cells == Builder.settings.bufferCells && !FlushBuffer()) {
      Builder.FlushFailed = true;
      return false;
    }
  }
  MakeMove(*m);
  return true;
}

}  // namespace

void StartGameInput() {
  Builder.Input.position = Builder.Input.end = 0;
  Builder.Input.ended = false;
  Builder.FlushFailed = false;
}

int FindGameResult() {
  Builder.moveValue[WHITE] = Builder.moveValue[BLACK] = 0;
  while (FindResultTag()) {
    ReadResult();
    if (SkipTagSection()) return 1;
  }
  return 0;
}

void ParseGame() {
  SetPosition(StartFen);
  char token[TOKEN_LENGTH + 1];
  int c = '*';
  // A game may give MaxPly + 1 plies: the limit is checked before white's moves.
  while (c != '[' && c != EOF && Pos.GamePly < Builder.settings.maxPly) {
    if (SkipToMoveNumberEnd() != '.') return;
    while (IsBlank(c = NextChar())) {
    }
    c = ReadToken(c, token);
    if (!PlayBookMove(token)) return;
    c = SkipToBlackMove(c);
    if (c == '[' || c == EOF) return;
    c = ReadToken(c, token);
    if (!PlayBookMove(token)) return;
  }
}
