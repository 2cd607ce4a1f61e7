// SPDX-License-Identifier: GPL-3.0-or-later
#include "soak_game.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "board/piece.h"
#include "engine_allocation.h"
#include "frontend/game_result.h"

namespace {

constexpr double ResultLineSeconds = 10;  // for the result line that follows a game's last move
constexpr double UndoChance = 0.06;       // times the disturbance chance, per ply
constexpr double NewGameChance = 0.015;   // likewise; at most once a game
constexpr double LatestDisturbance = 0.2; // seconds after a search starts
constexpr double RenudgeSeconds = 2;      // between interrupts to an engine that must stop searching
constexpr double PonderDisturbance = 0.3; // of the disturbances, those for the engine that ponders

enum class Arrival { Line, Gone, Deadline };

class Game;

// One engine's side of the conversation: what its protocol sends goes into
// the transcript, and what it finds wrong fails the game.
class Link final : public Conversation {
 public:
  Link(Game& game, Player& player) : game_(game), player_(player) {}
  void Send(const std::string& line) override;
  void Interrupt() override;
  void Fail(const std::string& what) override;
  double Now() const override { return SoakClock(); }
  void Measure(const char* figure, double seconds) override;

 private:
  Game& game_;
  Player& player_;
};

class Game {
 public:
  Game(Player& white, Player& black, const TimeControl& control, const SoakSettings& settings, std::mt19937& random,
       Referee& referee)
      : white_(white), black_(black), control_(control), settings_(settings), random_(random), referee_(referee),
        whiteLink_(*this, white), blackLink_(*this, black) {}

  GameReport Play() {
    start_ = SoakClock();
    if (!Begin(false)) return report_;
    while (report_.failures.empty()) {
      if (referee_.Plies() >= settings_.maxPlies) {
        report_.how = "unfinished after " + std::to_string(referee_.Plies()) + " plies";
        End("", false, "");
        break;
      }
      if (!lastMove_.empty() && DisturbBetweenMoves()) continue;
      if (!OneMove()) break;
    }
    report_.plies = referee_.Plies();
    if (!report_.failures.empty()) report_.how = "stopped by a failure";
    return report_;
  }

  void Note(const Player& p, const char* direction, const std::string& text) {
    char stamp[32];
    snprintf(stamp, sizeof stamp, "%9.3f %s %s ", SoakClock() - start_, ColourName(p), direction);
    report_.transcript.push_back(stamp + text);
  }

  void Fail(const std::string& what) {
    report_.failures.push_back(what);
    report_.transcript.push_back("FAILURE: " + what);
  }

  std::string Who(const Player& p) const { return std::string(ColourName(p)) + " (" + p.name + ")"; }

  void Measure(const char* figure, double seconds) { report_.measures[figure].push_back(seconds); }

 private:
  Player& ToMove() { return referee_.SideToMove() == WHITE ? white_ : black_; }
  Player& Opponent(const Player& p) { return &p == &white_ ? black_ : white_; }
  Link& LinkOf(const Player& p) { return &p == &white_ ? whiteLink_ : blackLink_; }
  static const char* ColourName(const Player& p) { return p.colour == WHITE ? "White" : "Black"; }

  bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }

  // An engine that does not poll sees input during a search only after the interrupt signal.
  void Nudge(Player& p) {
    if (p.needsInterrupt) LinkOf(p).Interrupt();
  }

  // The next line from either engine, or that one has gone, or the deadline.
  Arrival NextLine(double until, Player*& from, std::string& line) {
    for (;;) {
      for (Player* p : {&white_, &black_}) {
        if (p->engine->NextLine(line)) {
          from = p;
          Note(*p, ">", line);
          return Arrival::Line;
        }
      }
      for (Player* p : {&white_, &black_}) {
        if (p->engine->Ended()) {
          from = p;
          return Arrival::Gone;
        }
      }
      const double left = until - SoakClock();
      if (left <= 0) return Arrival::Deadline;
      EngineChannel::WaitForOutput({white_.engine, black_.engine}, std::min(left, 0.5));
    }
  }

  void FailGone(Player& p) {
    p.engine->Finish(5);
    Fail(Who(p) + " ended in the middle of the game: " + p.engine->EndDescription() + "\n" + p.engine->Errors());
  }

  // Reads a line through the engine's protocol.
  Heard Hear(Player& p, const std::string& line) {
    Heard heard = p.protocol->Hear(LinkOf(p), line);
    if (heard.kind == Heard::Kind::Resignation) p.resignation = heard.text;
    return heard;
  }

