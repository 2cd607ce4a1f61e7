// SPDX-License-Identifier: GPL-3.0-or-later
// The xboard protocols as a GUI speaks them. Protocol 1: "xboard", moves as
// bare words, "N. ... MOVE" lines back, comments echoed (the probe), "?" and
// the interrupt during searches. Protocol 2 adds the feature handshake,
// "usermove", "move MOVE", "result" at the end of a game, "playother", and
// ping: every "pong" comes in the order of the pings, and a ping sent during
// the engine's own search is answered only after that search has ended.
#include <cctype>
#include <cstdlib>
#include <cstdio>
#include <deque>

#include "engine_protocol.h"

namespace {

std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool StartsWith(const std::string& line, const char* head) { return line.rfind(head, 0) == 0; }

bool IsResultLine(const std::string& line) {
  for (const char* head : {"1-0 {", "0-1 {", "1/2-1/2 {"})
    if (StartsWith(line, head)) return true;
  return false;
}

// The protocol-1 move line "12. ... e2e4 ": the move is the word after the dots.
bool MoveLine(const std::string& line, std::string& move) {
  size_t digits = 0;
  while (digits < line.size() && isdigit(static_cast<unsigned char>(line[digits]))) digits++;
  if (digits == 0 || line.compare(digits, 6, ". ... ") != 0) return false;
  move = Trim(line.substr(digits + 6));
  return !move.empty() && move.find(' ') == std::string::npos;
}

// "tellics whisper depth=7; eval=+0.12; nodes=N; nps=M": the report that
// follows every search. The engine works its speed out from whole seconds
// once a search lasts one, so only a shorter search gives its time back: the
// seconds, or -1.
double WhisperedTime(const std::string& line) {
  if (!StartsWith(line, "tellics whisper depth=")) return -1;
  const size_t nodes = line.find("nodes="), nps = line.find("nps=");
  if (nodes == std::string::npos || nps == std::string::npos) return -1;
  const double n = atof(line.c_str() + nodes + 6), speed = atof(line.c_str() + nps + 4);
  return speed > 0 && n / speed < 1 ? n / speed : -1;
}

class XboardProtocol : public EngineProtocol {
 public:
  XboardProtocol(bool needsInterrupt, std::mt19937& random) : EngineProtocol(random), needsInterrupt_(needsInterrupt) {}

  void Configure(Conversation&, bool ponder, bool post) override {
    ponder_ = ponder;
    post_ = post;
  }

  void NewGame(Conversation& c, const TimeControl& control, bool nudge) override {
    Send(c, "new", nudge);
    ownSearch_ = false;
    hint_.clear();
    c.Send(control.LevelCommand());
    c.Send(ponder_ ? "hard" : "easy");
    c.Send(post_ ? "post" : "nopost");
  }

  bool Settled() const override { return true; }

  void RequestMove(Conversation& c, const MoveRequest& r) override {
    clock_ = r.clock;
    otherClock_ = r.otherClock;
    requested_ = c.Now();
    searchTime_ = -1;
    announced_.clear();
    c.Send("time " + std::to_string(r.clock));
    c.Send("otim " + std::to_string(r.otherClock));
    SendMove(c, r.lastMove);
    ownSearch_ = true;
    hint_.clear();
  }

  void AfterOwnMove(Conversation&, const MoveRequest& r, const std::string&) override {
    clock_ = r.clock;
    otherClock_ = r.otherClock;
  }

  void Stop(Conversation& c, const std::string& result) override {
    Send(c, StopLine(result), true);
    ownSearch_ = false;
    hint_.clear();
    Abandoned();
  }

  bool DeliverMove(Conversation& c, const std::string& move) override {
    Send(c, MoveText(move), true);
    return true;
  }

  void TakeBack(Conversation& c, int plies) override { c.Send(plies == 2 ? "remove" : "undo"); }

  void DisturbPondering(Conversation& c) override {
    const int kind = Pick(PonderingDisturbances());
    if (kind == 0) Send(c, ClockLine(c, false), true), counts_.Count("time/otim to a pondering engine");
    else if (kind == 1) Send(c, PostLine(), true), counts_.Count("post/nopost to a pondering engine");
    else DisturbPonderingMore(c, kind);
  }

  void DisturbSearch(Conversation& c) override {
    switch (Pick(4 + MoreSearchDisturbances())) {
      case 0:
        Send(c, "?", true);
        counts_.Count("?");
        break;
      case 1:
        c.Interrupt();
        counts_.Count(needsInterrupt_ ? "interrupt" : "interrupt (ignored)");
        break;
      case 2:
        Send(c, ClockLine(c, true), true);
        counts_.Count("time/otim");
        break;
      case 3:
        Send(c, PostLine(), true);
        counts_.Count("post/nopost");
        break;
      default:
        DisturbSearchMore(c);
        break;
    }
  }

