// SPDX-License-Identifier: GPL-3.0-or-later
// UCI as a GUI speaks it: the GUI keeps the game and sends the whole position
// with every "go"; the engine ponders only when asked ("go ponder" on the
// reply it named), and "ponderhit" or "stop" ends that. Checked here: every
// go gets exactly one bestmove, a bestmove to "go ponder" waits for ponderhit
// or stop, stop is answered within its limit, and isready is answered while
// a search runs. Disturbances: isready and stop during searches, and after
// a ponder miss the new position and go sent at once behind the stop.
#include <cstdlib>
#include <deque>

#include "board/piece.h"
#include "engine_protocol.h"

namespace {

bool StartsWith(const std::string& line, const char* head) { return line.rfind(head, 0) == 0; }

// The word after name in an info line, or empty.
std::string WordAfter(const std::string& line, const std::string& name) {
  const std::string key = " " + name + " ";
  const size_t at = line.find(key);
  if (at == std::string::npos) return "";
  const size_t start = at + key.size();
  return line.substr(start, line.find(' ', start) - start);
}

// Messages of the engine's that say a command of the GUI's was refused or
// not understood: the soak sends only commands the engine must take.
bool IsComplaint(const std::string& text) {
  for (const char* head : {"unknown command", "position:", "go:", "setoption:"})
    if (StartsWith(text, head)) return true;
  return false;
}

class Uci final : public EngineProtocol {
 public:
  Uci(const ProtocolLimits& limits, std::mt19937& random) : EngineProtocol(random), limits_(limits) {}

  ProtocolKind Kind() const override { return ProtocolKind::Uci; }

  bool Open(Conversation& c) override {
    c.Send("uci");
    return true;
  }
  bool Opened(Conversation&, const std::string& line) override { return line == "uciok"; }

  void Configure(Conversation& c, bool ponder, bool) override {
    ponder_ = ponder;
    c.Send(std::string("setoption name Ponder value ") + (ponder ? "true" : "false"));
  }

  void NewGame(Conversation& c, const TimeControl&, bool) override {
    Stop(c, "");
    ponderMove_.clear();
    c.Send("ucinewgame");
  }

  void Probe(Conversation& c) override { SendIsReady(c, true); }

  bool Settled() const override { return goes_.empty(); }

  void RequestMove(Conversation& c, const MoveRequest& r) override {
    searchTime_ = -1;
    if (!goes_.empty() && goes_.back().ponder && !goes_.back().cancelled && !goes_.back().hit) {
      Go& pondering = goes_.back();
      if (r.lastMove == ponderMove_) {
        c.Send("ponderhit");
        pondering.hit = true;
        counts_.Count("ponderhit");
        return;
      }
      Cancel(c, pondering);
      counts_.Count("ponder miss");
      if (Chance(0.5)) {
        deferred_ = r;  // the new position waits for the ponder search's bestmove
        deferredMoves_ = *r.moves;
        deferred_.moves = &deferredMoves_;
        haveDeferred_ = true;
        counts_.Count("stop, bestmove, then position and go");
        return;
      }
      counts_.Count("stop, position and go at once");
    }
    SendGo(c, r, "", false);
  }

  // A GUI with pondering on asks the engine to ponder on the reply it named.
  void AfterOwnMove(Conversation& c, const MoveRequest& next, const std::string&) override {
    if (!ponder_ || ponderMove_.empty()) return;
    SendGo(c, next, ponderMove_, true);
    counts_.Count("go ponder");
  }

  void Stop(Conversation& c, const std::string&) override {
    haveDeferred_ = false;
    for (Go& g : goes_)
      if (!g.cancelled) Cancel(c, g);
  }

  bool DeliverMove(Conversation&, const std::string&) override { return false; }
  void TakeBack(Conversation&, int) override {}
  void Resume(Conversation&) override {}

  void DisturbSearch(Conversation& c) override {
    if (Chance(0.5)) {
      SendIsReady(c, false);
      counts_.Count("isready");
    } else if (!goes_.empty() && !goes_.back().stopped) {
      c.Send("stop");
      goes_.back().stopped = true;
      goes_.back().stopSent = c.Now();
      counts_.Count("stop");
    }
  }

  void DisturbPondering(Conversation& c) override {
    SendIsReady(c, false);
    counts_.Count("isready to a pondering engine");
  }

  Heard Hear(Conversation& c, const std::string& line) override {
    if (line == "readyok") return ReadyOk(c);
    if (StartsWith(line, "bestmove")) return BestMove(c, line);
    if (StartsWith(line, "info string ")) {
      if (IsComplaint(line.substr(12))) c.Fail("reported: " + line);
    } else if (StartsWith(line, "info ")) {
      const std::string time = WordAfter(line, "time");
      if (!time.empty()) searchTime_ = atof(time.c_str()) / 1000;
    }
    return {};
  }