  // Probes both engines and reads until both have answered and have nothing
  // outstanding, so that everything sent before has been carried out. At the
  // end of a game moves of searches that the stop cut short may come first,
  // and result lines must be the ones the final position calls for.
  bool Sync(bool ending, Player* mustAnnounce = nullptr) {
    const std::string expected = referee_.ResultLine();
    bool answered[2] = {false, false}, announced = false;
    for (Player* p : {&white_, &black_}) p->protocol->Probe(LinkOf(*p));
    const double deadline = SoakClock() + settings_.hangSeconds;
    double renudge = SoakClock() + RenudgeSeconds;
    auto done = [&](Player& p) { return answered[&p == &black_] && p.protocol->Settled(); };
    while (report_.failures.empty() && (!done(white_) || !done(black_))) {
      Player* from = nullptr;
      std::string line;
      const Arrival arrival = NextLine(std::min(deadline, renudge), from, line);
      if (arrival == Arrival::Gone) {
        FailGone(*from);
        return false;
      }
      if (arrival == Arrival::Deadline) {
        if (SoakClock() >= deadline) {
          Fail(std::string("no answer to the probes within ") + std::to_string(int(settings_.hangSeconds)) + " s");
          return false;
        }
        if (ending)
          for (Player* p : {&white_, &black_})
            if (!done(*p)) Nudge(*p);
        renudge = SoakClock() + RenudgeSeconds;
        continue;
      }
      const Heard heard = Hear(*from, line);
      if (heard.kind == Heard::Kind::Answer) {
        answered[from == &black_] = true;
      } else if (heard.kind == Heard::Kind::Result) {
        if (!ending || heard.text != expected)
          Fail(Who(*from) + " printed \"" + heard.text + "\"; the position calls for \"" + expected + "\"");
        announced |= from == mustAnnounce;
      } else if (heard.kind == Heard::Kind::Move && !ending) {
        Fail(Who(*from) + " moved while it should only carry out commands");
      }
    }
    if (mustAnnounce && !announced && report_.failures.empty())
      Fail(Who(*mustAnnounce) + " did not print \"" + expected + "\" after the game's last move");
    return report_.failures.empty();
  }

  // A new game; nudge when an engine may be searching (a new game in the middle
  // of one). Never before the engines have started: the signal would end them.
  bool Begin(bool nudge) {
    referee_.NewGame();
    lastMove_.clear();
    lastLongNotation_.clear();
    for (Player* p : {&white_, &black_}) {
      p->clock = control_.seconds * 100L;
      p->moves = 0;
      p->resignation.clear();
      p->protocol->NewGame(LinkOf(*p), control_, nudge);
    }
    return Sync(false);
  }

  // The end of a game: the engine that has not seen the last move gets it when
  // deliver is set, both stop, and their result lines are checked.
  void End(const std::string& lastMove, bool deliver, const std::string& result) {
    Player& receiver = ToMove();
    bool delivered = false;
    if (deliver) delivered = receiver.protocol->DeliverMove(LinkOf(receiver), lastMove);
    for (Player* p : {&white_, &black_}) p->protocol->Stop(LinkOf(*p), result);
    const GameState state = referee_.State();
    const bool announce = delivered && receiver.protocol->ClaimsResults() && NoMoveLeft(state);
    Sync(true, announce ? &receiver : nullptr);
  }

  // Between moves: take moves back, or start a new game, as a GUI's user may.
  bool DisturbBetweenMoves() {
    if (Chance(settings_.disturbance * UndoChance)) {
      TakeBack();
      return true;
    }
    if (!restarted_ && Chance(settings_.disturbance * NewGameChance)) {
      restarted_ = true;
      report_.newGames++;
      Begin(true);
      return true;
    }
    return false;
  }

  // As a GUI takes moves back in a game between two engines: both stop, the
  // last move reaches the engine that has not seen it, both take back the same
  // plies, and play resumes with the engine of the side to move.
  void TakeBack() {
    Player& next = ToMove();
    for (Player* p : {&white_, &black_}) p->protocol->Stop(LinkOf(*p), "");
    next.protocol->DeliverMove(LinkOf(next), lastMove_);
    const bool remove = referee_.Plies() >= 2 && Chance(0.5);
    for (Player* p : {&white_, &black_}) p->protocol->TakeBack(LinkOf(*p), remove ? 2 : 1);
    referee_.TakeBack(remove ? 2 : 1);
    (remove ? report_.removes : report_.undos)++;
    lastMove_.clear();
    lastLongNotation_.clear();
    if (!Sync(false)) return;
    Player& waiting = Opponent(ToMove());
    waiting.protocol->Resume(LinkOf(waiting));
  }

