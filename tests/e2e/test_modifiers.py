"""Modifier keys pressed alone add no key in the real window: not at the end
prompt, where any key ends the program, and not in either notation wait,
where any key moves on."""
import re
import unittest

import harness
import test_setups

# Every modifier alone, by xdotool's short names and by both sides' keysyms.
MODIFIERS = ("shift", "ctrl", "alt", "super",
             "Shift_L", "Shift_R", "Control_L", "Control_R",
             "Alt_L", "Alt_R", "Super_L", "Super_R")


class ModifierTest(harness.AtTitle):
    def setUp(self):
        super().setUp()
        self.title_ms = harness.ms_since_midnight()
        self.ticks = None

    def reach(self, keys, xdotool_keys, shown=lambda shot: True):
        """Sends the keys and returns the screen, which must be the headless
        picture of `keys` for a clock tick the reseed at the title screen may
        have had (the dice depend on it). The first call finds every tick
        between the program's start and its title that gives the screen,
        once it holds still and `shown(shot)` tells that the keys were read;
        later calls keep those that give their screen too. The first pair
        alone may fit more than one tick, whose later pairs differ: a busy
        machine that stretches the start to many seconds makes that likely,
        and taking the first such tick would then foretell the wrong pair."""
        self.program.keys(*xdotool_keys)
        if self.ticks is None:
            shot = self.program.wait_screen(test_setups.settled(shown, self.program))
            self.ticks = harness.seeded_ticks(shot, keys, self.program.started_ms,
                                              self.title_ms)
            self.assertTrue(self.ticks, "no clock tick gives this picture for %r" % keys)
        wants = {ms: harness.headless_picture(keys, ms) for ms in self.ticks}
        shot = self.program.wait_screen(lambda s: s in wants.values())
        fitting = [ms for ms, want in wants.items() if want == shot]
        self.assertTrue(fitting, "%s (of %d ticks)" % (
            harness.first_difference(shot, wants[self.ticks[0]]), len(self.ticks)))
        self.ticks = fitting
        return shot

    def assert_keys_change_nothing(self, want, *keys):
        """Once the program has read and answered the keys (its screen still,
        the program idle, however long a loaded machine takes), it still runs
        and shows `want`."""
        self.program.keys(*keys, pause=0.05)
        shot = self.program.wait_screen(self.program.still())
        self.assertIsNone(self.program.proc.poll(), "the program ended")
        self.assertEqual(shot, want, harness.first_difference(shot, want))

    def test_end_prompt_waits_for_a_real_key(self):
        ended = self.reach("E", ["Escape"], lambda s: harness.row_text(s, 30, "b"))
        self.assertEqual(harness.row_text(ended, 30, "b"), "Pressanykeytocontinue")
        self.assert_keys_change_nothing(ended, *MODIFIERS)
        self.program.keys("a", pause=0)
        # A bound for a program that waits on, with room for a loaded machine.
        self.assertEqual(self.program.wait(), 0)

    def test_first_notation_wait_keeps_the_prompt(self):
        prompt = self.reach("1N", ["1", "Return"], lambda s: harness.row_text(s, 2, "a"))
        self.assertTrue(harness.row_text(prompt, 2, "a").startswith("Pressanykeytodisplay"))
        self.assert_keys_change_nothing(prompt, *MODIFIERS)

    def test_second_notation_wait_returns_on_one_real_key(self):
        shown = self.reach("1Na", ["1", "Return", "a"], lambda s: re.match(
            harness.GAMES["1"].notation_pattern(), harness.row_text(s, 2, "c")))
        self.assertRegex(harness.row_text(shown, 2, "c"), harness.GAMES["1"].notation_pattern())
        self.assert_keys_change_nothing(shown, *MODIFIERS)
        # Back in the game the notation stays on screen, so only the next keys
        # tell where they went: the first SPACEBAR is the one key this wait
        # takes and throws nothing, the second is read by the game's key loop
        # and throws the next pair.
        self.assert_keys_change_nothing(shown, "space")
        self.reach("1Na  ", ["space"])


if __name__ == "__main__":
    unittest.main()
