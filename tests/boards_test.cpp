// The cell, the empty dice panel and the five boards, drawn headless and read
// back pixel by pixel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "figures/figures.h"
#include "main/shared.h"
#include "screen/headless.h"
#include "screen/screen.h"
#include "tests/support.h"

namespace {

using testing_support::count_colour;
using testing_support::fresh_program;
using testing_support::paint_screen;

// A colour per pixel that no drawing here uses in that pattern, so any change shows.
int pattern(int x, int y) { return (x * 7 + y * 3) % 16; }

// Gives every pixel of the 640 by 480 area its pattern(x, y) colour, one plot_point call each, so
// that any pixel a later drawing changes outside its own cells, or fails to change inside them, no
// longer matches the pattern.
void paint_pattern() {
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            plot_point(x, y, pattern(x, y));
        }
    }
}

TEST(Cell, ChangesExactlyItsFillAndOutline) {
    struct Place {
        int x, y;
    };
    // Place {1, 1} puts the outline on row and column 0, the screen's edge, and {580, 380} puts it
    // out to 621, 421.
    for (const Place p : {Place{100, 100}, Place{10, 50}, Place{580, 380}, Place{1, 1}}) {
        SCOPED_TRACE(testing::Message() << "cell at " << p.x << "," << p.y);
        fresh_program();
        paint_screen(5);
        shared::X = static_cast<shared::Int>(p.x);
        shared::Y = static_cast<shared::Int>(p.y);
        CELLS();
        // CELLS draws at X, Y and must hand both back unchanged.
        EXPECT_EQ(shared::X, p.x);
        EXPECT_EQ(shared::Y, p.y);
        // 43 × 43 = 1849 pixels change: the 41 × 41 fill from x to x + 40 (1681 pixels, colour 2)
        // and a one-pixel ring around it (1849 − 1681 = 168 pixels, colour 7). Every other pixel
        // keeps colour 5.
        EXPECT_EQ(testing_support::changed_pixels(5).size(), 43u * 43u);
        EXPECT_EQ(count_colour(2, p.x, p.y, p.x + 40, p.y + 40), 1681);
        EXPECT_EQ(count_colour(7, p.x - 1, p.y - 1, p.x + 41, p.y + 41), 168);
        EXPECT_EQ(headless::pixel(p.x - 1, p.y - 1), 7);
        EXPECT_EQ(headless::pixel(p.x + 41, p.y + 41), 7);
        EXPECT_EQ(headless::pixel(p.x + 41, p.y - 1), 7);
        EXPECT_EQ(headless::pixel(p.x - 1, p.y + 41), 7);
    }
}

// The panel is twelve cells, columns at x 20 and 580 by six tops. Each is first covered with a
// colour-1 fill and a colour-15 strip, so DICES has to overwrite everything inside its cells and
// nothing outside them.
TEST(DicePanel, RestoresTheEmptyPanelAndTouchesNothingElse) {
    fresh_program();
    paint_pattern();
    // A panel full of drawings: faces, figures and glyphs stand in the fills.
    for (const int x : {20, 580}) {
        for (const int y : {60, 120, 180, 260, 320, 380}) {
            fill_box(x + 4, y + 4, x + 36, y + 36, 1);
            fill_box(x, y, x + 40, y + 3, 15);
        }
    }
    shared::X = 123;
    shared::Y = 321;
    DICES();
    EXPECT_EQ(shared::X, 123);
    EXPECT_EQ(shared::Y, 321);

    const int lefts[] = {20, 580};
    const int tops[] = {60, 120, 180, 260, 320, 380};
    int wrong = 0;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            int expected = pattern(x, y);
            for (const int cx : lefts) {
                for (const int cy : tops) {
                    // Inside a cell, from its origin to origin + 40 on both axes, the pixel is
                    // fill colour 2. On the one-pixel ring just outside, it is outline colour 7.
                    // Elsewhere the pattern colour stands. The rings of neighbouring cells never
                    // overlap: for tops 60 and 120, the rings end at 101 and start at 119.
                    if (x >= cx && x <= cx + 40 && y >= cy && y <= cy + 40) {
                        expected = 2;
                    } else if (x >= cx - 1 && x <= cx + 41 && y >= cy - 1 && y <= cy + 41) {
                        expected = 7;
                    }
                }
            }
            if (headless::pixel(x, y) != expected) {
                // Every mismatch is counted, but only the first five are printed, so a wholly
                // wrong panel does not flood the output.
                if (++wrong <= 5) {
                    ADD_FAILURE() << "pixel " << x << "," << y << " is " << headless::pixel(x, y)
                                  << ", expected " << expected;
                }
            }
        }
    }
    EXPECT_EQ(wrong, 0);  // outside the twelve cells every pixel kept its pattern colour
}

