// SPDX-License-Identifier: GPL-3.0-or-later
// Developer tool: plays many fast games between the engine's own programs
// (velmora against velmora and against velmoraf -o -) over xboard protocol 1,
// xboard protocol 2 and UCI, with pondering on and off and the disturbances of
// each protocol, and checks every game: no crash, no hang, no illegal move, no
// time loss beyond a margin, correct result lines, the rules of each
// protocol's dialogue, a clean end at "quit". The Windows programs run
// through a launcher (--launcher wine). Prints the figures; status 1 after
// any failure.
//
//   soak --velmora PATH --velmoraf PATH [--launcher WORDS] [--protocols LIST]
//        [--mixed] [--controls M:S:I,...] [--games N] [--seed N] [--data DIR] [--margin SECONDS]
//        [--hang SECONDS] [--stop-limit SECONDS] [--max-plies N]
//        [--disturbance P] [--transcripts DIR] [--moves FILE] [--quiet]
//
// LIST is a comma-separated choice of xboard1, xboard2 and uci (default
// xboard1,xboard2,uci); each match takes the next in turn, both sides alike,
// or with --mixed each side its own at random. velmoraf cannot speak UCI: it
// plays xboard2 where UCI falls to it. --moves writes every engine move's
// clock, limits and time spent, one line each; --transcripts keeps the
// dialogue of every game that failed, was lost on time or had a move more
// than 0.02 s beyond its hard limit. --controls names the time
// controls each match draws from (moves per control, seconds, increment);
// by default 5 s, 8 s, 30 moves in 3 s and 2 s + 1 s.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine_channel.h"
#include "engine_protocol.h"
#include "referee.h"
#include "soak_game.h"
#include "temp_folder.h"

namespace {

struct Options {
  int games = 300;
  unsigned seed = static_cast<unsigned>(time(nullptr));
  std::string velmora, velmoraf, data, transcripts, movesFile;
  std::vector<std::string> launcher;
  std::vector<ProtocolKind> protocols = {ProtocolKind::Xboard1, ProtocolKind::Xboard2, ProtocolKind::Uci};
  std::vector<TimeControl> controls;  // drawn from for each match; the fast controls when empty
  bool mixed = false;
  bool quiet = false;
  SoakSettings settings;
};

// Fast controls of every kind; the one with an increment gives the longest games, so it comes up least.
const TimeControl TimeControls[] = {{0, 5, 0}, {0, 5, 0}, {0, 8, 0}, {0, 8, 0}, {30, 3, 0}, {30, 3, 0}, {0, 2, 1}};

std::vector<std::string> Words(const std::string& text, char separator) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string word; std::getline(in, word, separator);)
    if (!word.empty()) words.push_back(word);
  return words;
}

bool ReadProtocols(const std::string& text, std::vector<ProtocolKind>& protocols) {
  protocols.clear();
  for (const std::string& name : Words(text, ',')) {
    ProtocolKind kind;
    if (!ReadProtocolName(name, kind)) return false;
    protocols.push_back(kind);
  }
  return !protocols.empty();
}

// "moves:seconds:increment" items, as "0:5:0,30:3:0".
bool ReadControls(const std::string& text, std::vector<TimeControl>& controls) {
  controls.clear();
  for (const std::string& item : Words(text, ',')) {
    TimeControl c;
    char end;
    if (sscanf(item.c_str(), "%d:%d:%d%c", &c.moves, &c.seconds, &c.increment, &end) != 3 || c.moves < 0 ||
        c.seconds <= 0 || c.increment < 0)
      return false;
    controls.push_back(c);
  }
  return !controls.empty();
}

