#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Tests of scripts/calibrate-strength that need no tournament manager: its
reading of the managers' results (recorded files in data/calibration/), the
rating fit, the table it writes into the source, and the command lines it
gives each manager."""
import importlib.machinery
import importlib.util
import math
import os
import shutil
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
RECORDED = os.path.join(HERE, "data", "calibration")


def load_script():
    path = os.path.join(REPO, "scripts", "calibrate-strength")
    loader = importlib.machinery.SourceFileLoader("calibrate_strength", path)
    spec = importlib.util.spec_from_loader("calibrate_strength", loader)
    module = importlib.util.module_from_spec(spec)
    loader.exec_module(module)
    return module


cal = load_script()


def games_of(player, opponent, wins, draws, losses):
    """Games with the player as white and black in turn."""
    results = ["1-0"] * wins + ["1/2-1/2"] * draws + ["0-1"] * losses
    games = []
    for i, r in enumerate(results):
        if i % 2 == 0:
            games.append(cal.Game(player, opponent, r))
        else:
            games.append(cal.Game(opponent, player, {"1-0": "0-1", "0-1": "1-0"}.get(r, r)))
    return games


class ReadingResults(unittest.TestCase):
    def read(self, name):
        with open(os.path.join(RECORDED, name), encoding="utf-8") as f:
            return cal.read_pgn(f.read())

    def test_both_managers_results(self):
        # What each manager's file holds, game by game (see data/calibration/README.md).
        cases = {
            "cutechess-match.pgn": {("velmora-L50-N512", "stockfish-1350"): [4, 0, 0],
                                    ("velmora-full", "slow-engine"): [2, 0, 0]},
            "fastchess-match.pgn": {("velmora-L50-N512", "stockfish-1350"): [2, 0, 2],
                                    ("velmora-full", "slow-engine"): [2, 0, 0]},
        }
        for name, expected in cases.items():
            with self.subTest(name):
                games = self.read(name)
                self.assertEqual(len(games), 6)
                counts = cal.tally(games)
                for pair, row in expected.items():
                    self.assertEqual(counts[pair], row)
                    self.assertEqual(counts[(pair[1], pair[0])], row[::-1])

    def test_a_loss_on_time_is_found_and_named(self):
        for name in ("cutechess-match.pgn", "fastchess-match.pgn"):
            with self.subTest(name):
                losses = cal.time_losses(self.read(name))
                self.assertEqual([loser for loser, _ in losses], ["slow-engine"])
                self.assertEqual(losses[0][1].white, "velmora-full")

    def test_unfinished_games_do_not_count(self):
        text = ('[White "a"]\n[Black "stockfish-1500"]\n[Result "*"]\n\n1. e4 *\n\n'
                '[White "stockfish-1500"]\n[Black "a"]\n[Result "0-1"]\n\n1. e4 e5 {Black mates} 0-1\n')
        games = cal.read_pgn(text)
        self.assertEqual(cal.tally(games), {("a", "stockfish-1500"): [1, 0, 0], ("stockfish-1500", "a"): [0, 0, 1]})
        self.assertEqual(cal.time_losses(games), [])


class Fitting(unittest.TestCase):
    def test_one_anchor_gives_the_logistic_rating(self):
        # A score s against one anchor: R = anchor + 400 log10(s / (1 - s)).
        for wins, draws, losses in ((30, 20, 10), (10, 10, 40), (25, 10, 25)):
            with self.subTest(wins=wins, draws=draws, losses=losses):
                ratings = cal.fit_ratings(games_of("velmora-L10-N1000", "stockfish-1600", wins, draws, losses))
                n = wins + draws + losses
                s = (wins + draws / 2) / n
                r, err, count = ratings["velmora-L10-N1000"]
                self.assertAlmostEqual(r, 1600 + 400 * math.log10(s / (1 - s)), delta=0.5)
                self.assertEqual(count, n)
                # The error bar is that of the mean score carried through the curve.
                spread = math.sqrt((wins * (1 - s) ** 2 + draws * (0.5 - s) ** 2 + losses * s ** 2) / n / n)
                self.assertAlmostEqual(err, 1.96 * cal.ELO_PER_LOGIT * spread / (s * (1 - s)), delta=1)

    def test_a_level_met_only_by_another_level_is_rated_through_it(self):
        games = games_of("velmora-L10-N1000", "stockfish-1600", 30, 0, 30)
        games += games_of("velmora-L20-N500", "velmora-L10-N1000", 15, 0, 45)  # 25 %
        ratings = cal.fit_ratings(games)
        self.assertAlmostEqual(ratings["velmora-L10-N1000"][0], 1600 - 0, delta=40)
        self.assertAlmostEqual(ratings["velmora-L20-N500"][0], ratings["velmora-L10-N1000"][0] - 190.8, delta=1)
        # Its error bar holds the other level's too.
        self.assertGreater(ratings["velmora-L20-N500"][1], ratings["velmora-L10-N1000"][1])

    def test_a_perfect_score_gets_a_finite_rating(self):
        ratings = cal.fit_ratings(games_of("velmora-L1-N9000", "stockfish-2000", 20, 0, 0))
        r = ratings["velmora-L1-N9000"][0]
        self.assertTrue(2400 < r < 3000, r)

    def test_ratings_are_made_to_fall_along_the_plan(self):
        cases = [
            ([1900, 1700, 1500], [10, 10, 10], [1900, 1700, 1500]),
            # A rise is pooled with its neighbour, by games.
            ([1900, 1950, 1500], [10, 30, 10], [1938, 1937, 1500]),
            ([1600, 1600, 1600], [10, 10, 10], [1600, 1599, 1598]),
        ]
        for ratings, counts, expected in cases:
            with self.subTest(ratings=ratings):
                points = [(i, 1000 - i, r, 50, c) for i, (r, c) in enumerate(zip(ratings, counts))]
                self.assertEqual(cal.falling(points), expected)


class WritingTheTable(unittest.TestCase):
    def test_the_table_replaces_the_lines_between_the_markers(self):
        folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, folder)
        source = os.path.join(folder, "playing_strength.cpp")
        shutil.copy(cal.TABLE_SOURCE, source)
        points = [(1, 524288, 1950.2, 60.1, 120), (30, 2048, 1500.7, 55.0, 120)]
        lines = cal.table_lines((2080.4, 70.3, 180), points)
        self.assertEqual(lines, [
            "constexpr int MeasuredFullStrength = 2080;  // +-70, 180 games",
            "constexpr RatedLevel MeasuredLevels[] = {",
            "    {1, 524288, 1950},  // measured 1950 +-60, 120 games",
            "    {30, 2048, 1501},   // measured 1501 +-55, 120 games",
            "};",
        ])
        cal.write_table(source, lines)
        with open(source, encoding="utf-8") as f:
            text = f.read()
        self.assertIn(cal.TABLE_BEGIN + "\n" + "\n".join(lines) + "\n" + cal.TABLE_END, text)
        # Written twice, the file is the same.
        cal.write_table(source, lines)
        with open(source, encoding="utf-8") as f:
            self.assertEqual(f.read(), text)

    def test_a_source_without_markers_is_refused(self):
        folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, folder)
        source = os.path.join(folder, "other.cpp")
        with open(source, "w", encoding="utf-8") as f:
            f.write("int x;\n")
        with self.assertRaises(SystemExit):
            cal.write_table(source, ["int y;"])


class ManagerCommands(unittest.TestCase):
    def arguments(self, manager):
        class Args:
            pass
        a = Args()
        a.manager, a.out, a.tc, a.timemargin, a.openings = manager, tempfile.mkdtemp(), "20+0.2", 300, "o.pgn"
        a.seed, a.concurrency, a.cores, a.engine, a.stockfish = 38, 8, "0-11", "/x/velmora", "/usr/games/stockfish"
        self.addCleanup(shutil.rmtree, a.out)
        return a

    def test_each_manager_gets_its_own_engine_arguments(self):
        for manager, velmora_words in (
                ("/c/cutechess-cli", ["proto=uci", "arg=-l-", "arg=-P", f"arg={cal.DATA}", "arg=-S", f"arg={cal.DATA}",
                                      "arg=-e", "arg=30", "arg=-n", "arg=2048"]),
                ("/f/fastchess", [f"args=-l- -P {cal.DATA} -S {cal.DATA} -e 30 -n 2048"])):
            with self.subTest(manager):
                args = self.arguments(manager)
                kind = cal.manager_kind_of(manager)
                engines = [cal.velmora_block(kind, args, "velmora-L30-N2048", ["-e", "30", "-n", "2048"]),
                           cal.anchor_block(kind, args, 1500)]
                command = cal.match_command(args, engines, 60, "/o/m.pgn")
                self.assertEqual(command[:4], ["taskset", "-c", "0-11", manager])
                self.assertEqual(command[4:7], ["-engine", "name=velmora-L30-N2048", "cmd=/x/velmora"])
                self.assertEqual(command[7:7 + len(velmora_words)], velmora_words)
                self.assertIn("option.UCI_Elo=1500", command)
                self.assertIn("name=stockfish-1500", command)
                self.assertEqual(command[command.index("-rounds") + 1], "30")
                self.assertIn("tc=20+0.2", command)
                self.assertIn("timemargin=300", command)
                pgn = command[command.index("-pgnout") + 1]
                self.assertEqual(pgn, "file=/o/m.pgn" if kind == "fastchess" else "/o/m.pgn")


class Checks(unittest.TestCase):
    def test_scores_are_held_against_their_bounds(self):
        games = games_of("velmora-elo1900", "stockfish-1900", 20, 20, 20)   # 50 %: within 35..65
        games += games_of("velmora-elo1500", "velmora-elo1900", 10, 10, 40)  # 25 %: not below 25
        self.assertFalse(cal.report_checks(games, [1900], 400))
        games = games_of("velmora-elo1900", "stockfish-1900", 20, 20, 20)
        games += games_of("velmora-elo1500", "velmora-elo1900", 5, 10, 45)  # 16.7 %
        self.assertTrue(cal.report_checks(games, [1900], 400))
        # A lower setting the engine does not reach is no check.
        self.assertTrue(cal.report_checks(games_of("velmora-elo1500", "stockfish-1500", 30, 0, 30), [1500], 400, 1333))

    def test_a_whole_score_gets_its_exact_bound(self):
        line, s, err = cal.score_line("a", "b", [0, 0, 60])
        self.assertEqual(s, 0.0)
        self.assertAlmostEqual(err, 0.0596, places=4)
        self.assertIn("score 0.0 % (95 %: up to 6.0 %)", line)
        line, s, _ = cal.score_line("a", "b", [20, 0, 0])
        self.assertIn("score 100.0 % (95 %: from 83.2 %)", line)


if __name__ == "__main__":
    unittest.main()
