"""A Chess and a Makruk setup in the real window: four pairs, the notation on
row 2 and on the clipboard, the pieces on the board, and back to the title."""
import re
import unittest

import harness


def read_cut_buffer(server):
    out = server.run("xprop", "-root", "CUT_BUFFER0").stdout.decode()
    match = re.search(r'= "(.*)"$', out.strip())
    return match.group(1) if match else None


def placement(notation):
    """{(file, rank): letter} from a placement field, ranks from 8 down."""
    squares = {}
    for index, rank_text in enumerate(notation.split("/")):
        rank, file = 8 - index, 1
        for c in rank_text:
            if c.isdigit():
                file += int(c)
            else:
                squares[(file, rank)] = c
                file += 1
    return squares


class SetupTest(unittest.TestCase):
    def setUp(self):
        self.server = harness.XServer()

    def tearDown(self):
        self.server.stop()

    def test_four_pairs_notation_clipboard_board_and_back(self):
        title = harness.headless_picture("")
        for key in "12":
            with self.subTest(game=key):
                program = harness.Program(self.server)
                try:
                    self.run_setup(program, key, title)
                finally:
                    program.kill()

    def run_setup(self, program, key, title):
        program.wait_screen(lambda shot: shot == title)
        shown_ms = harness.ms_since_midnight()
        program.keys(key, "space", "space", "space", "Return", "a", "b")
        program.settle(0.5)
        shot = program.screenshot()

        notation = harness.row_text(shot, 2, "c")
        self.assertRegex(notation, r"^[1-8A-Za-z]+(/[1-8A-Za-z]+){7}$")
        for target in ("UTF8_STRING", "STRING"):
            self.assertEqual(harness.clipboard(self.server, "-t", target, expect=notation),
                             notation, target)
        self.assertEqual(read_cut_buffer(self.server), notation)

        # The whole picture, pieces, dice panel and notation row included, is
        # what the headless core draws for the same keys and reseed.
        want, _ = harness.seeded_picture(shot, key + "   Nab", program.started_ms, shown_ms)
        self.assertIsNotNone(want, "no clock tick gives this picture")

        # Row 2 holds the notation in light red from column 28, one character
        # a cell, and nothing after it (row_text above reads it through the font).
        row2 = shot[16:32]
        for column in range(1, 81):
            cell = "".join(line[(column - 1) * 8:column * 8] for line in row2)
            inked = 28 <= column < 28 + len(notation)
            self.assertEqual("c" in cell, inked, "column %d" % column)

        # Each piece of the notation stands on its square, white in colour 15
        # and black in colour 0; every other square holds no figure.
        squares = placement(notation)
        self.assertEqual(len(squares), 8)
        for file in range(1, 9):
            for rank in range(1, 9):
                x0, y0 = 40 * file + 120, 400 - 40 * rank
                inside = "".join(line[x0 + 1:x0 + 40] for line in shot[y0 + 1:y0 + 40])
                letter = squares.get((file, rank))
                self.assertEqual("f" in inside, bool(letter and letter.isupper()), (file, rank))
                self.assertEqual("0" in inside, bool(letter and letter.islower()), (file, rank))

        program.keys("Escape")
        shot = program.wait_screen(lambda s: s == title)
        self.assertEqual(shot, title, harness.first_difference(shot, title))


if __name__ == "__main__":
    unittest.main()
