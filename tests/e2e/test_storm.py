"""Thousands of random key presses, many in bursts faster than the program
reads them, across the title screen and the setups of all five games with
their notation waits. The program must keep running, keep its screens whole and end
normally afterwards.

The storm is seeded: KOSTREL_STORM_SEED=<n> replays the run that printed n."""
import os
import random
import re
import sys
import time
import unittest

import harness

SEED = int(os.environ.get("KOSTREL_STORM_SEED") or random.randrange(1 << 32))
TOTAL_KEYS = 10000

# Every key but Escape, which is sent only where the test knows its effect.
# ENTER and SPACEBAR come often, so that notation waits and new pairs keep
# coming; modifiers are pressed alone.
COMMON_KEYS = (
    list("abcdefghijklmnopqrstuvwxyz") + list("AKQNBRP") + list("06789")
    + ["Return"] * 8 + ["KP_Enter"] + ["space"] * 8
    + ["Tab", "BackSpace", "Delete", "Insert", "Home", "End", "Prior", "Next",
       "Up", "Down", "Left", "Right", "minus", "slash", "comma", "period", "exclam"]
    + ["F%d" % n for n in range(1, 13)]
    + ["shift", "ctrl", "alt", "Shift_R", "Control_R", "Alt_R"])
# In a game the digits that choose games are ordinary keys.
GAME_KEYS = COMMON_KEYS + list("12345")
# On the title screen the digits 1..5 would start a game.
TITLE_KEYS = COMMON_KEYS


class StormTest(unittest.TestCase):
    def setUp(self):
        print("\nstorm seed %d (KOSTREL_STORM_SEED=%d replays it)" % (SEED, SEED),
              file=sys.stderr, flush=True)
        self.rng = random.Random(SEED)
        self.server = harness.XServer()
        self.addCleanup(lambda: self.server.stop())
        self.program = harness.Program(self.server)
        self.addCleanup(self.program.kill)
        self.title = harness.headless_picture("")
        self.sent = 0
        self.notations = {key: [] for key in harness.ENGINES}

    def where(self):
        return "seed %d, after %d keys" % (SEED, self.sent)

    def fail_storm(self, what):
        self.fail("%s (%s)" % (what, self.where()))

    def assert_alive(self):
        if self.program.proc.poll() is not None:
            self.fail_storm("program ended with status %d: %s" % (
                self.program.proc.returncode, self.program.proc.stderr.read().decode()))

    def burst(self, keys):
        """Random keys in one xdotool call: mostly as fast as xdotool can send
        them, which overruns the key queue, sometimes slowly enough to read."""
        names = [self.rng.choice(keys) for _ in range(self.rng.randint(10, 150))]
        delay = self.rng.choice(["0", "0", "0", "1", "4"])
        self.server.run("xdotool", "key", "--delay", delay, *names, timeout=60)
        self.sent += len(names)
        self.assert_alive()

    def settled(self):
        """Waits until every key sent is read and answered: the screen the
        same at two looks 0.2 s apart, with the program idle at both (a
        program waiting for a core on a loaded machine holds its screen
        still as well); returns the screen."""
        still = self.program.still()
        deadline = time.monotonic() + harness.PATIENCE_S
        while time.monotonic() < deadline:
            self.program.settle(0.2)
            shot = self.program.screenshot()
            if still(shot):
                return shot
        self.fail_storm("the screen keeps changing")

    def to_title(self):
        shot = self.program.wait_screen(lambda s: s == self.title)
        if shot != self.title:
            self.fail_storm("not the title screen: " +
                            str(harness.first_difference(shot, self.title)))

    def game(self, key):
        self.program.keys(key)
        shot = self.program.wait_screen(lambda s: any("9" in line for line in s[16:32]))
        self.assertTrue(any("9" in line for line in shot[16:32]), "no key help line")
        for _ in range(self.rng.randint(2, 6)):
            self.burst(GAME_KEYS)
        shot = self.settled()
        self.assertNotIn("?", "".join(shot), "colour outside the palette, " + self.where())
        # From the key loop or either notation wait, ENTER and two more keys
        # always end in the key loop with a fresh notation on the clipboard.
        self.program.keys("Return", "a", "a")
        shot = self.settled()
        shown = harness.row_text(shot, 2, "c")
        notation = harness.clipboard(self.server, expect=shown)
        self.assertRegex(notation, harness.GAMES[key].notation_pattern(), self.where())
        self.assertEqual(shown, notation, self.where())
        if key in self.notations:
            self.notations[key].append(notation)
        # Both notation waits take ESCAPE as their key; the setup goes on.
        self.program.keys("Return", "Escape", "Escape")
        shot = self.settled()
        self.assertEqual(harness.row_text(shot, 2, "c"), notation, self.where())
        self.program.keys("Escape")
        self.to_title()

    def title_storm(self):
        for _ in range(self.rng.randint(1, 4)):
            self.burst(TITLE_KEYS)
        shot = self.settled()
        if shot != self.title:
            self.fail_storm("title screen changed: " +
                            str(harness.first_difference(shot, self.title)))

    def test_storm_then_end_normally(self):
        began = time.monotonic()
        self.to_title()
        games = 0
        while self.sent < TOTAL_KEYS:
            self.game(self.rng.choice("12345"))
            games += 1
            self.title_storm()
        self.program.keys("Escape")
        ended = harness.headless_picture("E")
        shot = self.program.wait_screen(lambda s: s == ended)
        self.assertEqual(shot, ended, harness.first_difference(shot, ended))
        self.program.keys("space", pause=0)
        self.assertEqual(self.program.wait(), 0)
        errors = self.program.errors()
        self.assertIsNone(harness.sanitizer_report(errors), errors)
        # Every notation of a game that a chess engine plays is read back unchanged.
        for key, notations in self.notations.items():
            self.assertEqual(harness.engine_placements(key, notations), notations,
                             "seed %d, game %s" % (SEED, key))
        print("storm seed %d: %d keys, %d setups, %.0f s" %
              (SEED, self.sent, games, time.monotonic() - began), file=sys.stderr, flush=True)


if __name__ == "__main__":
    unittest.main()
