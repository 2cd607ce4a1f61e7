// SPDX-License-Identifier: GPL-3.0-or-later
#include "soak_game.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <limits>

#include "board/piece.h"
#include "frontend/game_loop.h"

namespace {

constexpr double ResultLineSeconds = 10;  // for the result line that follows a game's last move
constexpr double UndoChance = 0.06;       // times the disturbance chance, per ply
constexpr double NewGameChance = 0.015;   // likewise; at most once a game
constexpr double LatestDisturbance = 0.2; // seconds after a search starts
constexpr double RenudgeSeconds = 2;      // between interrupts to an engine that must stop searching

std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The xboard move line "12. ... e2e4 ": the move is the word after the dots.
bool MoveLine(const std::string& line, std::string& move) {
  size_t digits = 0;
  while (digits < line.size() && isdigit(static_cast<unsigned char>(line[digits]))) digits++;
  if (digits == 0 || line.compare(digits, 6, ". ... ") != 0) return false;
  move = Trim(line.substr(digits + 6));
  return !move.empty() && move.find(' ') == std::string::npos;
}

enum class Arrival { Line, Gone, Deadline };

class Game {
 public:
  Game(Player& white, Player& black, const TimeControl& control, const SoakSettings& settings, std::mt19937& random,
       Referee& referee)
      : white_(white), black_(black), control_(control), settings_(settings), random_(random), referee_(referee) {}

  GameReport Play() {
    start_ = SoakClock();
    if (!Begin(false)) return report_;
    while (report_.failures.empty()) {
      if (referee_.Plies() >= settings_.maxPlies) {
        report_.how = "unfinished after " + std::to_string(referee_.Plies()) + " plies";
        End("", false);
        break;
      }
      if (!lastMove_.empty() && DisturbBetweenMoves()) continue;
      if (!OneMove()) break;
    }
    report_.plies = referee_.Plies();
    if (!report_.failures.empty()) report_.how = "stopped by a failure";
    return report_;
  }

 private:
  Player& ToMove() { return referee_.SideToMove() == WHITE ? white_ : black_; }
  Player& Opponent(const Player& p) { return &p == &white_ ? black_ : white_; }
  static const char* ColourName(const Player& p) { return p.colour == WHITE ? "White" : "Black"; }
  std::string Who(const Player& p) { return std::string(ColourName(p)) + " (" + p.name + ")"; }

  bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

  void Note(const Player& p, const char* direction, const std::string& text) {
    char stamp[32];
    snprintf(stamp, sizeof stamp, "%9.3f %s %s ", SoakClock() - start_, ColourName(p), direction);
    report_.transcript.push_back(stamp + text);
  }

  void Fail(const std::string& what) {
    report_.failures.push_back(what);
    report_.transcript.push_back("FAILURE: " + what);
  }

  void Send(Player& p, const std::string& line) {
    Note(p, "<", line);
    p.engine->Send(line);
  }

