"""The harness's stretch check, which the screen tests trust to tell a
correct stretch from a wrong one: correct stretches of a 640x480 picture that
this test builds by its own arithmetic, at sizes where no pixel, a few pixels
or every pixel has its centre on a texel border, must pass; one wrong pixel
must be reported. Needs no X server."""
import fractions
import math
import unittest

import harness

WIDTH, HEIGHT = 640, 480

# (screen, the area the picture is stretched over): whole multiples, sizes
# with a few pixels on a texel border, an exact halving where every pixel's
# centre lies on one, and a window inside a larger screen.
CASES = (
    ((1920, 1080), (0, 0, 1920, 1080)),
    ((1366, 768), (0, 0, 1366, 768)),
    ((320, 240), (0, 0, 320, 240)),
    ((1000, 700), (0, 0, 1000, 700)),
    ((1920, 1080), (460, 190, 1000, 700)),
    ((1920, 1080), (0, 0, 1280, 960)),
)


def picture():
    """640x480 palette digits where every texel differs from the four beside it."""
    return ["".join(harness.HEX[(7 * y + 3 * x) % 16] for x in range(WIDTH))
            for y in range(HEIGHT)]


def sources(pixels, texels):
    """For each pixel, the texels its centre may take: the one it falls in,
    or the two beside a border it lies exactly on."""
    out = []
    for p in range(pixels):
        centre = fractions.Fraction(2 * p + 1, 2) * texels / pixels
        out.append((int(centre) - 1, int(centre)) if centre.denominator == 1
                   else (math.floor(centre),))
    return out


def stretched(screen, area, image, pick):
    """`image` stretched over `area` of a blank `screen`, a pixel on a border
    taking the texel before it (pick 0) or after it (pick 1)."""
    width, height = screen
    x0, y0, w, h = area
    columns, rows = sources(w, WIDTH), sources(h, HEIGHT)
    shot = [["0"] * width for _ in range(height)]
    for y, row in enumerate(rows):
        line = image[row[min(pick, len(row) - 1)]]
        for x, column in enumerate(columns):
            shot[y0 + y][x0 + x] = line[column[min(pick, len(column) - 1)]]
    return shot


def flipped(shot, x, y, image, area):
    """`shot` with pixel (x, y) set to a colour that no texel near it has."""
    x0, y0, w, h = area
    column = sources(w, WIDTH)[x - x0]
    row = sources(h, HEIGHT)[y - y0]
    near = {image[r][c] for r in row for c in column}
    shot = [line[:] for line in shot]
    shot[y][x] = next(digit for digit in harness.HEX if digit not in near)
    return shot


def rows_of(shot):
    return ["".join(line) for line in shot]


class StretchCheckTest(unittest.TestCase):
    def test_accepts_a_correct_stretch_and_reports_one_wrong_pixel(self):
        image = picture()
        for screen, area in CASES:
            x0, y0, w, h = area
            columns, rows = sources(w, WIDTH), sources(h, HEIGHT)
            # A pixel off every border and one on a border, where there are such.
            plain = [(x0 + x, y0 + y) for y in (0, h - 1) for x in (0, w - 1)
                     if len(columns[x]) == 1 and len(rows[y]) == 1]
            on_border = [next(((x0 + x, y0 + y) for y in range(h) for x in range(w)
                               if len(columns[x]) == 2 or len(rows[y]) == 2), None)]
            for pick in (0, 1):
                name = "%dx%d+%d+%d in %dx%d, pick %d" % ((w, h, x0, y0) + screen + (pick,))
                shot = stretched(screen, area, image, pick)
                with self.subTest(case=name):
                    self.assertIsNone(harness.stretched_difference(rows_of(shot), image, area))
                for x, y in [p for p in plain[:1] + on_border if p]:
                    with self.subTest(case=name, wrong=(x, y)):
                        report = harness.stretched_difference(
                            rows_of(flipped(shot, x, y, image, area)), image, area)
                        self.assertIsNotNone(report)
                        self.assertRegex(report, r"^1 pixels differ .* first \(%d, %d\) " % (x, y))


if __name__ == "__main__":
    unittest.main()
