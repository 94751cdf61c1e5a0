"""The window closed by the window manager or destroyed by another client,
whatever the program is waiting for, and the X server going away under it."""
import subprocess
import time
import unittest

import harness

# How long a program that ends is given to end. Ending takes a fraction of a
# second (bench/window_bench.py has the figure); the limit only tells a program
# that ends from one that waits on, with room for a machine loaded with other
# servers and sanitizer builds, where the teardown of the process alone has
# taken over 10 s.
ENDS_WITHIN_S = harness.PATIENCE_S


class CloseTest(unittest.TestCase):
    def setUp(self):
        self.server = harness.XServer()
        self.addCleanup(lambda: self.server.stop())
        self.program = None

    def tearDown(self):
        if self.program is not None:
            self.program.kill()

    def start(self, keys, reached):
        """A fresh program, driven by `keys` from the title screen until
        `reached(shot)` holds."""
        if self.program is not None:
            self.program.kill()
        self.program = harness.Program(self.server)
        title = harness.headless_picture("")
        self.assertEqual(self.program.wait_screen(lambda shot: shot == title), title)
        self.program.keys(*keys)
        shot = self.program.wait_screen(reached)
        self.assertTrue(reached(shot), "state not reached after %s" % (keys,))
        self.assertIsNone(self.program.proc.poll())

    def assert_close_ends_at_once(self, how="delete"):
        self.program.close(how)
        status = self.wait_for_end()
        errors = self.program.errors()
        self.assertEqual(status, 0, errors)
        self.assertIsNone(harness.sanitizer_report(errors), errors)

    def wait_for_end(self):
        """The program's exit status, once it has ended."""
        try:
            return self.program.wait(timeout=ENDS_WITHIN_S)
        except subprocess.TimeoutExpired:
            self.fail("still running %.0f s later" % ENDS_WITHIN_S)

    def test_close_ends_at_once_with_status_zero_in_every_wait(self):
        title = harness.headless_picture("")
        ended = harness.headless_picture("E")
        cases = [("title screen", (), lambda shot: shot == title)]
        for game in harness.GAMES.values():
            cases += [
                (game.name + " key loop", (game.key, "space", "space", "space"), help_shown),
                (game.name + " first notation wait", (game.key, "Return"), prompt_shown),
                (game.name + " second notation wait", (game.key, "Return", "a"),
                 notation_shown),
            ]
        cases.append(("end prompt", ("Escape",), lambda shot: shot == ended))
        for name, keys, reached in cases:
            for how in ("delete", "destroy"):
                with self.subTest(state=name, how=how):
                    self.start(keys, reached)
                    self.assert_close_ends_at_once(how)

    def test_close_amid_a_key_burst_ends_at_once_with_status_zero(self):
        self.start(("1",), help_shown)
        keys = ["Return", "space", "a", "F1", "shift", "Up"] * 100
        burst = subprocess.Popen(["xdotool", "key", "--delay", "1"] + keys, env=self.server.env,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(burst.wait)
        time.sleep(0.3)
        self.assert_close_ends_at_once()

    def test_losing_the_server_ends_the_program(self):
        # Before and after the clipboard has opened its own connection.
        for name, keys, reached in [
            ("title screen", (), lambda shot: True),
            ("clipboard in use", ("1", "Return", "a"), notation_shown),
        ]:
            with self.subTest(state=name):
                if self.program is not None:
                    self.server.stop()
                    self.server = harness.XServer()
                self.start(keys, reached)
                self.server.stop()
                status = self.wait_for_end()
                errors = self.program.errors()
                self.assertIsNone(harness.sanitizer_report(errors), errors)
                self.assertEqual(status, 1)
                said = [line for line in errors.splitlines() if "display" in line]
                self.assertEqual(said, ["kostrel: lost the connection to the X display %s"
                                        % self.server.display], errors)


def help_shown(shot):
    """The key help line (light blue and magenta) stands on text row 2."""
    return any("9" in line for line in shot[16:32])


def prompt_shown(shot):
    """The light green notation prompt stands on text row 2."""
    return any("a" in line for line in shot[16:32])


def notation_shown(shot):
    """Row 2 holds the notation in light red and no prompt."""
    row2 = shot[16:32]
    return any("c" in line for line in row2) and not any("a" in line for line in row2)


if __name__ == "__main__":
    unittest.main()
