// SPDX-License-Identifier: GPL-3.0-or-later
// Developer tool: plays many fast games over xboard between the engine's own
// programs (velmora against velmora and against velmoraf -o -), with pondering
// on and off and the disturbances of soak_game.h, and checks every game: no
// crash, no hang, no illegal move, no time loss beyond a margin, correct result
// lines, a clean end at "quit". Prints the figures; status 1 after any failure.
//
//   soak --velmora PATH --velmoraf PATH [--games N] [--seed N] [--data DIR]
//        [--margin SECONDS] [--hang SECONDS] [--max-plies N] [--disturbance P]
//        [--transcripts DIR] [--quiet]
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine_channel.h"
#include "referee.h"
#include "soak_game.h"

namespace {

struct Options {
  int games = 300;
  unsigned seed = static_cast<unsigned>(time(nullptr));
  std::string velmora, velmoraf, data, transcripts;
  bool quiet = false;
  SoakSettings settings;
};

// Fast controls of every kind; the one with an increment gives the longest games, so it comes up least.
const TimeControl TimeControls[] = {{0, 5, 0}, {0, 5, 0}, {0, 8, 0}, {0, 8, 0}, {30, 3, 0}, {30, 3, 0}, {0, 2, 1}};

bool ReadOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; i++) {
    const std::string name = argv[i];
    if (name == "--quiet") {
      o.quiet = true;
      continue;
    }
    if (i + 1 >= argc) return false;
    const char* value = argv[++i];
    if (name == "--games") o.games = atoi(value);
    else if (name == "--seed") o.seed = static_cast<unsigned>(strtoul(value, nullptr, 10));
    else if (name == "--velmora") o.velmora = value;
    else if (name == "--velmoraf") o.velmoraf = value;
    else if (name == "--data") o.data = value;
    else if (name == "--transcripts") o.transcripts = value;
    else if (name == "--margin") o.settings.timeMargin = atof(value);
    else if (name == "--hang") o.settings.hangSeconds = atof(value);
    else if (name == "--max-plies") o.settings.maxPlies = atoi(value);
    else if (name == "--disturbance") o.settings.disturbance = atof(value);
    else return false;
  }
  return !o.velmora.empty() && !o.velmoraf.empty() && o.games > 0;
}

// One engine of a match with the options it was started with.
struct Contestant {
  Player player;
  std::unique_ptr<EngineChannel> channel;
};

void Start(Contestant& c, bool second, const std::string& directory, const Options& o, std::mt19937& random) {
  auto coin = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(random) < p; };
  std::vector<std::string> arguments;
  std::string name = second ? "velmoraf -o -" : "velmora";
  if (second) arguments = {"-o", "-"};
  arguments.push_back(coin(0.5) ? "-l+" : "-l-");
  if (coin(0.25)) arguments.push_back("-r800");
  if (!o.data.empty() && coin(0.75)) arguments.insert(arguments.end(), {"-P", o.data, "-S", o.data});
  else arguments.push_back("-b-");
  for (size_t i = second ? 2 : 0; i < arguments.size(); i++) name += " " + arguments[i];
  std::filesystem::create_directories(directory);
  c.channel = std::make_unique<EngineChannel>(second ? o.velmoraf : o.velmora, arguments, directory);
  c.player.engine = c.channel.get();
  c.player.needsInterrupt = second;
  c.player.ponder = coin(0.5);
  c.player.post = coin(0.5);
  c.player.name = name + (c.player.ponder ? ", pondering" : "");
  c.channel->Send("xboard");
}

// "quit" ends both engines with status 0 after their final report.
std::vector<std::string> Quit(Contestant& c) {
  c.channel->Send("quit");
  const int status = c.channel->Finish(30);
  bool goodbye = false;
  for (std::string line; c.channel->NextLine(line);) goodbye |= line == "Good bye!";
  std::vector<std::string> faults;
  if (status != 0) faults.push_back(c.player.name + " at quit: " + c.channel->EndDescription() + "\n" + c.channel->Errors());
  else if (!goodbye) faults.push_back(c.player.name + " ended without its final report");
  return faults;
}

struct Figures {
  int games = 0, plies = 0, longest = 0, failedGames = 0, quitFaults = 0, engines = 0, ponderingGames = 0;
  double worstOverstep = -1e9;
  int lostOnTime = 0;
  std::vector<double> ponderMissNotice;
  std::map<std::string, int> results, endings, pairings, controls;
  Disturbances disturbances;
};