bool ReadOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; i++) {
    const std::string name = argv[i];
    if (name == "--quiet" || name == "--mixed") {
      (name == "--quiet" ? o.quiet : o.mixed) = true;
      continue;
    }
    if (i + 1 >= argc) return false;
    const char* value = argv[++i];
    if (name == "--games") o.games = atoi(value);
    else if (name == "--seed") o.seed = static_cast<unsigned>(strtoul(value, nullptr, 10));
    else if (name == "--velmora") o.velmora = value;
    else if (name == "--velmoraf") o.velmoraf = value;
    else if (name == "--launcher") o.launcher = Words(value, ' ');
    else if (name == "--protocols") {
      if (!ReadProtocols(value, o.protocols)) return false;
    }
    else if (name == "--controls") {
      if (!ReadControls(value, o.controls)) return false;
    }
    else if (name == "--data") o.data = value;
    else if (name == "--transcripts") o.transcripts = value;
    else if (name == "--moves") o.movesFile = value;
    else if (name == "--margin") o.settings.timeMargin = atof(value);
    else if (name == "--hang") o.settings.hangSeconds = atof(value);
    else if (name == "--stop-limit") o.settings.limits.stopAnswer = atof(value);
    else if (name == "--max-plies") o.settings.maxPlies = atoi(value);
    else if (name == "--disturbance") o.settings.disturbance = atof(value);
    else return false;
  }
  if (o.velmora.empty() || o.velmoraf.empty() || o.games <= 0) return false;
  if (o.controls.empty()) o.controls.assign(std::begin(TimeControls), std::end(TimeControls));
  // The engines start in folders of their own.
  for (std::string* path : {&o.velmora, &o.velmoraf, &o.data})
    if (!path->empty()) *path = std::filesystem::absolute(*path).string();
  return true;
}

bool IsWindowsProgram(const std::string& path) { return path.size() > 4 && path.compare(path.size() - 4, 4, ".exe") == 0; }

// A folder as the program names it: a Windows program under Wine sees the
// Linux root as drive Z:.
std::string ProgramView(const std::string& program, const std::string& folder) {
  if (!IsWindowsProgram(program)) return folder;
  std::string text = std::filesystem::absolute(folder).lexically_normal().string();
  std::replace(text.begin(), text.end(), '/', '\\');
  return "Z:" + text;
}

// One engine of a match with the options it was started with.
struct Contestant {
  std::string label;  // program and protocol
  Player player;
  std::unique_ptr<EngineChannel> channel;
  std::unique_ptr<EngineProtocol> protocol;
};

// Starts the program and shakes hands in its protocol; false, with the
// failure, when it does not answer.
// The engine's options come from the schedule; its protocol's disturbances from random.
bool Start(Contestant& c, bool second, ProtocolKind protocol, const std::string& directory, const Options& o,
           std::mt19937& schedule, std::mt19937& random, std::string& failure) {
  auto coin = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(schedule) < p; };
  if (second && protocol == ProtocolKind::Uci) protocol = ProtocolKind::Xboard2;
  const std::string& program = second ? o.velmoraf : o.velmora;
  c.label = std::string(second ? "velmoraf" : "velmora") + "/" + ProtocolName(protocol);
  std::vector<std::string> arguments;
  if (second) arguments = {"-o", "-"};
  arguments.push_back(coin(0.5) ? "-l+" : "-l-");
  if (coin(0.25)) arguments.push_back("-r800");
  if (!o.data.empty() && coin(0.75)) {
    const std::string data = ProgramView(program, o.data);
    arguments.insert(arguments.end(), {"-P", data, "-S", data});
  } else {
    arguments.push_back("-b-");
  }
  std::string name = c.label;
  for (size_t i = 0; i < arguments.size(); i++) {
    const bool folder = i > 0 && (arguments[i - 1] == "-P" || arguments[i - 1] == "-S");
    name.append(" ").append(folder ? "DATA" : arguments[i]);
  }
  std::filesystem::create_directories(directory);
  std::vector<std::string> command = o.launcher;
  command.push_back(program);
  command.insert(command.end(), arguments.begin(), arguments.end());
  c.channel = std::make_unique<EngineChannel>(command, directory);
  c.protocol = MakeProtocol(protocol, second, o.settings.limits, random);
  Player& p = c.player;
  p.engine = c.channel.get();
  p.protocol = c.protocol.get();
  p.needsInterrupt = second;
  p.ponder = coin(0.5);
  const bool post = coin(0.5);
  p.name = name + (p.ponder ? ", pondering" : "");

  // The handshake, with the conversation of a game that has not begun.
  struct Opening final : Conversation {
    EngineChannel& channel;
    std::string& failure;
    Opening(EngineChannel& ch, std::string& f) : channel(ch), failure(f) {}
    void Send(const std::string& line) override { channel.Send(line); }
    void Interrupt() override {}
    void Fail(const std::string& what) override { failure = what; }
    double Now() const override { return SoakClock(); }
    void Measure(const char*, double) override {}
  } opening(*c.channel, failure);
  if (p.protocol->Open(opening)) {
    const double deadline = SoakClock() + o.settings.hangSeconds;
    bool open = false;
    for (std::string line; !open && failure.empty();) {
      if (c.channel->NextLine(line)) open = p.protocol->Opened(opening, line);
      else if (c.channel->Ended() || SoakClock() > deadline) break;
      else EngineChannel::WaitForOutput({c.channel.get()}, 0.5);
    }
    if (!open && failure.empty()) failure = "no end of the handshake within " + std::to_string(int(o.settings.hangSeconds)) + " s";
  }
  p.protocol->Configure(opening, p.ponder, post);
  if (!failure.empty()) failure = p.name + ": " + failure;
  return failure.empty();
}

