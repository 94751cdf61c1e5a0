"""Keys typed ahead into the end prompt in the real window: a key typed in one
burst with the ESCAPE that leaves a game and the Esc that ends the title
screen is let go, so the prompt stays until a key pressed after it."""
import os
import re
import signal
import unittest

import harness

# tests/tools/slow_keys.cpp, loaded into the program alone: it holds each key
# as freeglut reads it, and names on standard error each key held and the
# program's ending, in the order they happen.
SLOW_KEYS = os.path.abspath(os.environ.get("KOSTREL_SLOW_KEYS", "build/libslow_keys.so"))
SEEN = "slow_keys: "


def help_shown(shot):
    """The key help line of a game stands on row 2."""
    return harness.row_text(shot, 2, "5") == "SPACEBARENTERESCAPE"


def SlowKeys(server, hold_ms=400):
    """`server` with slow_keys loaded into the program, holding each key
    `hold_ms` (0: recording alone)."""
    return harness.Preloaded(server, SLOW_KEYS, SLOW_KEYS_HOLD_MS=str(hold_ms))


def record(errors):
    """What slow_keys wrote on standard error, in order, the moment of the
    ending left out: "held <key>" lines, "_exit(<status>)"."""
    return [re.sub(r" at [0-9.]+$", "", line[len(SEEN):]) for line in errors.splitlines()
            if line.startswith(SEEN)]


def exit_called_at(errors):
    """When the program called _exit, on time.monotonic()'s clock, as
    slow_keys noted it; None when it did not."""
    match = re.search(r"^%s_exit\(-?\d+\) at ([0-9.]+)$" % SEEN, errors, re.M)
    return float(match.group(1)) / 1000 if match else None


class EndPromptTest(unittest.TestCase):
    def setUp(self):
        self.server = harness.XServer()
        self.addCleanup(self.server.stop)
        self.program = harness.Program(SlowKeys(self.server))
        self.addCleanup(self.program.kill)
        title = harness.headless_picture("")
        self.assertEqual(self.program.wait_screen(lambda shot: shot == title), title)

    def test_key_typed_ahead_with_both_escapes_is_let_go(self):
        self.program.keys("1")
        shown = self.program.wait_screen(help_shown)
        self.assertTrue(help_shown(shown), "no game shown")
        self.program.settle(0.3)
        # The three keys are typed while the program is stopped, so all of them
        # wait on its X connection before it reads the first, and the window
        # reads them in one pass. slow_keys holds each key of that pass long
        # enough for the procedures to leave the game, then end the title
        # screen, before the next is read: a window that gave each key to the
        # key queue as it read it would have the "x" answer the end prompt.
        # One that hands the pass's keys over together has the end prompt find
        # the "x" already waiting, and let it go.
        os.kill(self.program.proc.pid, signal.SIGSTOP)
        try:
            # xdotool closes its connection, a round trip, once the server
            # has made the key events.
            self.server.run("xdotool", "key", "--delay", "0", "Escape", "Escape", "x")
        finally:
            os.kill(self.program.proc.pid, signal.SIGCONT)
        ended = harness.headless_picture("E")
        shot = self.program.wait_screen(lambda s: s == ended)
        self.assertEqual(shot, ended, harness.first_difference(shot, ended))
        self.program.settle(1.0)
        self.assertIsNone(self.program.proc.poll(), "the key typed ahead ended the program")
        shot = self.program.screenshot()
        self.assertEqual(shot, ended, harness.first_difference(shot, ended))
        self.program.keys("a", pause=0)
        self.assertEqual(self.program.wait(), 0)
        errors = self.program.errors()
        self.assertIsNone(harness.sanitizer_report(errors), errors)
        # The program began to end only after the key pressed at the prompt.
        # (A sanitizer's own ending can take seconds, so its status alone
        # would not tell.)
        keys = ["held " + key for key in ("1", "Escape", "Escape", "x", "a")]
        self.assertEqual(record(errors), keys + ["_exit(0)"], "keys held and the ending, in order")


if __name__ == "__main__":
    unittest.main()