void Transcript(const Options& o, int number, const std::string& heading, const GameReport& r) {
  if (o.transcripts.empty()) return;
  std::filesystem::create_directories(o.transcripts);
  std::ofstream file(o.transcripts + "/game-" + std::to_string(number) + ".txt");
  file << heading << "\n";
  for (const std::string& f : r.failures) file << "FAILURE: " << f << "\n";
  for (const std::string& line : r.transcript) file << line << "\n";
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
  const Disturbances& d = f.disturbances;
  printf("\n  plies: %d, longest game %d\n", f.plies, f.longest);
  printf("  clocks: a move beyond its clock by at most %.2f s (margin %.2f s); games lost on time %d\n",
         std::max(f.worstOverstep, 0.0), o.settings.timeMargin, f.lostOnTime);
  std::vector<double> notice = f.ponderMissNotice;
  std::sort(notice.begin(), notice.end());
  if (!notice.empty())
    printf("  unexpected moves noticed while pondering: %zu, median %.3f s, 9 in 10 within %.3f s, longest %.3f s\n",
           notice.size(), notice[notice.size() / 2], notice[notice.size() * 9 / 10], notice.back());
  printf("  disturbances: \"?\" %d, interrupts %d (to velmora, ignored: %d), time/otim %d, post/nopost %d,\n"
         "    lines to a pondering engine %d, undo %d, remove %d, new game in the middle %d\n",
         d.moveNow, d.interrupts, d.ignoredInterrupts, d.clockLines, d.postLines, d.pondererLines, d.undos, d.removes,
         d.newGames);
  printf("  engines started %d, faults at quit %d\n  games with failures: %d\n", f.engines, f.quitFaults,
         f.failedGames);
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ReadOptions(argc, argv, o)) {
    fprintf(stderr, "usage: soak --velmora PATH --velmoraf PATH [--games N] [--seed N] [--data DIR] [--margin S]\n"
                    "            [--hang S] [--max-plies N] [--disturbance P] [--transcripts DIR] [--quiet]\n");
    return 2;
  }
  setvbuf(stdout, nullptr, _IOLBF, 0);
  std::mt19937 random(o.seed);
  Referee referee;
  Figures f;
  char pattern[] = "/tmp/velmora-soak-XXXXXX";
  if (!mkdtemp(pattern)) return 2;
  const std::string work = pattern;
  const double start = SoakClock();

  for (int match = 0; f.games < o.games; match++) {
    const int kind = match % 3;  // velmora-velmora, velmora-velmoraf, velmoraf-velmora
    const std::string folder = work + "/match-" + std::to_string(match);
    Contestant a, b;
    Start(a, kind == 2, folder + "/a", o, random);
    Start(b, kind == 1, folder + "/b", o, random);
    f.engines += 2;
    const TimeControl& control = TimeControls[random() % std::size(TimeControls)];
    const int games = 1 + static_cast<int>(random() % 3);
    bool broken = false;
    for (int g = 0; g < games && f.games < o.games && !broken; g++) {
      Player& white = g % 2 ? b.player : a.player;
      Player& black = g % 2 ? a.player : b.player;
      const GameReport r = PlayGame(white, black, control, o.settings, random, referee);
      const int number = ++f.games;
      const std::string heading = "game " + std::to_string(number) + ": " + white.name + " - " + black.name + ", " +
                                  control.LevelCommand();
      f.plies += r.plies;
      f.longest = std::max(f.longest, r.plies);
      f.worstOverstep = std::max(f.worstOverstep, r.worstOverstep);
      f.lostOnTime += r.lostOnTime;
      f.results[r.result]++;
      f.endings[r.how.rfind("unfinished", 0) == 0 ? "unfinished" : r.how]++;
      f.pairings[kind == 0 ? "velmora-velmora" : kind == 1 ? "velmora-velmoraf" : "velmoraf-velmora"]++;
      f.controls[control.LevelCommand()]++;
      f.ponderingGames += white.ponder || black.ponder;
      f.disturbances.Add(r.disturbances);
      f.ponderMissNotice.insert(f.ponderMissNotice.end(), r.ponderMissNotice.begin(), r.ponderMissNotice.end());
      if (!o.quiet) printf("%s: %s %s, %d plies\n", heading.c_str(), r.result.c_str(), r.how.c_str(), r.plies);
      if (!r.failures.empty()) {
        f.failedGames++;
        broken = true;
        for (const std::string& failure : r.failures) printf("  FAILURE: %s\n", failure.c_str());
        Transcript(o, number, heading, r);
      }
    }
    if (broken) continue;  // the engines are killed with their channels
    for (Contestant* c : {&a, &b}) {
      for (const std::string& fault : Quit(*c)) {
        f.quitFaults++;
        printf("  FAILURE: %s\n", fault.c_str());
      }
    }
  }
  PrintFigures(f, o, SoakClock() - start);
  std::error_code ignored;
  std::filesystem::remove_all(work, ignored);
  return f.failedGames == 0 && f.quitFaults == 0 ? 0 : 1;
}