  bool Pondering() const override { return ponder_ && !hint_.empty(); }
  bool PonderingOn(const std::string& move, const std::string& longNotation) const override {
    return Pondering() && (hint_ == move || hint_ == longNotation);
  }

  double EngineSearchTime() const override { return searchTime_; }

  bool ClaimsResults() const override { return true; }

  void Quit(Conversation& c) override { c.Send("quit"); }

  bool GoodEnd(const std::vector<std::string>& lines) const override {
    for (const std::string& line : lines)
      if (line == "Good bye!") return true;
    return false;
  }

 protected:
  // A line the engine may read during a search: with the interrupt after it
  // for an engine that needs one.
  void Send(Conversation& c, const std::string& line, bool nudge) {
    c.Send(line);
    if (nudge && needsInterrupt_) c.Interrupt();
  }

  // The lines both protocols read alike; false when the line is none of them.
  bool HearCommon(Conversation& c, const std::string& line, Heard& heard) {
    if (StartsWith(line, "Illegal move") && line != "Illegal move: ?") c.Fail("refused a move: " + line);
    else if (StartsWith(line, "Error")) c.Fail("reported: " + line);
    else if (StartsWith(line, "Hint: ")) hint_ = Trim(line.substr(6));
    else if (StartsWith(line, "tellics whisper ")) searchTime_ = WhisperedTime(line);
    else if (IsResultLine(line)) heard = {line.find("resigns}") != std::string::npos ? Heard::Kind::Resignation : Heard::Kind::Result, line, ""};
    else return false;
    return true;
  }

  // The engine's move: its own search has ended.
  Heard MoveHeard(const std::string& move) {
    ownSearch_ = false;
    MoveMade();
    return {Heard::Kind::Move, move, ""};
  }

  std::string ClockLine(Conversation& c, bool searching) {
    const long elapsed = searching ? static_cast<long>((c.Now() - requested_) * 100) : 0;
    if (Chance(0.5)) return "time " + std::to_string(clock_ - elapsed);
    return "otim " + std::to_string(otherClock_);
  }

  std::string PostLine() {
    post_ = !post_;
    return post_ ? "post" : "nopost";
  }

  virtual void SendMove(Conversation& c, const std::string& move) = 0;
  virtual std::string MoveText(const std::string& move) const = 0;
  virtual std::string StopLine(const std::string& result) const = 0;
  virtual int PonderingDisturbances() const { return 2; }
  virtual void DisturbPonderingMore(Conversation&, int) {}
  virtual int MoreSearchDisturbances() const { return 0; }
  virtual void DisturbSearchMore(Conversation&) {}
  virtual void MoveMade() {}
  virtual void Abandoned() {}

  bool needsInterrupt_;
  bool ponder_ = false, post_ = false;
  bool ownSearch_ = false;      // between a move request and the engine's move
  std::string hint_;            // the move the engine said it ponders on
  std::string announced_;       // protocol 1's "my move is" text
  double searchTime_ = -1;
  long clock_ = 0, otherClock_ = 0;
  double requested_ = 0;
};

class Xboard1 final : public XboardProtocol {
 public:
  using XboardProtocol::XboardProtocol;
  ProtocolKind Kind() const override { return ProtocolKind::Xboard1; }

  bool Open(Conversation& c) override {
    c.Send("xboard");
    return false;
  }
  bool Opened(Conversation&, const std::string&) override { return true; }

  // A comment: the console echoes it once all before it is done.
  void Probe(Conversation& c) override {
    probe_ = "# sync " + std::to_string(++probes_);
    c.Send(probe_);
  }

  // Plays the side not to move: in protocol 1 "white" and "black" both make an
  // engine in force mode play the other side from the one to move.
  void Resume(Conversation& c) override { c.Send("white"); }

  Heard Hear(Conversation& c, const std::string& line) override {
    Heard heard;
    std::string move;
    if (HearCommon(c, line, heard)) return heard;
    if (line == probe_) return {Heard::Kind::Answer, line, ""};
    if (StartsWith(line, "my move is ")) announced_ = Trim(line.substr(11));
    else if (StartsWith(line, "your move is ")) {
      searchTime_ = -1;  // what came before was the report of the ponder search the move ended
      return {Heard::Kind::Noticed, line, ""};
    }
    else if (MoveLine(line, move)) return MoveHeard(move);
    return heard;
  }

  void CheckAnnouncement(Conversation& c, const std::string& longNotation) override {
    if (announced_ != longNotation) c.Fail("announced \"" + announced_ + "\" for " + longNotation);
  }

 private:
  void SendMove(Conversation& c, const std::string& move) override { Send(c, move.empty() ? "go" : move, true); }
  std::string MoveText(const std::string& move) const override { return move; }
  std::string StopLine(const std::string&) const override { return "force"; }

