"""A four-pair setup of each game in the real window: the notation on row 2
and on the clipboard, the pieces on the board, and back to the title."""
import re
import unittest

import harness


class SetupTest(unittest.TestCase):
    def setUp(self):
        self.server = harness.XServer()

    def tearDown(self):
        self.server.stop()

    def test_four_pairs_notation_clipboard_board_and_back(self):
        title = harness.headless_picture("")
        for game in harness.GAMES.values():
            with self.subTest(game=game.name):
                program = harness.Program(self.server)
                try:
                    self.run_setup(program, game, title)
                finally:
                    program.kill()

    def run_setup(self, program, game, title):
        program.wait_screen(lambda shot: shot == title)
        program.keys(game.key, "space", "space", "space", "Return", "a", "b")
        shot = program.wait_screen(settled(lambda s: re.match(game.notation_pattern(),
                                                             harness.row_text(s, 2, "c")),
                                           program))
        # The game was reseeded when its key was read, before this screen.
        shown_ms = harness.ms_since_midnight()

        notation = harness.row_text(shot, 2, "c")
        self.assertRegex(notation, game.notation_pattern())
        for target in ("UTF8_STRING", "STRING"):
            self.assertEqual(harness.clipboard(self.server, "-t", target, expect=notation),
                             notation, target)
        self.assertEqual(harness.read_cut_buffer(self.server), notation)
        # A chess engine reads the notation back unchanged.
        if game.key in harness.ENGINES:
            self.assertEqual(harness.engine_placements(game.key, [notation]), [notation])

        # The whole picture, pieces, dice panel and notation row included, is
        # what the headless core draws for the same keys and reseed.
        want, _ = harness.seeded_picture(shot, game.key + "   Nab", program.started_ms,
                                         shown_ms)
        self.assertIsNotNone(want, "no clock tick gives this picture")

        # Row 2 holds the notation in light red from the game's column, one
        # character a cell, and nothing after it (row_text above reads it
        # through the font).
        row2 = shot[16:32]
        for column in range(1, 81):
            cell = "".join(line[(column - 1) * 8:column * 8] for line in row2)
            inked = game.column <= column < game.column + len(notation)
            self.assertEqual("c" in cell, inked, "column %d" % column)

        # Each piece of the notation stands on its square, white in colour 15
        # and black in colour 0; every other square holds no figure.
        squares = game.placement(notation)
        self.assertEqual(len(squares), 8)
        for file in range(1, game.files + 1):
            for rank in range(1, game.ranks + 1):
                inside = game.square_inside(shot, file, rank)
                letter = squares.get((file, rank))
                self.assertEqual("f" in inside, bool(letter and letter.isupper()), (file, rank))
                self.assertEqual("0" in inside, bool(letter and letter.islower()), (file, rank))

        program.keys("Escape")
        shot = program.wait_screen(lambda s: s == title)
        self.assertEqual(shot, title, harness.first_difference(shot, title))


def settled(predicate, program=None):
    """A wait_screen predicate: `predicate` holds and the screen is the one
    seen at the look before, so a picture still being drawn is not taken,
    however long a loaded machine takes to draw it; with `program`, also
    idle at both looks (harness.Program.still), as a program that waits for
    a core with its picture half drawn is not."""
    if program is not None:
        return program.still(predicate)
    seen = []

    def check(shot):
        done = seen == [shot] and bool(predicate(shot))
        seen[:] = [shot]
        return done
    return check


if __name__ == "__main__":
    unittest.main()