  // An engine that does not poll sees input during a search only after the interrupt signal.
  void Nudge(Player& p) {
    if (!p.needsInterrupt) return;
    Note(p, "!", "interrupt");
    p.engine->Interrupt();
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

  // Checks every engine makes of any line: refused moves, errors, announcements.
  void Inspect(Player& p, const std::string& line) {
    if (line.rfind("Illegal move: ", 0) == 0 && line != "Illegal move: ?") Fail(Who(p) + " refused a move: " + line);
    if (line.rfind("Error", 0) == 0) Fail(Who(p) + " reported: " + line);
    if (line.rfind("my move is ", 0) == 0) p.announced = Trim(line.substr(11));
    if (line == ResignationLine(WHITE) || line == ResignationLine(BLACK)) p.resignation = line;
  }

  // Sends each engine a comment line and reads until both have echoed it, so
  // that everything sent before has been carried out. At the end of a game
  // moves of searches that the stop cut short may come first, and result lines
  // must be the ones the final position calls for.
  bool Sync(bool ending, Player* mustAnnounce = nullptr) {
    const std::string tag = "# sync " + std::to_string(++syncCount_);
    const std::string expected = referee_.ResultLine();
    bool echoed[2] = {false, false}, announced = false;
    for (Player* p : {&white_, &black_}) Send(*p, tag);
    const double deadline = SoakClock() + settings_.hangSeconds;
    double renudge = SoakClock() + RenudgeSeconds;
    while (!echoed[0] || !echoed[1]) {
      Player* from = nullptr;
      std::string line, move;
      const Arrival arrival = NextLine(std::min(deadline, renudge), from, line);
      if (arrival == Arrival::Gone) {
        FailGone(*from);
        return false;
      }
      if (arrival == Arrival::Deadline) {
        if (SoakClock() >= deadline) {
          Fail(std::string("no echo of \"") + tag + "\" within " + std::to_string(int(settings_.hangSeconds)) + " s");
          return false;
        }
        if (ending)
          for (Player* p : {&white_, &black_})
            if (!echoed[p == &black_]) Nudge(*p);
        renudge = SoakClock() + RenudgeSeconds;
        continue;
      }
      Inspect(*from, line);
      if (line == tag) {
        echoed[from == &black_] = true;
      } else if (IsResultLine(line) && line.find("resigns}") == std::string::npos) {
        if (!ending || line != expected) Fail(Who(*from) + " printed \"" + line + "\"; the position calls for \"" + expected + "\"");
        announced |= from == mustAnnounce;
      } else if (MoveLine(line, move) && !ending) {
        Fail(Who(*from) + " moved while it should only carry out commands");
      }
    }
    if (mustAnnounce && !announced)
      Fail(Who(*mustAnnounce) + " did not print \"" + expected + "\" after the game's last move");
    return report_.failures.empty();
  }

  // A new game; nudge when an engine may be searching (a new game in the middle
  // of one). Never before the engines have started: the signal would end them.
  bool Begin(bool nudge) {
    referee_.NewGame();
    lastMove_.clear();
    for (Player* p : {&white_, &black_}) {
      p->clock = control_.seconds * 100L;
      p->moves = 0;
      p->resignation.clear();
      Send(*p, "new");
      if (nudge) Nudge(*p);
      Send(*p, control_.LevelCommand());
      Send(*p, p->ponder ? "hard" : "easy");
      Send(*p, p->post ? "post" : "nopost");
    }
    return Sync(false);
  }

  // The end of a game: the engine that has not seen the last move gets it when
  // deliver is set, both stop, and their result lines are checked.
  void End(const std::string& lastMove, bool deliver) {
    Player& receiver = ToMove();
    if (deliver) {
      Send(receiver, lastMove);
      Nudge(receiver);
    }
    for (Player* p : {&white_, &black_}) {
      Send(*p, "force");
      Nudge(*p);
    }
    const int state = referee_.State();
    Sync(true, deliver && (state == GAME_MATE || state == GAME_STALEMATE) ? &receiver : nullptr);
  }

  // Between moves: take moves back, or start a new game, as a GUI's user may.
  bool DisturbBetweenMoves() {
    if (Chance(settings_.disturbance * UndoChance)) {
      TakeBack();
      return true;
    }
    if (!restarted_ && Chance(settings_.disturbance * NewGameChance)) {
      restarted_ = true;
      report_.disturbances.newGames++;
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
    for (Player* p : {&white_, &black_}) {
      Send(*p, "force");
      Nudge(*p);
    }
    Send(next, lastMove_);
    const bool remove = referee_.Plies() >= 2 && Chance(0.5);
    for (Player* p : {&white_, &black_}) Send(*p, remove ? "remove" : "undo");
    referee_.TakeBack(remove ? 2 : 1);
    (remove ? report_.disturbances.removes : report_.disturbances.undos)++;
    lastMove_.clear();
    if (!Sync(false)) return;
    Send(Opponent(ToMove()), "white");  // plays the side not to move once more
  }

  std::string ClockLine(Player& p) {
    const long elapsed = &p == &ToMove() ? static_cast<long>((SoakClock() - moveStart_) * 100) : 0;
    if (Chance(0.5)) return "time " + std::to_string(p.clock - elapsed);
    return "otim " + std::to_string(Opponent(p).clock);
  }

  std::string PostLine(Player& p) {
    p.post = !p.post;
    return p.post ? "post" : "nopost";
  }

  // During the search of the engine to move: a line or the interrupt for it,
  // or a line for the other engine while it ponders.
  void DisturbSearch(Player& mover) {
    Player& other = Opponent(mover);
    Disturbances& d = report_.disturbances;
    if (other.ponder && Chance(0.3)) {
      Send(other, Chance(0.5) ? ClockLine(other) : PostLine(other));
      Nudge(other);
      d.pondererLines++;
      return;
    }
    switch (Pick(4)) {
      case 0:
        Send(mover, "?");
        Nudge(mover);
        d.moveNow++;
        break;
      case 1:
        Note(mover, "!", "interrupt");
        mover.engine->Interrupt();
        (mover.needsInterrupt ? d.interrupts : d.ignoredInterrupts)++;
        break;
      case 2:
        Send(mover, ClockLine(mover));
        Nudge(mover);
        d.clockLines++;
        break;
      default:
        Send(mover, PostLine(mover));
        Nudge(mover);
        d.postLines++;
        break;
    }
  }

  // Reads until the engine to move announces its move; false after a failure.
  bool AwaitMove(Player& mover, std::string& move) {
    const double deadline = moveStart_ + std::max(mover.clock, 0L) / 100.0 + settings_.timeMargin + settings_.hangSeconds;
    double disturbAt = std::numeric_limits<double>::infinity();
    if (Chance(settings_.disturbance)) disturbAt = moveStart_ + std::uniform_real_distribution<double>(0, LatestDisturbance)(random_);
    for (;;) {
      Player* from = nullptr;
      std::string line, text;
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
      Inspect(*from, line);
      if (from == &mover && line.rfind("your move is ", 0) == 0 && mover.ponder)
        report_.ponderMissNotice.push_back(SoakClock() - moveStart_);
      const bool isMove = MoveLine(line, text);
      if (from == &mover && isMove) {
        move = text;
        return true;
      }
      if (from != &mover && isMove) Fail(Who(*from) + " moved out of turn: " + line);
      if (IsResultLine(line) && line.find("resigns}") == std::string::npos)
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
      Inspect(*from, line);
      if (!IsResultLine(line)) continue;
      if (from != &mover || line != expected)
        Fail(Who(*from) + " printed \"" + line + "\"; the position calls for \"" + expected + "\"");
      return;
    }
    Fail(Who(mover) + " did not print \"" + expected + "\" after its move ended the game");
  }

  // Takes the time of the move off the engine's clock. A move that took longer
  // than the whole clock held, by more than the margin, is a failure of the
  // engine's time keeping; a clock that runs down over several moves is a game
  // lost on time, as a GUI rules it. True while the clock holds time.
  bool ChargeClock(Player& mover) {
    const double elapsed = SoakClock() - moveStart_;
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
    End(lastMove, deliver);
  }

  bool OneMove() {
    Player& mover = ToMove();
    Player& other = Opponent(mover);
    mover.announced.clear();
    Send(mover, "time " + std::to_string(mover.clock));
    Send(mover, "otim " + std::to_string(other.clock));
    Send(mover, lastMove_.empty() ? "go" : lastMove_);
    Nudge(mover);
    moveStart_ = SoakClock();
    std::string move, longNotation;
    if (!AwaitMove(mover, move)) return false;
    const bool timeLeft = ChargeClock(mover);
    if (!referee_.Play(move, longNotation)) {
      Fail(Who(mover) + " played \"" + move + "\", no legal move after " + std::to_string(referee_.Plies()) + " plies");
      return false;
    }
    if (mover.announced != longNotation)
      Fail(Who(mover) + " announced \"" + mover.announced + "\" for " + move + " (" + longNotation + ")");
    const std::string winner = mover.colour == WHITE ? "0-1" : "1-0";
    if (!mover.resignation.empty()) {
      if (mover.resignation != ResignationLine(mover.colour))
        Fail(Who(mover) + " resigned for the other side: " + mover.resignation);
      EndGame(winner, std::string(ColourName(mover)) + " resigns", "", false);
      return false;
    }
    const int state = referee_.State();
    if (state != GAME_GOES_ON) {  // a move that ends the game ends it, time or not
      AwaitResult(mover);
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
    lastMove_ = move;
    return true;
  }

  Player& white_;
  Player& black_;
  const TimeControl& control_;
  const SoakSettings& settings_;
  std::mt19937& random_;
  Referee& referee_;
  GameReport report_;
  std::string lastMove_;  // the last move, not yet sent to the engine to move ("go" when empty)
  double start_ = 0, moveStart_ = 0;
  bool restarted_ = false;
  static inline int syncCount_ = 0;
};

}  // namespace

std::string TimeControl::LevelCommand() const {
  char text[64];
  snprintf(text, sizeof text, "level %d %d:%02d %d", moves, seconds / 60, seconds % 60, increment);
  return text;
}

void Disturbances::Add(const Disturbances& d) {
  moveNow += d.moveNow;
  interrupts += d.interrupts;
  ignoredInterrupts += d.ignoredInterrupts;
  clockLines += d.clockLines;
  postLines += d.postLines;
  pondererLines += d.pondererLines;
  undos += d.undos;
  removes += d.removes;
  newGames += d.newGames;
}

GameReport PlayGame(Player& white, Player& black, const TimeControl& control, const SoakSettings& settings,
                    std::mt19937& random, Referee& referee) {
  white.colour = WHITE;
  black.colour = BLACK;
  return Game(white, black, control, settings, random, referee).Play();
}