  // During the search of the engine to move: a line or the interrupt for it,
  // or a line for the other engine while it ponders.
  void DisturbSearch(Player& mover) {
    Player& other = Opponent(mover);
    if (other.ponder && Chance(PonderDisturbance)) other.protocol->DisturbPondering(LinkOf(other));
    else mover.protocol->DisturbSearch(LinkOf(mover));
  }

  // Reads until the engine to move announces its move; false after a failure.
  bool AwaitMove(Player& mover, std::string& move, std::string& ponder) {
    const double deadline = moveStart_ + std::max(mover.clock, 0L) / 100.0 + settings_.timeMargin + settings_.hangSeconds;
    double disturbAt = std::numeric_limits<double>::infinity();
    if (Chance(settings_.disturbance))
      disturbAt = moveStart_ + std::uniform_real_distribution<double>(0, LatestDisturbance)(random_);
    for (;;) {
      Player* from = nullptr;
      std::string line;
      const Arrival arrival = NextLine(std::min(deadline, disturbAt), from, line);
      if (arrival == Arrival::Gone) {
        FailGone(*from);
        return false;
      }
      if (arrival == Arrival::Deadline) {
        if (SoakClock() < deadline) {
          DisturbSearch(mover);
          disturbAt = std::numeric_limits<double>::infinity();
          continue;
        }
        Fail(Who(mover) + " did not move within " + std::to_string(int(SoakClock() - moveStart_)) + " s with " +
             std::to_string(mover.clock / 100.0) + " s on its clock (hang)");
        return false;
      }
      const Heard heard = Hear(*from, line);
      if (heard.kind == Heard::Kind::Noticed && from == &mover && ponderMiss_)
        Measure("ponder miss noticed", SoakClock() - moveStart_);
      if (heard.kind == Heard::Kind::Move) {
        if (from != &mover) {
          Fail(Who(*from) + " moved out of turn: " + line);
          return false;
        }
        move = heard.text;
        ponder = heard.ponder;
        return report_.failures.empty();
      }
      if (heard.kind == Heard::Kind::Result)
        Fail(Who(*from) + " printed \"" + line + "\" while the game goes on");
      if (!report_.failures.empty()) return false;
    }
  }

  // The result line that follows the move that ended the game.
  void AwaitResult(Player& mover) {
    const std::string expected = referee_.ResultLine();
    const double deadline = SoakClock() + ResultLineSeconds;
    Player* from = nullptr;
    std::string line;
    for (Arrival a; (a = NextLine(deadline, from, line)) != Arrival::Deadline;) {
      if (a == Arrival::Gone) return FailGone(*from);
      const Heard heard = Hear(*from, line);
      if (heard.kind != Heard::Kind::Result) continue;
      if (from != &mover || heard.text != expected)
        Fail(Who(*from) + " printed \"" + heard.text + "\"; the position calls for \"" + expected + "\"");
      return;
    }
    Fail(Who(mover) + " did not print \"" + expected + "\" after its move ended the game");
  }

  // Takes the time of the move off the engine's clock. A move that took longer
  // than the whole clock held, by more than the margin, is a failure of the
  // engine's time keeping; a clock that runs down over several moves is a game
  // lost on time, as a GUI rules it. True while the clock holds time.
  bool ChargeClock(Player& mover, MoveTiming& timing) {
    const double elapsed = SoakClock() - moveStart_;
    timing.spent = elapsed;
    timing.engineTime = mover.protocol->EngineSearchTime();
    const double overstep = elapsed - std::max(mover.clock, 0L) / 100.0;
    report_.worstOverstep = std::max(report_.worstOverstep, overstep);
    if (overstep > settings_.timeMargin)
      Fail(Who(mover) + " took " + std::to_string(elapsed) + " s for a move with " + std::to_string(mover.clock / 100.0) +
           " s on its clock");
    mover.clock -= static_cast<long>(elapsed * 100);
    mover.moves++;
    if (mover.clock < 0) return false;
    if (control_.moves && mover.moves % control_.moves == 0) mover.clock += control_.seconds * 100L;
    mover.clock += control_.increment * 100L;
    return true;
  }

  void EndGame(const std::string& result, const std::string& how, const std::string& lastMove, bool deliver) {
    report_.result = result;
    report_.how = how;
    End(lastMove, deliver, result + " {" + how + "}");
  }

  // The moves per control the engine plans with. Over xboard it counts the
  // control's moves from the game's ply; over UCI it takes "movestogo" at the
  // ply it is told, which after the takebacks of the soak's GUI (its clock
  // counts every move played, as a GUI's does) is not the ply's own count.
  int MovesPerControl(const Player& p, const MoveRequest& r) const {
    if (p.protocol->Kind() != ProtocolKind::Uci || r.movesToGo == 0) return control_.moves;
    return r.movesToGo + referee_.Plies() / 2;
  }

