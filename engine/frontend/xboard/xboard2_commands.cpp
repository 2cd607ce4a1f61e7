// SPDX-License-Identifier: GPL-3.0-or-later
#include "xboard2_commands.h"

#include <cstdio>
#include <cstring>
#include <span>
#include <string>

#include "board/generate.h"
#include "board/notation.h"
#include "board/perft.h"
#include "board/position.h"
#include "core/settings.h"
#include "frontend/command_interpreter.h"
#include "frontend/engine_options.h"
#include "frontend/frontend_state.h"
#include "frontend/game_commands.h"
#include "frontend/numbers.h"
#include "frontend/program_text.h"
#include "frontend/protocol.h"
#include "frontend/table_size.h"
#include "frontend/time_limits.h"
#include "frontend/user_move.h"
#include "search/root_search.h"
#include "xboard2_options.h"

namespace {


// Between done=0 and done=1, so that a client waits for all of them. An engine
// that does not poll its input stops its search only at the interrupt.
void AnnounceFeatures() {
  printf("feature done=0\n");
  printf("feature myname=\"Velmora %s\" ping=1 setboard=1 usermove=1 playother=1 time=1 reuse=1 analyze=1 exclude=1\n",
         VersionText());
  printf("feature san=0 draw=0 colors=0 ics=0 name=0 pause=0 nps=0 debug=0 smp=0\n");
  printf("feature sigint=%i sigterm=0 memory=1 variants=\"normal\"\n", Settings.polling ? 0 : 1);
  AnnounceOptionFeatures();
  printf("feature done=1\n");
}

// The text after a command word and its blanks, without the newline.
std::string Argument(const char* line, size_t commandLength) {
  const char* text = line + commandLength;
  while (*text == ' ' || *text == '\t') text++;
  return std::string(text, strcspn(text, "\r\n"));
}

// "pong N" once all that came before is done: during the engine's own search
// that is after its move.
Outcome Ping(const char* line) {
  const std::string answer = "pong " + Argument(line, 4) + "\n";
  if (OwnSearchUnderWay()) HoldUntilSearchEnds([answer] { fputs(answer.c_str(), stdout); });
  else fputs(answer.c_str(), stdout);
  return Outcome::Done;
}

Outcome UserMoveCommand(const char* line) {
  const char* move = line + 9;
  return Pondering() ? PonderReply(move) : UserMove(move);
}

// The client's position, with all its FEN fields. It starts no search: an
// engine in force mode stays there, otherwise it plays the side not to move
// (the opponent's move then starts its search); an analysis goes on from it.
Outcome SetBoard(const char* line) {
  const std::string fen = Argument(line, 8);
  const int drawScore = Pos.DrawScore;  // the game's draw score ("new", "rating") stays
  const Side engineSide = Settings.engineSide;
  if (SetFullPosition(fen.c_str()) != nullptr) {
    Report().UserError("Illegal position");
    return Outcome::Done;
  }
  Pos.DrawScore = drawScore;
  SearchAllRootMoves();
  if (engineSide == NO_SIDE) Settings.engineSide = NO_SIDE;
  if (Settings.analyzeMode) Settings.engineSide = Pos.SideToMove;
  return Outcome::Done;
}

// "st N": N seconds a move at most (decimals allowed). A client flags the
// engine the moment a move takes longer, and the move leaves some time after
// the search stops: the search keeps a twentieth of the time, at least 0.2 s,
// for that (never more than half), the Move Overhead too.
Outcome SecondsPerMove(const char* line) {
  int seconds = 0, hundredths = 0;
  if (!ReadSeconds(line + 3, seconds, hundredths)) return Outcome::NotThisEntry;
  Settings.timeMode = TimeMode::FixedPerMove;
  Settings.timeBudget = FixedMoveTime(seconds * 100LL + hundredths - MoveOverheadMilliseconds() / 10);
  return Outcome::Done;
}

// "time N": the engine's clock in centiseconds, less the Move Overhead; a
// line without a number keeps the old value.
Outcome EngineTime(const char* line) {
  int clock = 0;
  if (ReadDecimal(line + 5, clock)) Settings.EngineClock = ClampToInt(clock - MoveOverheadMilliseconds() / 10);
  return Outcome::Done;
}

// "sd N": no iteration deeper than N plies, whatever the time control.
Outcome DepthCap(const char* line) {
  int plies = 0;
  if (!ReadInteger(line + 3, plies)) return Outcome::NotThisEntry;
  Settings.depthCap = DepthInHundredths(plies);
  return Outcome::Done;
}

// "memory N": N whole megabytes for the table, nothing after them.
Outcome Memory(const char* line) {
  int megabytes = 0;
  const char* end = nullptr;
  if (!ReadInteger(line + 7, megabytes, &end) || megabytes < 0 || end[strspn(end, " \t\r\n")] != '\0') {
    printf("Error (bad value): memory needs a whole number of megabytes\n");
    return Outcome::Done;
  }
  FrontEnd.Options.hashMegabytes = megabytes;  // the size a table set aside by weakened play comes back at
  if (FrontEnd.SearchUnderWay) HoldUntilSearchEnds([megabytes] { SizeTableInMegabytes(megabytes); });
  else SizeTableInMegabytes(megabytes);
  return Outcome::Done;
}

// "result R {text}": the game is over; the engine neither plays nor ponders on.
Outcome GameOver(const char*) {
  Settings.engineSide = NO_SIDE;
  FrontEnd.ExpectedReply = ExpectedReplyRecord{};
  return Outcome::Done;
}

Outcome PlayOther(const char*) {
  Settings.engineSide = Opponent(Pos.SideToMove);
  return Outcome::Done;
}

// The reply the engine expects: the move it ponders on, or the one its last
// search foresaw while the position is still the one its move left.
Outcome Hint(const char*) {
  const Move* hint = nullptr;
  if (Pondering()) hint = &FrontEnd.PonderMove;
  else if (FrontEnd.ExpectedReply.ply == Pos.GamePly && FrontEnd.ExpectedReply.key == Current().HashKey) hint = &FrontEnd.ExpectedReply.move;
  if (hint) {
    char move[MOVE_TEXT_SIZE];
    FormatCoordinateMove(*hint, move);
    printf("Hint: %s\n", move);
  }
  return Outcome::Done;
}

// A new set of root moves: an analysis starts again on it, the engine's own
// search was abandoned and starts again by itself.
Outcome RootMovesChanged() {
  if (Settings.analyzeMode) Settings.engineSide = Pos.SideToMove;
  return Outcome::Done;
}

// "exclude MOVE" and "include MOVE": the move leaves or joins the root moves
// searched, which are all legal moves until the first exclude.
Outcome ChangeRootMoves(const char* line, bool include) {
  Move list[MAX_MOVES];
  const int count = GenerateMoves(list, SideToMoveInCheck());
  const Move* m = ParseMove(Argument(line, 8).c_str(), list, count);
  if (!m) {
    printf("Error (illegal move): %.*s\n", static_cast<int>(strcspn(line, "\r\n")), line);
    return Outcome::Done;
  }
  const RootMoveChoice& now = ChosenRootMoves();
  if (!now.chosen && include) return Outcome::Done;  // every move is searched already
  Move chosen[MAX_MOVES];
  int n = 0;
  for (const Move& searched :
       now.chosen ? std::span<const Move>(now.moves, now.count) : std::span<const Move>(list, count))
    if (!SameMoveHere(searched, *m)) chosen[n++] = searched;
  if (include) chosen[n++] = *m;
  ChooseRootMoves(chosen, n);
  return RootMovesChanged();
}

Outcome Exclude(const char* line) { return ChangeRootMoves(line, false); }
Outcome Include(const char* line) { return ChangeRootMoves(line, true); }

// "exclude all" leaves no move to search: the running search goes on with its
// moves until a move is included; a search started meanwhile takes all.
Outcome ExcludeAll(const char*) {
  ChooseRootMoves(nullptr, 0);
  return Outcome::Done;
}

Outcome IncludeAll(const char*) {
  SearchAllRootMoves();
  return RootMovesChanged();
}

Outcome NewGame2(const char* line) {
  Settings.depthCap = 0;  // "new" ends the depth limit of "sd"
  FrontEnd.ExpectedReply = ExpectedReplyRecord{};
  return NewGame(line);
}

constexpr DuringSearch Answers = DuringSearch::Answers;
constexpr DuringSearch Abandons = DuringSearch::Abandons;
constexpr DuringSearch MovesNow = DuringSearch::MovesNow;

const Command Xboard2Commands[] = {
    // line          guard  action           during the engine's search
    {"ping ",        N,     Ping,            Answers},   // "pong N", after the move of a running search
    {"usermove ",    N,     UserMoveCommand, MovesNow},  // a move, as a bare move
    {"setboard",     P,     SetBoard,        Abandons},  // "tellusererror Illegal position" when refused
    {"st ",          N,     SecondsPerMove,  MovesNow},
    {"sd ",          N,     DepthCap,        MovesNow},
    {"memory ",      N,     Memory,          Answers},   // the new size waits for the search to end
    {"result",       P,     GameOver,        Abandons},
    {"playother\n",  P,     PlayOther,       MovesNow},
    {"?\n",          N,     Ignore,          MovesNow},  // move now: the line itself stops the search
    {"hint\n",       N,     Hint,            Answers},   // "Hint: MOVE"
    {"exclude all\n", P,    ExcludeAll,      Answers},   // the running search keeps its moves
    {"include all\n", P,    IncludeAll,      Abandons},  // the search starts again on the new moves
    {"exclude ",     P,     Exclude,         Abandons},
    {"include ",     P,     Include,         Abandons},
    {"cores ",       N,     Ignore,          Answers},
    {"egtpath ",     N,     Ignore,          Answers},
    {"option ",      N,     OptionCommand,   Answers},   // after the running search
    {"accepted ",    N,     Ignore,          Answers},
    {"rejected ",    N,     Ignore,          Answers},
    {"computer\n",   N,     Ignore,          Answers},
    {"ics ",         N,     Ignore,          Answers},
    {"protover ",    N,     Protover,        Answers},
    // The console's commands, as a protocol-2 client uses them.
    {"new\n",        P,     NewGame2,        Abandons},
    {"time ",        N,     EngineTime,      Answers},   // less the Move Overhead
    {"otim ",        N,     OpponentTime,    Answers},
    {"post\n",       N,     Post,            Answers},
    {"nopost\n",     N,     NoPost,          Answers},
    {"hard\n",       N,     Hard,            Answers},
    {"easy\n",       P,     Easy,            Answers},
    {"rating ",      N,     Rating,          Answers},
    {"name ",        N,     Ignore,          Answers},
    {"random\n",     N,     Ignore,          Answers},
    {"draw\n",       N,     Ignore,          Answers},
    {".\n",          N,     Ignore,          Answers},
    {"exit\n",       N,     ExitAnalyzeMode, Abandons},
    {"quit\n",       N,     Quit,            Abandons},
    {"exit\n",       N,     Quit,            Abandons},
    {"force\n",      P,     Force,           Abandons},
    {"analyze\n",    P,     Analyze,         Abandons},
    {"undo\n",       P,     Undo,            Abandons},
    {"u\n",          P,     Undo,            Abandons},
    {"remove\n",     P,     Remove,          Abandons},
    {"edit\n",       P,     Edit,            Abandons},
};

// A move is one word: a castling spelling, a piece or file letter with a rank
// digit after it, or two file letters (a pawn capture such as "ed").
bool LooksLikeMove(const char* line) {
  const size_t length = strcspn(line, " \t\r\n");
  if (length == 0 || strspn(line + length, " \t\r\n") != strlen(line + length)) return false;
  if ((line[0] == 'o' || line[0] == 'O' || line[0] == '0') && line[1] == '-') return true;
  if (!strchr("PNBRQKabcdefghpnrqk", line[0])) return false;
  for (size_t i = 1; i < length; i++)
    if (line[i] >= '1' && line[i] <= '8') return true;
  const auto file = [](char c) { return c >= 'a' && c <= 'h'; };
  return length == 2 && file(line[0]) && file(line[1]);
}

bool TakenAsMove(const char* line) { return LooksLikeTestPosition(line) || LooksLikeMove(line); }

// A move (or a test position) as in the console; any other line is a command
// this engine does not know, which only needs its error.
Outcome OtherLine(const char* line) {
  if (TakenAsMove(line)) return MoveOrTestPosition(line);
  printf("Error (unknown command): %.*s\n", static_cast<int>(strcspn(line, "\r\n")), line);
  return Answered();
}

DuringSearch OtherLineDuringSearch(const char* line) { return TakenAsMove(line) ? MovesNow : Answers; }

}  // namespace

Outcome Protover(const char* line) {
  int version = 0;
  // Below version 2 the line is protocol 1's, which has no "protover".
  if (!ReadInteger(line + 9, version) || version < 2) return Outcome::NotThisEntry;
  UseProtocol(Protocol::Xboard2);  // no prompts
  KeepCommandLineOptions();
  AnnounceFeatures();
  return Outcome::Done;
}

const CommandReader& Xboard2Reader() {
  static const std::span<const Command> tables[] = {Xboard2Commands, ProtocolOneCommands(), ProtocolChanges()};
  static const CommandReader reader = {tables, OtherLine, OtherLineDuringSearch, INPUT_LINE_READ};
  return reader;
}