  std::string probe_;
  static inline int probes_ = 0;
};

class Xboard2 final : public XboardProtocol {
 public:
  using XboardProtocol::XboardProtocol;
  ProtocolKind Kind() const override { return ProtocolKind::Xboard2; }

  bool Open(Conversation& c) override {
    c.Send("xboard");
    c.Send("protover 2");
    return true;
  }

  // The features, each accepted as a client does, until "done=1". The engine
  // asks for the interrupt exactly when it cannot poll its input.
  bool Opened(Conversation& c, const std::string& line) override {
    if (!StartsWith(line, "feature ")) return false;
    bool done = false;
    for (size_t at = 8; at < line.size();) {
      const size_t equals = line.find('=', at);
      if (equals == std::string::npos) break;
      const std::string name = line.substr(at, equals - at);
      size_t end = equals + 1;
      if (end < line.size() && line[end] == '"') end = line.find('"', end + 1) + 1;
      else end = line.find(' ', end);
      if (end == std::string::npos || end == 0) end = line.size();
      const std::string value = line.substr(equals + 1, end - equals - 1);
      if (name == "done") done = value == "1";
      else c.Send("accepted " + name);
      if (name == "sigint" && value != (needsInterrupt_ ? "1" : "0"))
        c.Fail("asks for sigint=" + value + (needsInterrupt_ ? " but cannot poll" : " but polls its input"));
      if ((name == "ping" || name == "usermove") && value != "1") c.Fail("feature " + name + "=" + value);
      at = end < line.size() ? end + 1 : end;
    }
    return done;
  }

  void Probe(Conversation& c) override { probeNumber_ = SendPing(c, false); }

  void Resume(Conversation& c) override { c.Send("playother"); }

  Heard Hear(Conversation& c, const std::string& line) override {
    Heard heard;
    if (HearCommon(c, line, heard)) return heard;
    if (StartsWith(line, "tellusererror")) c.Fail("reported: " + line);
    else if (line == "resign") return {Heard::Kind::Resignation, line, ""};
    else if (StartsWith(line, "move ")) return MoveHeard(Trim(line.substr(5)));
    else if (StartsWith(line, "pong ")) return Pong(c, atoi(line.c_str() + 5));
    return heard;
  }

  void CheckAnnouncement(Conversation&, const std::string&) override {}

 private:
  struct Ping {
    int number;
    bool heldForMove;  // sent during the engine's own search: the pong follows its end
  };

  void SendMove(Conversation& c, const std::string& move) override {
    Send(c, move.empty() ? "go" : "usermove " + move, true);
  }
  std::string MoveText(const std::string& move) const override { return "usermove " + move; }
  std::string StopLine(const std::string& result) const override { return result.empty() ? "force" : "result " + result; }

  int PonderingDisturbances() const override { return 4; }
  void DisturbPonderingMore(Conversation& c, int kind) override {
    if (kind == 2) SendPing(c, true), counts_.Count("ping to a pondering engine");
    else Send(c, "hint", true), counts_.Count("hint to a pondering engine");
  }
  int MoreSearchDisturbances() const override { return 2; }
  void DisturbSearchMore(Conversation& c) override {
    if (Chance(0.5)) {
      SendPing(c, true);
      counts_.Count("ping");
    } else {
      Send(c, "hint", true);
      counts_.Count("hint");
    }
  }

  int SendPing(Conversation& c, bool nudge) {
    const int number = ++pings_;
    pending_.push_back({number, ownSearch_});
    Send(c, "ping " + std::to_string(number), nudge);
    return number;
  }

  Heard Pong(Conversation& c, int number) {
    if (pending_.empty() || pending_.front().number != number) {
      c.Fail("answered \"pong " + std::to_string(number) + "\"; the oldest ping waiting is " +
             (pending_.empty() ? std::string("none") : std::to_string(pending_.front().number)));
      return {};
    }
    if (pending_.front().heldForMove)
      c.Fail("answered ping " + std::to_string(number) + " during its own search, before its move");
    pending_.pop_front();
    if (number == probeNumber_) return {Heard::Kind::Answer, "pong " + std::to_string(number), ""};
    return {};
  }

  // The search ended, with a move or abandoned by a command: pings held for it may be answered.
  void MoveMade() override {
    for (Ping& p : pending_) p.heldForMove = false;
  }
  void Abandoned() override { MoveMade(); }

  std::deque<Ping> pending_;
  int probeNumber_ = -1;
  static inline int pings_ = 0;
};

}  // namespace

std::unique_ptr<EngineProtocol> MakeXboardProtocol(ProtocolKind kind, bool needsInterrupt, std::mt19937& random) {
  if (kind == ProtocolKind::Xboard1) return std::make_unique<Xboard1>(needsInterrupt, random);
  return std::make_unique<Xboard2>(needsInterrupt, random);
}
