// SPDX-License-Identifier: GPL-3.0-or-later
#include "notation.h"

#include <cstdio>
#include <cstring>

#include "position.h"

namespace {

// Turns move records into text and finds the record that a text names. Parsing never builds a
// move: it picks an entry from a generated list, so a text can name only what that list holds.
// Castling is dealt with before any squares are read, because its entries are known by their
// special value. ParseMove reports failure as null and FindCoordinateMove as -1; ParseMove also
// refuses ambiguous text. FindCoordinateMove reads the global position too, which must be the one
// its list was generated for.
constexpr char PieceLetters[] = " PNBRQK";
constexpr char LowerPieceLetters[] = " pnbrqk";

char FileLetter(Square s) { return static_cast<char>('a' + Column(s) - 1); }
char RankDigit(Square s) { return static_cast<char>('1' + Row(s) - 2); }
// The mask keeps the index within the table's eight bytes, the terminator included.
char PieceLetter(PieceCode code) { return PieceLetters[TypeIndex(code) & 7]; }

bool IsFile(char c) { return c >= 'a' && c <= 'h'; }
bool IsRank(char c) { return c >= '1' && c <= '8'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
// The inverse of FileLetter and RankDigit: e4 gives 5 + 10 * 5 = 55. The characters are not
// checked, so other input yields a meaningless number that must not index the board untested.
Square SquareOf(char file, char rank) { return (file - 'a' + 1) + 10 * (rank - '1' + 2); }

bool StartsWith(const char* text, const char* prefix) { return strncmp(text, prefix, strlen(prefix)) == 0; }

bool SpellsLongCastling(const char* t) {
  return StartsWith(t, "o-o-o") || StartsWith(t, "O-O-O") || StartsWith(t, "0-0-0");
}
// Also true for the long spelling, which begins with the short one, so callers have to test for
// long castling first or exclude it.
bool SpellsShortCastling(const char* t) { return StartsWith(t, "o-o") || StartsWith(t, "O-O") || StartsWith(t, "0-0"); }

bool SpellsKingMove(const char* t, Side colour, const char* white, const char* black) {
  return StartsWith(t, colour == WHITE ? white : black);
}

// EMPTY means that the character names no piece; ParseMove then takes the move as one without
// promotion, so a trailing check sign does no harm.
PieceCode PromotionPiece(char c, Side colour) {
  switch (Upper(c)) {
    case 'N': return KNIGHT | colour;
    case 'B': return BISHOP | colour;
    case 'R': return ROOK | colour;
    case 'Q': return QUEEN | colour;
    case 'K': return KING | colour;
    default: return EMPTY;
  }
}

}  // namespace

// Writes to destination, or to stdout when it is null. The longest text, such as "Pe7xd8Q" with
// its two spaces, needs ten bytes with the terminator.
void PrintMove(const Move& m, char* destination) {
  char text[MOVE_TEXT_SIZE];
  if (m.special == SPECIAL_SHORT_CASTLING) {
    strcpy(text, "O-O  ");
  } else if (m.special == SPECIAL_LONG_CASTLING) {
    strcpy(text, "O-O-O  ");
  } else if (m.special == SPECIAL_NULL) {
    strcpy(text, "null  ");
  } else {
    // A non-zero special can only be en passant here, which is why it alone is enough for the 'x'.
    char* t = text;
    *t++ = PieceLetter(m.piece);
    *t++ = FileLetter(m.from);
    *t++ = RankDigit(m.from);
    *t++ = (m.captured != EMPTY || m.special != 0) ? 'x' : '-';
    *t++ = FileLetter(m.to);
    *t++ = RankDigit(m.to);
    if (m.newPiece != m.piece) *t++ = PieceLetter(m.newPiece);
    strcpy(t, "  ");
  }
  if (destination) strcpy(destination, text);
  else fputs(text, stdout);
}

// Destination must not be null and needs up to six bytes, as for "e7e8q" and its terminator.
void FormatCoordinateMove(const Move& m, char* destination) {
  if (m.special == SPECIAL_NULL) {
    strcpy(destination, "0000");
    return;
  }
  Square from = m.from, to = m.to;
  if (IsCastling(m)) {  // castling moves carry no squares: the king's own
    from = ColourOf(m.piece) == WHITE ? E1 : E8;
    // From e1 (25) this gives g1 (27) or c1 (23).
    to = from + (m.special == SPECIAL_SHORT_CASTLING ? 2 : -2);
  }
  char* t = destination;
  *t++ = FileLetter(from);
  *t++ = RankDigit(from);
  *t++ = FileLetter(to);
  *t++ = RankDigit(to);
  if (m.newPiece != m.piece) *t++ = LowerPieceLetters[TypeIndex(m.newPiece) & 7];
  *t = '\0';
}

void PrintCoordinateMove(const Move& m) {
  if (m.special == SPECIAL_SHORT_CASTLING) {
    fputs("o-o", stdout);
  } else if (m.special == SPECIAL_LONG_CASTLING) {
    fputs("o-o-o", stdout);
  } else {
    // The space keeps the output five characters wide when nothing is promoted.
    char promotion = m.newPiece != m.piece ? LowerPieceLetters[TypeIndex(m.newPiece) & 7] : ' ';
    printf("%c%c%c%c%c", FileLetter(m.from), RankDigit(m.from), FileLetter(m.to), RankDigit(m.to), promotion);
  }
}

namespace {

const Move* FindCastling(const Move* list, int count, int special) {
  const Move* found = nullptr;
  for (int i = 0; i < count; i++)
    if (list[i].special == special) found = &list[i];
  return found;
}

// Exactly one matching entry, or null when there is none or the text is ambiguous.
template <typename Match>
const Move* UniqueMatch(const Move* list, int count, Match matches) {
  const Move* found = nullptr;
  for (int i = 0; i < count; i++) {
    if (!matches(list[i])) continue;
    if (found) return nullptr;
    found = &list[i];
  }
  return found;
}

// Pawn-capture shorthand such as "ed": two file letters and nothing more.
const Move* ParseFileToFile(const char* t, const Move* list, int count) {
  // A newline is accepted as the end, so a line read with its line break still parses.
  if (!IsFile(t[0]) || !IsFile(t[1]) || (t[2] != '\0' && t[2] != '\n')) return nullptr;
  const int fromFile = t[0] - 'a' + 1, toFile = t[1] - 'a' + 1;
  return UniqueMatch(list, count, [&](const Move& m) {
    return TypeOf(m.piece) == PAWN && Column(m.from) == fromFile && Column(m.to) == toFile;
  });
}

}  // namespace

// Tries castling, then reads the text backwards from its last rank digit: destination first, then
// whatever narrows down the origin. The list must hold moves of one side only, since the colour
// comes from its first entry.
const Move* ParseMove(const char* text, const Move* list, int count) {
  if (count <= 0) return nullptr;
  char t[31] = {};
  // Copying at most 30 characters leaves the last byte zero, so the scans below always meet a
  // terminator.
  strncpy(t, text, 30);
  const Side colour = ColourOf(list[0].piece);

  const Move* longCastling = FindCastling(list, count, SPECIAL_LONG_CASTLING);
  const Move* shortCastling = FindCastling(list, count, SPECIAL_SHORT_CASTLING);
  if (longCastling && (SpellsLongCastling(t) || SpellsKingMove(t, colour, "e1c1", "e8c8"))) return longCastling;
  // The fourth character tells "O-O-O" from "O-O": without this test, long castling that is not in
  // the list would be played as short.
  if (shortCastling && t[3] != '-' && (SpellsShortCastling(t) || SpellsKingMove(t, colour, "e1g1", "e8g8")))
    return shortCastling;

  // strchr also finds the terminator, so empty text needs its own test.
  if (!strchr("PNBRQKabcdefghpnrqk", t[0]) || t[0] == '\0') return nullptr;
  // The letter b is left alone because it is also a file: "nf3" is a knight move, but "bc3" is a
  // capture by the b-pawn.
  if (strchr("pnrqk", t[0])) t[0] = Upper(t[0]);

  // The last digit belongs to the destination: in "Ng1f3" it is the 3, and the 1 is left for the
  // origin.
  int rankAt = -1;
  for (int i = 1; t[i]; i++)
    if (IsRank(t[i])) rankAt = i;
  if (rankAt < 0) return ParseFileToFile(t, list, count);

  const int fileAt = rankAt - 1;
  if (!IsFile(t[fileAt])) return nullptr;
  const Square to = SquareOf(t[fileAt], t[rankAt]);

  PieceCode piece = EMPTY;
  int fromFile = 0, fromRank = 0;  // 0: not required
  int fromAt = -1;
  for (int i = fileAt - 1; i >= 1; i--) {
    if (IsRank(t[i]) && IsFile(t[i - 1])) {
      fromAt = i;
      break;
    }
  }
  // With a full origin square the piece comes from the list, and a leading piece letter is not
  // compared with it. If no entry starts there, piece stays EMPTY and the parse fails below.
  if (fromAt >= 0) {
    const Square from = SquareOf(t[fromAt - 1], t[fromAt]);
    for (int i = 0; i < count; i++) {
      if (list[i].from == from) {
        piece = list[i].piece;
        break;
      }
    }
    fromFile = Column(from);
    fromRank = Row(from);
  } else {
    int cursor = 0;
    const char* officers = "KQRBN";
    static constexpr PieceCode OfficerTypes[] = {KING, QUEEN, ROOK, BISHOP, KNIGHT};
    const char* officer = strchr(officers, t[0]);
    if (officer) {
      piece = static_cast<PieceCode>(OfficerTypes[officer - officers] | colour);
      cursor = 1;
    } else {
      piece = static_cast<PieceCode>(PAWN | colour);
    }
    // A character between the piece letter and the destination narrows the origin: "Nbd7" requires
    // file 2, "R1e2" row 2, "exd5" file 5. In "e4" the cursor is already at the destination, so
    // nothing is required.
    if (t[cursor] != 'x' && cursor < fileAt) {
      if (IsFile(t[cursor])) fromFile = t[cursor] - 'a' + 1;
      else if (IsRank(t[cursor])) fromRank = t[cursor] - '1' + 2;
    }
  }

  int promotionAt = rankAt + 1;
  if (t[promotionAt] == '=') promotionAt++;
  PieceCode newPiece = PromotionPiece(t[promotionAt], colour);
  // Without a promotion letter only entries that keep their piece can match, so a bare "e8" does
  // not find a promoting pawn.
  if (newPiece == EMPTY) newPiece = piece;

  if (piece == EMPTY) return nullptr;
  // Castling entries carry dummy squares: only the castling spellings name them.
  return UniqueMatch(list, count, [&](const Move& m) {
    // With knights on b1 and f3, "Nd2" fits two entries and gives null, while "Nbd2" fits one.
    return m.to == to && m.piece == piece && m.newPiece == newPiece && m.special != SPECIAL_SHORT_CASTLING &&
           m.special != SPECIAL_LONG_CASTLING && (!fromFile || Column(m.from) == fromFile) &&
           (!fromRank || Row(m.from) == fromRank);
  });
}

// Returns non-zero when the text names m. Outside castling, both squares must be written in full:
// "Ng1f3" can match, "Nf3" cannot.
int MatchesSolution(const char* text, const Move& m) {
  const Side colour = ColourOf(m.piece) & WHITE ? WHITE : BLACK;
  if (m.special == SPECIAL_LONG_CASTLING) return SpellsLongCastling(text) || SpellsKingMove(text, colour, "e1c1", "e8c8");
  if (m.special == SPECIAL_SHORT_CASTLING)
    return (SpellsShortCastling(text) && !SpellsLongCastling(text)) || SpellsKingMove(text, colour, "e1g1", "e8g8");

  const char* c = text;
  while (*c && !IsLower(*c)) c++;
  if (!*c) return 0;
  if (c[0] != FileLetter(m.from) || c[1] != RankDigit(m.from)) return 0;
  // The 'x' has to be skipped by name because it is lower case like a file letter.
  c += 2;
  while (*c && (*c == 'x' || !IsLower(*c))) c++;
  if (c[0] != FileLetter(m.to) || c[1] != RankDigit(m.to)) return 0;
  // Whatever follows the destination is ignored for a move that does not promote.
  if (m.newPiece == m.piece) return 1;
  c += 2;
  if (*c == '=' || *c == ':') c++;
  // A promotion must name its piece, in either case: "e7e8=Q", "e7e8:q" and "e7e8q" all match a
  // queen.
  return Upper(*c) == PieceLetter(m.newPiece);
}

int FindCoordinateMove(const char* text, const Move* list, int count) {
  // "e1g1" means castling only while the king stands on e1; with a rook there it is an ordinary
  // move.
  const bool whiteKingHome = Pos.Board[E1] == (KING | WHITE), blackKingHome = Pos.Board[E8] == (KING | BLACK);
  int castling = 0;
  if (SpellsLongCastling(text) || (StartsWith(text, "e1c1") && whiteKingHome) || (StartsWith(text, "e8c8") && blackKingHome))
    castling = SPECIAL_LONG_CASTLING;
  else if (SpellsShortCastling(text) || (StartsWith(text, "e1g1") && whiteKingHome) ||
           (StartsWith(text, "e8g8") && blackKingHome))
    castling = SPECIAL_SHORT_CASTLING;

  if (castling) {
    for (int i = 0; i < count; i++)
      if (list[i].special == castling) return i;
    return -1;
  }
  // With four characters present, text[4] is at worst the terminator.
  if (strnlen(text, 4) < 4) return -1;  // too short to name two squares
  const Square from = SquareOf(text[0], text[1]), to = SquareOf(text[2], text[3]);
  PieceCode newPiece = EMPTY;
  switch (text[4]) {
    case 'N': case 'n': newPiece = KNIGHT | Pos.SideToMove; break;
    case 'B': case 'b': newPiece = BISHOP | Pos.SideToMove; break;
    case 'R': case 'r': newPiece = ROOK | Pos.SideToMove; break;
    case 'Q': case 'q': newPiece = QUEEN | Pos.SideToMove; break;
    // The squares come from unchecked characters, so the range test must precede the board lookup.
    // Without a promotion letter the piece has to stay the same, so a bare "e7e8" finds no
    // promotion.
    default: newPiece = (from >= A1 && from <= H8) ? Pos.Board[from] : EMPTY; break;
  }
  for (int i = 0; i < count; i++)
    if (list[i].from == from && list[i].to == to && list[i].newPiece == newPiece) return i;
  return -1;
}
