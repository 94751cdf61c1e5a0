"""The program in a real X window: title, full screen, menu keys, end prompt,
exit status and window close."""
import unittest

import harness
import test_setups

# How long a program that ends is given to end: it takes a fraction of a
# second (bench/window_bench.py has the figure), and the limit only tells a
# program that ends from one that waits on, with room for a loaded machine.
ENDS_WITHIN_S = harness.PATIENCE_S


class WindowTest(unittest.TestCase):
    def setUp(self):
        self.server = harness.XServer()
        self.program = harness.Program(self.server)

    def tearDown(self):
        self.program.kill()
        self.server.stop()

    def title_shown(self):
        title = harness.headless_picture("")
        return self.program.wait_screen(lambda shot: shot == title), title

    def test_window_is_titled_and_covers_the_screen(self):
        info = self.server.run("xwininfo", "-id", str(self.program.window)).stdout.decode()
        self.assertIn('"Kostrel"', info)
        # Where the window stands once its title is shown.
        self.title_shown()
        info = self.server.run("xwininfo", "-id", str(self.program.window)).stdout.decode()
        self.assertIn("Width: 640", info)
        self.assertIn("Height: 480", info)
        self.assertIn("Absolute upper-left X:  0", info)
        self.assertIn("Absolute upper-left Y:  0", info)

    def test_title_screen_matches_headless_picture(self):
        shot, title = self.title_shown()
        self.assertEqual(shot, title, harness.first_difference(shot, title))

    def test_other_keys_do_nothing_and_esc_then_a_key_ends_with_status_zero(self):
        shot, title = self.title_shown()
        self.assertEqual(shot, title)
        self.program.keys("0", "6", "a", "Up", "F1", "shift")
        # Once they are read and answered: the screen still, the program idle.
        self.assertEqual(self.program.wait_screen(self.program.still()), title)
        self.program.keys("Escape")
        ended = harness.headless_picture("E")
        shot = self.program.wait_screen(lambda s: s == ended)
        self.assertEqual(shot, ended, harness.first_difference(shot, ended))
        self.assertIn("b", "".join(row for row in shot[464:480]))  # light cyan prompt
        self.assertIsNone(self.program.proc.poll())
        self.program.keys("space", pause=0)
        self.assertEqual(self.program.wait(timeout=ENDS_WITHIN_S), 0)

    def test_game_screens_match_headless_pictures(self):
        for key in "12345":
            with self.subTest(game=key):
                if key != "1":
                    self.program.kill()
                    self.program = harness.Program(self.server)
                self.title_shown()
                self.program.keys(key)
                # The game's screen stands once its key help line shows on
                # row 2 and the screen holds still; the game was reseeded
                # when its key was read, before that.
                shot = self.program.wait_screen(
                    test_setups.settled(lambda s: any("9" in line for line in s[16:32]),
                                        self.program))
                shown_ms = harness.ms_since_midnight()
                want, _ = harness.seeded_picture(shot, key, self.program.started_ms, shown_ms)
                self.assertIsNotNone(want, "no clock tick gives this picture")

    def test_closing_the_window_ends_at_once_with_status_zero(self):
        self.title_shown()
        self.program.close()
        self.assertEqual(self.program.wait(timeout=ENDS_WITHIN_S), 0)


if __name__ == "__main__":
    unittest.main()