// "quit" ends both engines with status 0 after their final report.
std::vector<std::string> Quit(Contestant& c) {
  struct Quitting final : Conversation {
    EngineChannel& channel;
    explicit Quitting(EngineChannel& ch) : channel(ch) {}
    void Send(const std::string& line) override { channel.Send(line); }
    void Interrupt() override {}
    void Fail(const std::string&) override {}
    double Now() const override { return SoakClock(); }
    void Measure(const char*, double) override {}
  } quitting(*c.channel);
  c.protocol->Quit(quitting);
  const int status = c.channel->Finish(30);
  std::vector<std::string> lines;
  for (std::string line; c.channel->NextLine(line);) lines.push_back(line);
  std::vector<std::string> faults;
  if (status != 0) faults.push_back(c.player.name + " at quit: " + c.channel->EndDescription() + "\n" + c.channel->Errors());
  else if (!c.protocol->GoodEnd(lines)) faults.push_back(c.player.name + " ended without its final report");
  return faults;
}

// Median, nine in ten and the longest of a list of seconds.
std::string Spread(std::vector<double> values) {
  if (values.empty()) return "none";
  std::sort(values.begin(), values.end());
  char text[160];
  snprintf(text, sizeof text, "%zu, median %.3f s, 9 in 10 within %.3f s, longest %.3f s", values.size(),
           values[values.size() / 2], values[values.size() * 9 / 10], values.back());
  return text;
}

struct ProtocolFigures {
  int games = 0, lostOnTime = 0;
  double worstOverstep = -1e9;
  std::vector<double> beyondHard, unseen;  // seconds past the hard limit; spent less the engine's own search time
};

struct Figures {
  int games = 0, plies = 0, longest = 0, failedGames = 0, quitFaults = 0, startFaults = 0, engines = 0,
      ponderingGames = 0;
  double worstOverstep = -1e9;
  int lostOnTime = 0, undos = 0, removes = 0, newGames = 0;
  std::map<std::string, std::vector<double>> measures;
  std::map<std::string, int> results, endings, pairings, controls, lostOnTimeByControl;
  std::map<std::string, ProtocolFigures> protocols;
  DisturbanceCounts disturbances;
};

void Transcript(const Options& o, int number, const std::string& heading, const GameReport& r) {
  if (o.transcripts.empty()) return;
  std::filesystem::create_directories(o.transcripts);
  std::ofstream file(o.transcripts + "/game-" + std::to_string(number) + ".txt");
  file << heading << "\n";
  for (const std::string& f : r.failures) file << "FAILURE: " << f << "\n";
  for (const std::string& line : r.transcript) file << line << "\n";
}

// A move not pondered on that took more than 0.02 s beyond the hard limit the
// engine works out for it: its transcript shows what the engine was doing.
bool BeyondHardLimit(const GameReport& r) {
  for (const MoveTiming& m : r.moves)
    if (!m.ponderHit && m.BeyondHard() > 0.02) return true;
  return false;
}

// Every move's clock against the time it took, for the study of time losses.
void WriteMoves(std::ofstream& file, int game, const std::string& control, const GameReport& r) {
  if (!file.is_open()) return;
  for (const MoveTiming& m : r.moves)
    file << game << '\t' << control << '\t' << ProtocolName(m.protocol) << '\t' << m.engine << '\t' << m.ply << '\t'
         << m.clock << '\t' << m.soft << '\t' << m.hard << '\t' << m.spent << '\t' << m.engineTime << '\t'
         << m.ponderHit << '\t' << (r.lostOnTime && &m == &r.moves.back()) << '\n';
}