// One board as the drawing should come out: grid, coloured squares, labels.
struct BoardCase {
    const char* name;
    void (*draw)();
    int left, top, right, bottom;
    int files, ranks;
    // When true, squares whose file + rank is odd take colour 3 instead of 6; see board_colour.
    bool odd_squares_coloured;
    bool xiangqi;
    // Where X and Y stand after drawing: the origin of the rank-1 label, the last one labels_of
    // yields. For example, chess gives 160 − 15 = 145 and 400 − 40 + 15 = 375.
    int end_x, end_y;
};

// Each rectangle is files × 40 by ranks × 40 pixels, squares plus their lines. For example, chess
// spans 480 − 160 = 320 = 8 × 40, and xiangqi spans 360 = 9 × 40 by 400 = 10 × 40.
constexpr BoardCase BOARDS[] = {
    {"CHESSBOARD", CHESSBOARD, 160, 80, 480, 400, 8, 8, true, false, 145, 375},
    {"MAKRUKBOARD", MAKRUKBOARD, 160, 80, 480, 400, 8, 8, false, false, 145, 375},
    {"XIANGQIBOARD", XIANGQIBOARD, 140, 40, 500, 440, 9, 10, false, true, 125, 415},
    {"SHOGIBOARD", SHOGIBOARD, 140, 60, 500, 420, 9, 9, false, false, 125, 395},
    {"DRAUGHTSBOARD", DRAUGHTSBOARD, 120, 40, 520, 440, 10, 10, true, false, 105, 415},
};

// Bounds are inclusive on all four sides.
bool within(int x, int y, int x0, int y0, int x1, int y1) {
    return x >= x0 && x <= x1 && y >= y0 && y <= y1;
}

// The colour a pixel of the board rectangle should have, worked out from the
// squares rather than from the drawing loops.
int board_colour(const BoardCase& b, int x, int y) {
    // The xiangqi overlays are tested before the grid because they cover grid lines. The river
    // band runs from x 141 to 499, so the outer lines at 140 and 500 keep colour 7. The palace
    // bars lie on rows 159–161 and 319–321, and the palace sides on columns 259–261 and 379–381.
    if (b.xiangqi) {
        if (within(x, y, 141, 238, 499, 242)) {
            return 9;  // river
        }
        for (const int river_side : {159, 319}) {  // top palace's, bottom palace's
            if (within(x, y, 259, river_side, 381, river_side + 2)) {
                return 13;
            }
        }
        const bool top_palace_sides = y >= 41 && y <= 159;
        const bool bottom_palace_sides = y >= 319 && y <= 439;
        if ((top_palace_sides || bottom_palace_sides) &&
            ((x >= 259 && x <= 261) || (x >= 379 && x <= 381))) {
            return 13;
        }
    }
    // Any pixel a multiple of 40 from the left or top edge is a grid line. For example, on chess,
    // x = 200 gives (200 − 160) % 40 == 0.
    if ((x - b.left) % 40 == 0 || (y - b.top) % 40 == 0) {
        return 7;
    }
    // Files count from the left and ranks from the bottom, both from 1. Chess pixel (170, 390)
    // gives file 10 / 40 + 1 = 1 and rank 10 / 40 + 1 = 1, so it is a1. 1 + 1 is even, so it is
    // colour 6, which is what EdgePixels expects there.
    const int file = (x - b.left) / 40 + 1;
    const int rank = (b.bottom - y) / 40 + 1;
    return b.odd_squares_coloured && (file + rank) % 2 == 1 ? 3 : 6;
}