  bool Pondering() const override { return !goes_.empty() && goes_.back().ponder && !goes_.back().cancelled; }
  bool PonderingOn(const std::string& move, const std::string&) const override {
    return Pondering() && move == ponderMove_;
  }

  double EngineSearchTime() const override { return searchTime_; }
  void CheckAnnouncement(Conversation&, const std::string&) override {}
  bool ClaimsResults() const override { return false; }

  void Quit(Conversation& c) override { c.Send("quit"); }
  bool GoodEnd(const std::vector<std::string>&) const override { return true; }

 private:
  struct Go {
    bool ponder = false;
    bool hit = false;        // "ponderhit" made it the real search
    bool stopped = false;    // "stop" sent: the bestmove is due at once
    bool cancelled = false;  // its bestmove is not a move of the game
    double stopSent = 0;
  };
  struct IsReady {
    double sent;
    bool probe;
    bool duringSearch;
  };

  static std::string Position(const MoveRequest& r, const std::string& extra) {
    std::string line = "position startpos";
    if (!r.moves->empty() || !extra.empty()) line += " moves";
    for (const std::string& m : *r.moves) line += " " + m;
    if (!extra.empty()) line += " " + extra;
    return line;
  }

  // The clocks in milliseconds, White's first, as GUIs send them.
  void SendGo(Conversation& c, const MoveRequest& r, const std::string& extra, bool ponder) {
    c.Send(Position(r, extra));
    const bool white = r.sideToMove == WHITE;
    const long whiteClock = white ? r.clock : r.otherClock, blackClock = white ? r.otherClock : r.clock;
    std::string go = ponder ? "go ponder" : "go";
    go += " wtime " + std::to_string(whiteClock * 10) + " btime " + std::to_string(blackClock * 10);
    if (r.control->increment) {
      const std::string inc = std::to_string(r.control->increment * 1000);
      go += " winc " + inc + " binc " + inc;
    }
    if (r.movesToGo) go += " movestogo " + std::to_string(r.movesToGo);
    c.Send(go);
    goes_.push_back({ponder});
  }

  void Cancel(Conversation& c, Go& g) {
    if (!g.stopped) {
      c.Send("stop");
      g.stopped = true;
      g.stopSent = c.Now();
    }
    g.cancelled = true;
  }

  void SendIsReady(Conversation& c, bool probe) {
    readies_.push_back({c.Now(), probe, !goes_.empty()});
    c.Send("isready");
  }

  Heard ReadyOk(Conversation& c) {
    if (readies_.empty()) {
      c.Fail("answered \"readyok\" to no isready");
      return {};
    }
    const IsReady r = readies_.front();
    readies_.pop_front();
    if (r.duringSearch) c.Measure("isready answered during a search", c.Now() - r.sent);
    if (r.probe) return {Heard::Kind::Answer, "readyok", ""};
    return {};
  }

  Heard BestMove(Conversation& c, const std::string& line) {
    if (goes_.empty()) {
      c.Fail("\"" + line + "\" answers no go");
      return {};
    }
    const Go g = goes_.front();
    goes_.pop_front();
    const double now = c.Now();
    for (const IsReady& r : readies_)
      if (r.duringSearch && now - r.sent > limits_.readyAnswer)
        c.Fail("an isready sent during the search waited " + std::to_string(now - r.sent) + " s, until its bestmove");
    if (g.stopped) {
      c.Measure("stop answered", now - g.stopSent);
      if (now - g.stopSent > limits_.stopAnswer)
        c.Fail("answered stop after " + std::to_string(now - g.stopSent) + " s");
    }
    if (g.ponder && !g.hit && !g.stopped) c.Fail("answered go ponder before ponderhit or stop: " + line);
    if (g.cancelled) {
      if (haveDeferred_ && goes_.empty()) {
        haveDeferred_ = false;
        SendGo(c, deferred_, "", false);
      }
      return {};
    }
    // "bestmove MOVE [ponder REPLY]"
    const std::string rest = line.size() > 9 ? line.substr(9) : "";
    const std::string move = rest.substr(0, rest.find(' '));
    const std::string reply = WordAfter(" " + rest + " ", "ponder");
    ponderMove_ = reply;
    return {Heard::Kind::Move, move, reply};
  }

  ProtocolLimits limits_;
  bool ponder_ = false;
  std::deque<Go> goes_;        // goes not yet answered, oldest first
  std::deque<IsReady> readies_;
  std::string ponderMove_;     // the reply named with the engine's last move
  MoveRequest deferred_;
  std::vector<std::string> deferredMoves_;
  bool haveDeferred_ = false;
  double searchTime_ = -1;
};

}  // namespace

std::unique_ptr<EngineProtocol> MakeUciProtocol(const ProtocolLimits& limits, std::mt19937& random) {
  return std::make_unique<Uci>(limits, random);
}