void Tally(Figures& f, const GameReport& r, const std::string& control, const std::vector<ProtocolKind>& sides) {
  f.plies += r.plies;
  f.longest = std::max(f.longest, r.plies);
  f.worstOverstep = std::max(f.worstOverstep, r.worstOverstep);
  f.lostOnTime += r.lostOnTime;
  if (r.lostOnTime) f.lostOnTimeByControl[control]++;
  f.results[r.result]++;
  f.endings[r.how.rfind("unfinished", 0) == 0 ? "unfinished" : r.how]++;
  f.controls[control]++;
  f.undos += r.undos;
  f.removes += r.removes;
  f.newGames += r.newGames;
  for (const auto& [name, values] : r.measures) f.measures[name].insert(f.measures[name].end(), values.begin(), values.end());
  std::string seen;
  for (ProtocolKind kind : sides) {
    if (seen.find(ProtocolName(kind)) != std::string::npos) continue;
    seen += ProtocolName(kind);
    ProtocolFigures& p = f.protocols[ProtocolName(kind)];
    p.games++;
    if (r.lostOnTime && !r.moves.empty() && r.moves.back().protocol == kind) p.lostOnTime++;
  }
  for (const MoveTiming& m : r.moves) {
    ProtocolFigures& p = f.protocols[ProtocolName(m.protocol)];
    p.worstOverstep = std::max(p.worstOverstep, m.spent - m.clock / 100.0);
    if (m.ponderHit) continue;  // the search began before the move was asked for
    p.beyondHard.push_back(m.BeyondHard());
    if (m.engineTime >= 0) p.unseen.push_back(m.spent - m.engineTime);
  }
}

