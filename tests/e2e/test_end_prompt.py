"""Keys typed ahead into the end prompt in the real window: a key typed in one
burst with the ESCAPE that leaves a game and the Esc that ends the title
screen is let go, so the prompt stays until a key pressed after it."""
import os
import signal
import unittest

import harness


def help_shown(shot):
    """The key help line of a game stands on row 2."""
    return harness.row_text(shot, 2, "5") == "SPACEBARENTERESCAPE"


class EndPromptTest(harness.AtTitle):
    def test_key_typed_ahead_with_both_escapes_is_let_go(self):
        self.program.keys("1")
        self.assertTrue(help_shown(self.program.wait_screen(help_shown)), "no game shown")
        self.program.settle(0.3)
        # The three keys are typed while the program is busy: stopped, so all
        # of them wait on its X connection before it reads the first, and the
        # window hands them to the key queue together. Sent back to back to a
        # running program, the last one now and then reaches the window only
        # after the end prompt stood, and rightly ends it.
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


if __name__ == "__main__":
    unittest.main()
