#include "eval_state.h"

#include "board/position.h"
#include "search/search_state.h"

PieceCode MirrorBoard[BOARD_SIZE];
PieceSquareList PieceSquares[3];
int PawnFiles[3][10];
Square PinList[PIN_LIST_SIZE];
int PinCount;

int DrawValue() { return SearchPly % 2 == 0 ? DrawScore : -DrawScore; }

bool ArrivedByCapture() {
  if (Pos.GamePly == 0) return false;  // a set-up position: no move led here
  const Move& m = Pos.GameRecord[Pos.GamePly - 1].move;
  return m.captured != EMPTY || IsEnPassant(m);
}
