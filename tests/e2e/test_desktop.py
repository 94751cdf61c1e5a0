"""What the desktop sees of the program: a window named and classed before it
is first mapped, as window managers and task bars read it, and a program that
sleeps while nothing changes."""
import os
import subprocess
import time
import unittest

import harness

FIRST_MAP = os.environ.get("KOSTREL_FIRST_MAP", "build/first_map")


class DesktopTest(unittest.TestCase):
    def setUp(self):
        self.server = harness.XServer()
        self.addCleanup(lambda: self.server.stop())

    def test_window_is_named_and_classed_before_its_first_map(self):
        manager = subprocess.Popen([FIRST_MAP], env=self.server.env, stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE, text=True)
        self.addCleanup(manager.wait)
        self.assertEqual(manager.stdout.readline(), "ready\n")
        program = harness.Program(self.server)
        self.addCleanup(program.kill)
        out, errors = manager.communicate(timeout=harness.PATIENCE_S)
        self.assertEqual(out.splitlines(), ["WM_NAME Kostrel", "WM_CLASS kostrel Kostrel"], errors)
        shown = self.server.run("xprop", "-id", str(program.window), "WM_CLASS").stdout.decode()
        self.assertEqual(shown.strip(), 'WM_CLASS(STRING) = "kostrel", "Kostrel"')

    def test_a_still_program_sleeps_in_the_menu_and_in_a_game(self):
        program = harness.Program(self.server)
        self.addCleanup(program.kill)
        with open("/proc/%d/maps" % program.proc.pid) as maps:
            tsan = "libtsan" in maps.read()
        if tsan:
            self.skipTest("ThreadSanitizer's own thread wakes the process")
        title = harness.headless_picture("")
        self.assertEqual(program.wait_screen(lambda shot: shot == title), title)
        for state, keys, shown in (("game menu", (), lambda shot: shot == title),
                                   ("game key loop", ("1",),
                                    lambda shot: any("9" in line for line in shot[16:32]))):
            with self.subTest(state=state):
                program.keys(*keys)
                # Counted from once the screen is drawn and the program idle:
                # on a loaded machine drawing the game can take seconds.
                self.assertTrue(shown(program.wait_screen(program.still(shown))))
                before = harness.wakeups(program.proc.pid)
                time.sleep(2)
                woke = harness.wakeups(program.proc.pid) - before
                # Once a second at the most; the loops of old woke over 200 times.
                self.assertLessEqual(woke, 2)
        # Asleep is not deaf: ESCAPE still leaves the game for the title screen.
        program.keys("Escape")
        self.assertEqual(program.wait_screen(lambda shot: shot == title), title)


if __name__ == "__main__":
    unittest.main()