// Covers every pixel of the board rectangle, boundary lines included, against board_colour.
TEST(Boards, EveryBoardPixelHasItsSquareOrLineColour) {
    for (const BoardCase& b : BOARDS) {
        SCOPED_TRACE(b.name);
        fresh_program();
        b.draw();
        int wrong = 0;
        for (int y = b.top; y <= b.bottom; ++y) {
            for (int x = b.left; x <= b.right; ++x) {
                const int expected = board_colour(b, x, y);
                if (headless::pixel(x, y) != expected && ++wrong <= 5) {
                    ADD_FAILURE() << "pixel " << x << "," << y << " is " << headless::pixel(x, y)
                                  << ", expected " << expected;
                }
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(Boards, EdgePixels) {
    struct Spot {
        const char* what;
        void (*draw)();
        int x0, y0, x1, y1;
        int colour;
    };
    const Spot spots[] = {
        {"chess a1", CHESSBOARD, 161, 361, 199, 399, 6},
        {"chess h1", CHESSBOARD, 441, 361, 479, 399, 3},
        {"chess a8", CHESSBOARD, 161, 81, 199, 119, 3},
        {"chess line between a1 and b1", CHESSBOARD, 200, 361, 200, 399, 7},
        {"chess line between a1 and a2", CHESSBOARD, 161, 360, 199, 360, 7},
        {"chess corner of b1, b2, c1, c2", CHESSBOARD, 240, 360, 240, 360, 7},
        {"makruk h1", MAKRUKBOARD, 441, 361, 479, 399, 6},
        {"draughts a1", DRAUGHTSBOARD, 121, 401, 159, 439, 6},
        {"draughts j1", DRAUGHTSBOARD, 481, 401, 519, 439, 3},
        {"draughts j10", DRAUGHTSBOARD, 481, 41, 519, 79, 6},
        {"draughts line between b1 and b2", DRAUGHTSBOARD, 161, 400, 199, 400, 7},
        {"draughts corner of a1, a2, b1, b2", DRAUGHTSBOARD, 160, 400, 160, 400, 7},
        {"xiangqi outer left line at the river", XIANGQIBOARD, 140, 240, 140, 240, 7},
        {"xiangqi outer right line at the river", XIANGQIBOARD, 500, 240, 500, 240, 7},
        {"xiangqi river over an inner line", XIANGQIBOARD, 180, 240, 180, 240, 9},
        {"xiangqi river band", XIANGQIBOARD, 141, 238, 499, 242, 9},
        {"xiangqi top palace bar", XIANGQIBOARD, 259, 159, 381, 161, 13},
        {"xiangqi bottom palace bar", XIANGQIBOARD, 259, 319, 381, 321, 13},
        {"xiangqi top palace left side", XIANGQIBOARD, 259, 41, 261, 158, 13},
        {"xiangqi bottom palace right side", XIANGQIBOARD, 379, 322, 381, 439, 13},
        {"xiangqi edge line above the palace", XIANGQIBOARD, 260, 40, 260, 40, 7},
        {"xiangqi edge line above the palace side", XIANGQIBOARD, 258, 40, 382, 40, 7},
        {"xiangqi edge line below the palace", XIANGQIBOARD, 258, 440, 382, 440, 7},
        {"xiangqi line just outside the palace bar", XIANGQIBOARD, 258, 160, 258, 160, 7},
        {"xiangqi square beside the palace bar", XIANGQIBOARD, 382, 162, 382, 162, 6},
    };
    for (const Spot& s : spots) {
        SCOPED_TRACE(s.what);
        fresh_program();
        s.draw();
        // The spot passes only if every pixel of its inclusive rectangle has the colour, so a
        // single off-colour pixel fails it.
        const int area = (s.x1 - s.x0 + 1) * (s.y1 - s.y0 + 1);
        EXPECT_EQ(count_colour(s.colour, s.x0, s.y0, s.x1, s.y1), area);
    }
}

// The label glyph boxes of a board: origin + 1 .. origin + 10 on both axes.
struct Label {
    // The label's origin; its glyph box runs from origin + 1 to origin + 10.
    int x, y;
    void (*glyph)();
    int pixels;  // how many pixels the glyph sets
};

std::vector<Label> labels_of(const BoardCase& b) {
    struct Glyph {
        void (*draw)();
        int pixels;
    };
    // Letters are picked by file − 1. Digits are picked by rank % 10, so rank 10 takes NUMBER0 and
    // ranks 1 to 9 take their own digit.
    const Glyph letters[] = {{NUMBERA, 62}, {NUMBERB, 72}, {NUMBERC, 50}, {NUMBERD, 62},
                             {NUMBERE, 60}, {NUMBERF, 44}, {NUMBERG, 66}, {NUMBERH, 52},
                             {NUMBERI, 36}, {NUMBERJ, 40}};
    const Glyph digits[] = {{NUMBER0, 60}, {NUMBER1, 44}, {NUMBER2, 68}, {NUMBER3, 52},
                            {NUMBER4, 44}, {NUMBER5, 68}, {NUMBER6, 72}, {NUMBER7, 44},
                            {NUMBER8, 68}, {NUMBER9, 72}};
    std::vector<Label> out;
    for (int f = 1; f <= b.files; ++f) {
        const Glyph& g = letters[f - 1];
        // File labels sit 5 pixels below the bottom line, 15 pixels into their file's column. For
        // chess file a, that is 175, 405.
        out.push_back({b.left + 40 * (f - 1) + 15, b.bottom + 5, g.draw, g.pixels});
    }
    // Ranks are taken from the highest down, so the last label is rank 1, whose origin
    // LeaveXYAtTheLastRankLabel compares with end_x and end_y.
    for (int r = b.ranks; r >= 1; --r) {
        const Glyph& g = digits[r % 10];
        out.push_back({b.left - 15, b.bottom - 40 * r + 15, g.draw, g.pixels});
    }
    return out;
}

TEST(Boards, LeaveXYAtTheLastRankLabel) {
    for (const BoardCase& b : BOARDS) {
        SCOPED_TRACE(b.name);
        fresh_program();
        // X and Y start at 1, so matching end_x and end_y can only come from the drawing itself.
        shared::X = 1;
        shared::Y = 1;
        b.draw();
        EXPECT_EQ(shared::X, b.end_x);
        EXPECT_EQ(shared::Y, b.end_y);
        EXPECT_EQ(labels_of(b).back().x, b.end_x);
        EXPECT_EQ(labels_of(b).back().y, b.end_y);
    }
}

TEST(Boards, LabelsStandOffTheBoardAndNothingElseIsDrawn) {
    for (const BoardCase& b : BOARDS) {
        SCOPED_TRACE(b.name);
        fresh_program();
        b.draw();
        const std::vector<Label> labels = labels_of(b);
        for (const Label& l : labels) {
            // File labels from six rows below the bottom line, rank labels up to
            // five columns left of the left line.
            const bool below = l.y + 1 >= b.bottom + 6;
            // With l.x = left − 15, the box's right column is left − 5; with l.y = bottom + 5, its
            // top row is bottom + 6.
            const bool left_of = l.x + 10 <= b.left - 5;
            EXPECT_TRUE(below || left_of) << "label at " << l.x << "," << l.y;
        }
        // Each pixel changed_pixels(0) reports outside the board rectangle has to fall in some
        // label's glyph box and be label colour 7; anything else counts as a stray mark.
        for (const auto& [x, y] : testing_support::changed_pixels(0)) {
            if (within(x, y, b.left, b.top, b.right, b.bottom)) {
                continue;
            }
            bool in_label = false;
            for (const Label& l : labels) {
                in_label = in_label || within(x, y, l.x + 1, l.y + 1, l.x + 10, l.y + 10);
            }
            EXPECT_TRUE(in_label) << "stray pixel " << x << "," << y;
            EXPECT_EQ(headless::pixel(x, y), 7) << x << "," << y;
        }
    }
}

// Each label is checked twice. First, the colour-7 count in its 10 × 10 box must equal the glyph's
// pixel count. Then, the glyph is redrawn alone on a cleared screen and must give the same 12 × 12
// picture as the board drew.
TEST(Boards, EachLabelIsItsGlyphInLabelColour) {
    for (const BoardCase& b : BOARDS) {
        SCOPED_TRACE(b.name);
        fresh_program();
        b.draw();
        const std::vector<Label> labels = labels_of(b);
        std::vector<std::string> drawn;
        for (const Label& l : labels) {
            // The 12 × 12 area taken from the origin surrounds the glyph box, so pixels drawn just
            // outside the box are compared too.
            drawn.push_back(headless::rows(l.x, l.y, 12, 12));
            EXPECT_EQ(count_colour(7, l.x + 1, l.y + 1, l.x + 10, l.y + 10), l.pixels)
                << "label at " << l.x << "," << l.y;
        }
        // Clearing the screen to 0 means the redrawn glyph is compared only with its own pixels,
        // with no grid lines or other labels behind it.
        paint_screen(0);
        for (std::size_t i = 0; i < labels.size(); ++i) {
            // Each glyph draws at X, Y, so these are set to the label's origin before the call.
            shared::X = static_cast<shared::Int>(labels[i].x);
            shared::Y = static_cast<shared::Int>(labels[i].y);
            labels[i].glyph();
            EXPECT_EQ(headless::rows(labels[i].x, labels[i].y, 12, 12), drawn[i])
                << "label at " << labels[i].x << "," << labels[i].y;
        }
    }
}

}  // namespace