  MoveRequest Request(const Player& p) {
    MoveRequest r;
    r.moves = &referee_.Moves();
    r.lastMove = lastMove_;
    r.clock = p.clock;
    r.otherClock = Opponent(p).clock;
    r.sideToMove = p.colour;
    r.movesToGo = control_.moves ? control_.moves - p.moves % control_.moves : 0;
    r.control = &control_;
    return r;
  }

  // The reply an engine names with its move must be legal where it stands.
  void CheckPonderMove(Player& mover, const std::string& reply) {
    if (reply.empty()) return;
    std::string ignored;
    if (!referee_.Play(reply, ignored)) Fail(Who(mover) + " named \"" + reply + "\" to ponder on, no legal reply");
    else referee_.TakeBack(1);
  }

  bool OneMove() {
    Player& mover = ToMove();
    MoveTiming timing;
    timing.engine = mover.name;
    timing.protocol = mover.protocol->Kind();
    timing.ply = referee_.Plies();
    timing.clock = mover.clock;
    const MoveRequest request = Request(mover);
    const Allocation limits = EngineAllocation(control_, MovesPerControl(mover, request), mover.clock, mover.ponder);
    timing.soft = limits.soft;
    timing.hard = limits.hard;
    timing.ponderHit = !lastMove_.empty() && mover.protocol->PonderingOn(lastMove_, lastLongNotation_);
    ponderMiss_ = !lastMove_.empty() && mover.protocol->Pondering() && !timing.ponderHit;
    mover.protocol->RequestMove(LinkOf(mover), request);
    moveStart_ = SoakClock();
    std::string move, reply, longNotation;
    if (!AwaitMove(mover, move, reply)) return false;
    const bool timeLeft = ChargeClock(mover, timing);
    report_.moves.push_back(timing);
    if (timing.ponderHit) Measure("ponder hit", timing.spent);
    if (!referee_.Play(move, longNotation)) {
      Fail(Who(mover) + " played \"" + move + "\", no legal move after " + std::to_string(referee_.Plies()) + " plies");
      return false;
    }
    mover.protocol->CheckAnnouncement(LinkOf(mover), longNotation);
    const std::string winner = mover.colour == WHITE ? "0-1" : "1-0";
    if (!mover.resignation.empty()) {
      if (mover.resignation != "resign" && mover.resignation != ResignationLine(mover.colour))
        Fail(Who(mover) + " resigned for the other side: " + mover.resignation);
      EndGame(winner, std::string(ColourName(mover)) + " resigns", "", false);
      return false;
    }
    const GameState state = referee_.State();
    if (state != GameState::GoesOn) {  // a move that ends the game ends it, time or not
      if (mover.protocol->ClaimsResults()) AwaitResult(mover);
      const std::string line = referee_.ResultLine();
      EndGame(line.substr(0, line.find(' ')), line.substr(line.find('{') + 1, line.find('}') - line.find('{') - 1),
              move, true);
      return false;
    }
    if (!timeLeft) {
      report_.lostOnTime = true;
      EndGame(winner, std::string(ColourName(mover)) + " lost on time", "", false);
      return false;
    }
    CheckPonderMove(mover, reply);
    if (!report_.failures.empty()) return false;
    lastMove_ = move;
    lastLongNotation_ = longNotation;
    mover.protocol->AfterOwnMove(LinkOf(mover), Request(mover), move);
    return true;
  }

  Player& white_;
  Player& black_;
  const TimeControl& control_;
  const SoakSettings& settings_;
  std::mt19937& random_;
  Referee& referee_;
  Link whiteLink_, blackLink_;
  GameReport report_;
  std::string lastMove_;          // the last move, not yet sent to the engine to move ("go" when empty)
  std::string lastLongNotation_;  // the same in the engine's long notation
  double start_ = 0, moveStart_ = 0;
  bool restarted_ = false;
  bool ponderMiss_ = false;  // the engine to move pondered on another move
};

void Link::Send(const std::string& line) {
  game_.Note(player_, "<", line);
  player_.engine->Send(line);
}

void Link::Interrupt() {
  game_.Note(player_, "!", "interrupt");
  player_.engine->Interrupt();
}

void Link::Fail(const std::string& what) { game_.Fail(game_.Who(player_) + " " + what); }

void Link::Measure(const char* figure, double seconds) { game_.Measure(figure, seconds); }

}  // namespace

GameReport PlayGame(Player& white, Player& black, const TimeControl& control, const SoakSettings& settings,
                    std::mt19937& random, Referee& referee) {
  white.colour = WHITE;
  black.colour = BLACK;
  return Game(white, black, control, settings, random, referee).Play();
}