void PrintFigures(const Figures& f, const Options& o, double seconds) {
  printf("\nsoak: %d games in %.0f s (seed %u)\n", f.games, seconds, o.seed);
  printf("  pairings:");
  for (const auto& [name, n] : f.pairings) printf(" [%s] %d", name.c_str(), n);
  printf("\n  time controls:");
  for (const auto& [name, n] : f.controls) printf(" [%s] %d", name.c_str(), n);
  printf("\n  games with pondering on for at least one engine: %d\n  results:", f.ponderingGames);
  for (const auto& [name, n] : f.results) printf(" %s %d", name.c_str(), n);
  printf("\n  endings:");
  for (const auto& [name, n] : f.endings) printf(" [%s] %d", name.c_str(), n);
  printf("\n  plies: %d, longest game %d\n", f.plies, f.longest);
  printf("  clocks: a move beyond its clock by at most %.2f s (margin %.2f s); games lost on time %d\n",
         std::max(f.worstOverstep, 0.0), o.settings.timeMargin, f.lostOnTime);
  for (const auto& [control, n] : f.lostOnTimeByControl) printf("    lost on time at %s: %d\n", control.c_str(), n);
  for (const auto& [name, p] : f.protocols) {
    printf("  %s: %d games, lost on time %d, a move beyond its clock by at most %.2f s\n", name.c_str(), p.games,
           p.lostOnTime, std::max(p.worstOverstep, 0.0));
    printf("    time spent beyond the hard limit (moves not pondered on): %s\n", Spread(p.beyondHard).c_str());
    printf("    time the engine did not count (spent less its own search time): %s\n", Spread(p.unseen).c_str());
  }
  for (const auto& [name, values] : f.measures) printf("  %s: %s\n", name.c_str(), Spread(values).c_str());
  printf("  disturbances:");
  for (const auto& [name, n] : f.disturbances.counts) printf(" [%s] %d", name.c_str(), n);
  printf("\n    undo %d, remove %d, new game in the middle %d\n", f.undos, f.removes, f.newGames);
  printf("  engines started %d, faults at start %d, faults at quit %d\n  games with failures: %d\n", f.engines,
         f.startFaults, f.quitFaults, f.failedGames);
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ReadOptions(argc, argv, o)) {
    fprintf(stderr,
            "usage: soak --velmora PATH --velmoraf PATH [--launcher WORDS] [--protocols LIST] [--mixed]\n"
            "            [--controls M:S:I,...] [--games N] [--seed N] [--data DIR] [--margin S] [--hang S] [--stop-limit S]\n"
            "            [--max-plies N] [--disturbance P] [--transcripts DIR] [--moves FILE] [--quiet]\n");
    return 2;
  }
  setvbuf(stdout, nullptr, _IOLBF, 0);
  // The schedule (pairings, engine options, controls, games per match) is drawn
  // from the seed alone, before any game; the disturbances inside games follow
  // the games' timing, so they get a stream of their own. A seed thus always
  // plays the same controls and takes about the same time.
  std::mt19937 schedule(o.seed);
  std::mt19937 random(o.seed ^ 0x9e3779b9u);
  Referee referee;
  Figures f;
  const test_support::TempFolder workFolder("velmora-soak");  // the engines' folders, removed at the end
  const std::string work = workFolder.path().string();
  std::ofstream moves;
  if (!o.movesFile.empty()) {
    moves.open(o.movesFile);
    moves << "game\tcontrol\tprotocol\tengine\tply\tclock\tsoft\thard\tspent\tengine_time\tponder_hit\tlost_on_time\n";
  }
  const double start = SoakClock();
  const int protocolCount = static_cast<int>(o.protocols.size());

  for (int match = 0; f.games < o.games; match++) {
    const int kind = (match / protocolCount) % 3;  // velmora-velmora, velmora-velmoraf, velmoraf-velmora
    ProtocolKind sides[2] = {o.protocols[match % protocolCount], o.protocols[match % protocolCount]};
    if (o.mixed)
      for (ProtocolKind& side : sides) side = o.protocols[schedule() % o.protocols.size()];
    const std::string folder = work + "/match-" + std::to_string(match);
    Contestant a, b;
    std::string failure;
    const bool started = Start(a, kind == 2, sides[0], folder + "/a", o, schedule, random, failure) &&
                         Start(b, kind == 1, sides[1], folder + "/b", o, schedule, random, failure);
    f.engines += 2;
    if (!started) {
      f.startFaults++;
      printf("  FAILURE at start: %s\n", failure.c_str());
      continue;
    }
    const TimeControl control = o.controls[schedule() % o.controls.size()];
    const int games = 1 + static_cast<int>(schedule() % 3);
    bool broken = false;
    for (int g = 0; g < games && f.games < o.games && !broken; g++) {
      Player& white = g % 2 ? b.player : a.player;
      Player& black = g % 2 ? a.player : b.player;
      const GameReport r = PlayGame(white, black, control, o.settings, random, referee);
      const int number = ++f.games;
      const std::string heading = "game " + std::to_string(number) + ": " + white.name + " - " + black.name + ", " +
                                  control.LevelCommand();
      Tally(f, r, control.LevelCommand(), {white.protocol->Kind(), black.protocol->Kind()});
      f.pairings[a.label + " - " + b.label]++;
      f.ponderingGames += white.ponder || black.ponder;
      WriteMoves(moves, number, control.LevelCommand(), r);
      if (!o.quiet) printf("%s: %s %s, %d plies\n", heading.c_str(), r.result.c_str(), r.how.c_str(), r.plies);
      if (!r.failures.empty()) {
        f.failedGames++;
        broken = true;
        for (const std::string& fault : r.failures) printf("  FAILURE: %s\n", fault.c_str());
        Transcript(o, number, heading, r);
      } else if (r.lostOnTime || BeyondHardLimit(r)) {
        Transcript(o, number, heading, r);
      }
    }
    for (Contestant* c : {&a, &b}) f.disturbances.Add(c->protocol->Disturbances());
    if (broken) continue;  // the engines are killed with their channels
    for (Contestant* c : {&a, &b}) {
      for (const std::string& fault : Quit(*c)) {
        f.quitFaults++;
        printf("  FAILURE: %s\n", fault.c_str());
      }
    }
  }
  PrintFigures(f, o, SoakClock() - start);
  return f.failedGames == 0 && f.quitFaults == 0 && f.startFaults == 0 ? 0 : 1;
}
