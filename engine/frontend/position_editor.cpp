// SPDX-License-Identifier: GPL-3.0-or-later
#include "position_editor.h"

#include <cstdio>
#include <cstring>

#include "board/position.h"
#include "board/show_board.h"
#include "fen_text.h"
#include "frontend_state.h"
#include "input_line.h"

namespace {

constexpr int EDITOR_READ = 6;  // characters per read; a longer line is read in pieces

const char* const MenuLines[] = {
    "       <piece><location>\n",
    "       .            exit\n",
    "       #           clear\n",
};

// Board, list heads and side to move: all the editor changes.
struct EditedState {
  PieceCode board[BOARD_SIZE];
  PieceLink heads[3];
  Side side;

  void Save() {
    memcpy(board, Pos.Board, sizeof board);
    memcpy(heads, Pos.PieceLinks, sizeof heads);
    side = Pos.SideToMove;
  }
  void Restore() const {
    memcpy(Pos.Board, board, sizeof board);
    memcpy(Pos.PieceLinks, heads, sizeof heads);
    Pos.SideToMove = side;
  }
};

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

PieceCode PieceOfLetter(char letter) {
  switch (letter) {
    case 'P': return PAWN;
    case 'N': return KNIGHT;
    case 'B': return BISHOP;
    case 'R': return ROOK;
    case 'Q': return QUEEN;
    case 'K': return KING;
    default: return EMPTY;
  }
}

void ClearBoard() {
  for (PieceCode& square : Pos.Board)
    if (square != OFFBOARD) square = EMPTY;
}

// Puts a piece on the square named by file and rank; off the board nothing changes.
void PutPiece(PieceCode type, Side colour, char file, char rank) {
  if (file < 'A' || file > 'H' || rank < '1' || rank > '8') return;
  const Square s = MakeSquare(file - 'A' + 1, rank - '1' + 2);
  Pos.Board[s] = static_cast<PieceCode>(type | colour);
  if (type == KING) Pos.PieceLinks[colour].next = static_cast<uint8_t>(s);
}

// The edited placement becomes the position through the FEN set-up, which
// rebuilds the derived state, or refuses a placement the engine cannot play
// (no king, a king too many, the side not to move in check) with its message.
// Then the board stays as edited, so that it can be mended.
bool LeaveEditor(const EditedState& before) {
  EditedState edited;
  edited.Save();
  char placement[FEN_TEXT_SIZE];
  FormatPlacement(placement);
  before.Restore();
  if (SetPosition(placement) == 0) return true;
  edited.Restore();
  printf("The position cannot be played: mend it, then leave with '.'\n");
  return false;
}

void ShowMenu(Side colour) {
  ShowBoard();
  printf("\n");
  for (const char* line : MenuLines) fputs(line, stdout);
  printf("       c          change          put %s pieces\n", colour == WHITE ? "white" : "black");
  printf("       s    side to move\n");
  printf("edit > ");
}

}  // namespace

void EditPosition() {
  EditedState before;
  before.Save();
  Side colour = WHITE;
  char command[EDITOR_READ + 1] = "";
  for (;;) {
    switch (command[0]) {
      case '#': ClearBoard(); break;
      case 'C': colour = Opponent(colour); break;
      case 'S': Pos.SideToMove = Opponent(Pos.SideToMove); break;
      case '.':
        if (LeaveEditor(before)) {
          FrontEnd.InputLine[0] = '\0';
          return;
        }
        break;
      default:
        if (PieceCode type = PieceOfLetter(command[0])) PutPiece(type, colour, command[1], command[2]);
        break;
    }
    ShowMenu(colour);
    if (!ReadChars(command, sizeof command)) {
      before.Restore();
      strcpy(FrontEnd.InputLine, "quit\n");
      return;
    }
    for (int i = 0; i < 3 && command[i]; i++) command[i] = Upper(command[i]);
  }
}
