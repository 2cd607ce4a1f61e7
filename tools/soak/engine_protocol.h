// SPDX-License-Identifier: GPL-3.0-or-later
// How the soak tool speaks to one engine: xboard protocol 1, xboard protocol 2
// or UCI. The game (soak_game.h) is the same whatever the protocol: it asks
// for a move, hears it, stops the engine, takes moves back, and disturbs the
// engine the way a GUI of that protocol does. Each protocol turns those steps
// into its own lines, reads the engine's lines back as events, and checks the
// rules of its own dialogue (pings answered in order, one bestmove per go,
// stop answered in time, ...).
#pragma once
#include <memory>
#include <random>
#include <string>
#include <vector>

enum class ProtocolKind { Xboard1, Xboard2, Uci };

const char* ProtocolName(ProtocolKind kind);  // "xboard1", "xboard2", "uci"
bool ReadProtocolName(const std::string& text, ProtocolKind& kind);

struct TimeControl {
  int moves = 0;  // per control; 0 for the whole game
  int seconds = 5;
  int increment = 0;
  std::string LevelCommand() const;
};

// What the protocol needs of the game around it: the engine's input, its
// interrupt, the transcript, failures, and the clock the game keeps.
class Conversation {
 public:
  virtual void Send(const std::string& line) = 0;
  virtual void Interrupt() = 0;
  virtual void Fail(const std::string& what) = 0;
  virtual double Now() const = 0;  // seconds on the soak's clock
  // A figure the protocol measured: its name and seconds.
  virtual void Measure(const char* figure, double seconds) = 0;

 protected:
  ~Conversation() = default;
};

// The game as a move request sees it.
struct MoveRequest {
  const std::vector<std::string>* moves = nullptr;  // coordinate moves since the start
  std::string lastMove;                             // the opponent's move, empty for the first move or after an undo
  long clock = 0, otherClock = 0;                   // centiseconds, the engine's and its opponent's
  int sideToMove = 0;                               // WHITE or BLACK
  int movesToGo = 0;                                // in the control for the engine; 0 for the whole game
  const TimeControl* control = nullptr;
};

// One thing an engine said, as far as the game cares.
struct Heard {
  enum class Kind {
    Nothing,      // a line of no interest to the game (thinking, answers the protocol checked itself)
    Move,         // the engine's move, in coordinates
    Result,       // a result line ("1-0 {White mates}")
    Resignation,  // the engine gives up
    Answer,       // the answer to the last probe: everything sent before it is done
    Noticed,      // a pondering engine took in a move it did not expect (protocol 1 only)
  };
  Kind kind = Kind::Nothing;
  std::string text;
  std::string ponder;  // with a move: the reply the engine would ponder on, when the protocol names it
};

// The disturbances a protocol knows, counted over games.
struct DisturbanceCounts {
  std::vector<std::pair<std::string, int>> counts;
  void Count(const std::string& name, int n = 1);
  void Add(const DisturbanceCounts& other);
};

class EngineProtocol {
 public:
  virtual ~EngineProtocol() = default;
  virtual ProtocolKind Kind() const = 0;

  // The first lines after start. True when the handshake then waits for the
  // line Opened() accepts.
  virtual bool Open(Conversation& c) = 0;
  virtual bool Opened(Conversation& c, const std::string& line) = 0;
  // After the handshake: the engine's options (pondering, books, learning).
  virtual void Configure(Conversation& c, bool ponder, bool post) = 0;

  // A new game with the engine's side unknown: it plays whichever side it is
  // asked to move for. nudge: a search of an earlier game may still run.
  virtual void NewGame(Conversation& c, const TimeControl& control, bool nudge) = 0;
  // A line whose answer (Heard::Answer) shows that everything before it is done.
  virtual void Probe(Conversation& c) = 0;
  // True once nothing the engine was asked for is outstanding (no search of
  // a request still to be answered), so that a probe's answer closes the game.
  virtual bool Settled() const = 0;

  // The engine is to move.
  virtual void RequestMove(Conversation& c, const MoveRequest& request) = 0;
  // The engine's move was legal and the game goes on: the engine's opponent
  // moves next. A GUI of a protocol whose engines ponder on request asks now.
  virtual void AfterOwnMove(Conversation& c, const MoveRequest& opponentView, const std::string& ownMove) = 0;
  // The game is over, or the GUI stops it to take moves back or start again:
  // the engine stops searching and keeps the position. result: the result
  // line when the game has one.
  virtual void Stop(Conversation& c, const std::string& result) = 0;
  // The last move, for an engine that has not seen it; false when the
  // protocol sends positions with every request instead.
  virtual bool DeliverMove(Conversation& c, const std::string& move) = 0;
  // Takes plies back (1 or 2) in a stopped game.
  virtual void TakeBack(Conversation& c, int plies) = 0;
  // After a take-back: the engine plays the side not to move when the game goes on.
  virtual void Resume(Conversation& c) = 0;

  // A disturbance during the engine's own search, or during its opponent's
  // search while it ponders.
  virtual void DisturbSearch(Conversation& c) = 0;
  virtual void DisturbPondering(Conversation& c) = 0;
  // How often each disturbance was made, over the engine's games.
  const DisturbanceCounts& Disturbances() const { return counts_; }

  // Reads one line of the engine's.
  virtual Heard Hear(Conversation& c, const std::string& line) = 0;
  // Whether the engine ponders on a move it named, and whether that is move
  // (coordinates, and the engine's long notation).
  virtual bool Pondering() const = 0;
  virtual bool PonderingOn(const std::string& move, const std::string& longNotation) const = 0;
  // The search time the engine counted for its last move, in seconds, or a negative number.
  virtual double EngineSearchTime() const = 0;
  // Checks a move as the engine announced it beside its move line.
  virtual void CheckAnnouncement(Conversation& c, const std::string& longNotation) = 0;

  // Whether the engine announces the end of the game itself.
  virtual bool ClaimsResults() const = 0;

  // "quit", and how a good end looks.
  virtual void Quit(Conversation& c) = 0;
  virtual bool GoodEnd(const std::vector<std::string>& lastLines) const = 0;

 protected:
  explicit EngineProtocol(std::mt19937& random) : random_(random) {}
  bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

  std::mt19937& random_;
  DisturbanceCounts counts_;
};

// What a protocol checks beyond the dialogue's order.
struct ProtocolLimits {
  double stopAnswer = 0.1;  // seconds from "stop" to "bestmove"
  double readyAnswer = 1;   // seconds an "isready" during a search may wait for "readyok"
};

// needsInterrupt: the engine sees input during a search only after the interrupt.
std::unique_ptr<EngineProtocol> MakeProtocol(ProtocolKind kind, bool needsInterrupt, const ProtocolLimits& limits,
                                             std::mt19937& random);
