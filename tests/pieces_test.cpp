// The fourteen piece figures, checked against the
// family tables: pixel count, extent, symmetry, base, and the edge cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "figures/figures.h"
#include "main/shared.h"
#include "screen/headless.h"
#include "screen/screen.h"
#include "tests/support.h"

namespace {

using Pixels = std::set<std::pair<int, int>>;
using testing_support::changed_pixels;

enum Symmetry { none, mirror, mirror_and_quarter };

struct Figure {
    const char* name;
    void (*draw)();
    int pixels;          // distinct pixels set (as the figure's table states)
    int col_lo, col_hi;  // columns reached, offsets from X (both ends touched)
    int row_lo, row_hi;  // rows reached, offsets from Y (both ends touched)
    Symmetry symmetry;   // about column X+20; quarter turn about (X+20, Y+20)
    bool base;           // starts with the base box (8,36)-(32,32)
};

// The chess, makruk and xiangqi figures first, then the shogi and draughts ones.
constexpr Figure FIGURES[] = {
    {"KING", KING, 639, 4, 36, 4, 36, mirror, true},
    {"QUEEN", QUEEN, 651, 4, 36, 4, 36, mirror, true},
    {"BISHOP", BISHOP, 367, 8, 32, 4, 36, mirror, true},
    {"KNIGHT", KNIGHT, 642, 4, 36, 4, 36, none, true},
    {"ROOK", ROOK, 723, 4, 36, 4, 36, mirror, true},
    {"PAWN", PAWN, 487, 8, 32, 4, 36, mirror, true},
    {"CANNON", CANNON, 585, 4, 36, 4, 36, none, true},
    {"GENERAL", GENERAL, 591, 4, 36, 4, 36, mirror, true},
    {"TOKIN", TOKIN, 721, 4, 36, 4, 36, mirror_and_quarter, false},
    {"LANCE", LANCE, 399, 8, 32, 4, 36, mirror, true},
    {"DRAGON", DRAGON, 613, 4, 36, 4, 36, mirror, true},
    {"HORSE", HORSE, 683, 4, 36, 4, 36, mirror, true},
    {"DAME", DAME, 704, 4, 36, 4, 36, mirror_and_quarter, false},
    {"CHECKER", CHECKER, 592, 4, 36, 4, 36, mirror_and_quarter, false},
};

constexpr int BACKGROUND = 6;  // the board colour, neither 0 nor 15
constexpr int OX = 300;
constexpr int OY = 200;

// Draws `draw` at (OX, OY) in `colour` on a screen of BACKGROUND and returns
// the offsets (from OX, OY) of every pixel that changed.
Pixels draw_alone(void (*draw)(), int colour) {
    testing_support::fresh_program();
    testing_support::paint_screen(BACKGROUND);
    shared::X = OX;
    shared::Y = OY;
    shared::CF = static_cast<shared::Int>(colour);
    draw();
    Pixels out;
    for (const auto& [x, y] : changed_pixels(BACKGROUND)) {
        out.emplace(x - OX, y - OY);
    }
    return out;
}

bool set(const Pixels& p, int x, int y) { return p.count({x, y}) != 0; }

TEST(Pieces, EachFigureMatchesItsFamilyTableRow) {
    for (const Figure& f : FIGURES) {
        SCOPED_TRACE(f.name);
        testing_support::fresh_program();
        testing_support::paint_screen(BACKGROUND);
        shared::X = OX;
        shared::Y = OY;
        shared::CF = 15;
        f.draw();
        EXPECT_EQ(shared::X, OX);
        EXPECT_EQ(shared::Y, OY);
        EXPECT_EQ(shared::CF, 15);

        const Pixels painted = changed_pixels(BACKGROUND);
        EXPECT_EQ(static_cast<int>(painted.size()), f.pixels);
        Pixels p;  // offsets from the origin
        int min_x = 99, max_x = -99, min_y = 99, max_y = -99;
        for (const auto& [x, y] : painted) {
            EXPECT_EQ(headless::pixel(x, y), 15) << "at " << x << "," << y;
            p.emplace(x - OX, y - OY);
            min_x = std::min(min_x, x - OX);
            max_x = std::max(max_x, x - OX);
            min_y = std::min(min_y, y - OY);
            max_y = std::max(max_y, y - OY);
        }
        EXPECT_EQ(min_x, f.col_lo);
        EXPECT_EQ(max_x, f.col_hi);
        EXPECT_EQ(min_y, f.row_lo);
        EXPECT_EQ(max_y, f.row_hi);

        if (f.symmetry != none) {
            for (const auto& [x, y] : p) {
                EXPECT_TRUE(set(p, 40 - x, y)) << "mirror of " << x << "," << y;
            }
        }
        if (f.symmetry == mirror_and_quarter) {
            for (const auto& [x, y] : p) {
                EXPECT_TRUE(set(p, 40 - y, x)) << "quarter turn of " << x << "," << y;
            }
        }
        // The base: rows 32..36 hold exactly the 25-by-5 box, columns 8..32.
        if (f.base) {
            for (int y = 32; y <= 36; ++y) {
                for (int x = 4; x <= 36; ++x) {
                    EXPECT_EQ(set(p, x, y), x >= 8 && x <= 32) << "base at " << x << "," << y;
                }
            }
        }

        // Drawn again in another colour: exactly the same pixels, recoloured;
        // again in that colour: nothing changes.
        shared::CF = 0;
        f.draw();
        EXPECT_EQ(changed_pixels(BACKGROUND), painted);
        EXPECT_EQ(testing_support::count_colour(0, 0, 0, 639, 479), f.pixels);
        f.draw();
        EXPECT_EQ(testing_support::count_colour(0, 0, 0, 639, 479), f.pixels);
        EXPECT_EQ(changed_pixels(BACKGROUND), painted);
    }
}

// Over a cell (41x41 fill in CD1 inside a CB1 outline) a figure leaves the
// outline and the 4-pixel margin as they were, and shows the fill in its gaps.
TEST(Pieces, FiguresOverACellKeepTheOutlineAndMargin) {
    for (const Figure& f : FIGURES) {
        SCOPED_TRACE(f.name);
        testing_support::fresh_program();
        const int x0 = 20;
        const int y0 = 260;  // white's figure cell of the dice panel
        fill_box(x0, y0, x0 + 40, y0 + 40, shared::CD1);
        draw_box(x0, y0, x0 + 40, y0 + 40, shared::CB1);
        const std::string before = headless::rows(0, 0, 640, 480);
        shared::X = x0;
        shared::Y = y0;
        shared::CF = 1;
        f.draw();
        const std::string after = headless::rows(0, 0, 640, 480);
        int figure = 0;
        for (int y = 0; y < 480; ++y) {
            for (int x = 0; x < 640; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * 641 + x;
                const bool in_box = x >= x0 + 4 && x <= x0 + 36 && y >= y0 + 4 && y <= y0 + 36;
                if (!in_box) {
                    ASSERT_EQ(after[i], before[i]) << "outside the box at " << x << "," << y;
                } else if (after[i] != before[i]) {
                    ++figure;
                }
            }
        }
        EXPECT_EQ(figure, f.pixels);
        EXPECT_EQ(testing_support::count_colour(1, x0, y0, x0 + 40, y0 + 40), f.pixels);
    }
}

// the knight's head points left, the cannon's knob sticks out left.
TEST(Pieces, KnightHeadAndCannonKnobAloneReachTheLeftEdge) {
    Pixels knight = draw_alone(KNIGHT, 15);
    Pixels left;
    for (const auto& [x, y] : knight) {
        if (x == 4) left.emplace(x, y);
    }
    EXPECT_EQ(left, (Pixels{{4, 16}, {4, 17}}));

    Pixels cannon = draw_alone(CANNON, 15);
    left.clear();
    for (const auto& [x, y] : cannon) {
        if (x <= 5) left.emplace(x, y);
    }
    EXPECT_EQ(left, (Pixels{{4, 10}, {5, 10}, {4, 11}, {5, 11}}));
}

// row 26 of GENERAL is one pixel narrower at each side than rows 25 and 27.
TEST(Pieces, GeneralFootRow26IsNarrower) {
    Pixels g = draw_alone(GENERAL, 15);
    for (int x : {13, 27}) {
        EXPECT_TRUE(set(g, x, 25)) << x;
        EXPECT_FALSE(set(g, x, 26)) << x;
        EXPECT_TRUE(set(g, x, 27)) << x;
    }
    for (int x = 14; x <= 26; ++x) EXPECT_TRUE(set(g, x, 26)) << x;
}

// TOKIN sets the four corners of the box; no other shogi or draughts
// figure sets any of them.
TEST(Pieces, OnlyTokinSetsTheBoxCorners) {
    const Figure* shogi_draughts = &FIGURES[7];
    for (int i = 0; i < 7; ++i) {
        const Figure& f = shogi_draughts[i];
        SCOPED_TRACE(f.name);
        Pixels p = draw_alone(f.draw, 15);
        const bool tokin = f.draw == TOKIN;
        for (auto [x, y] : {std::pair{4, 4}, {36, 4}, {4, 36}, {36, 36}}) {
            EXPECT_EQ(set(p, x, y), tokin) << x << "," << y;
        }
    }
}

// the holes of DAME and CHECKER.
TEST(Pieces, DameAndCheckerLeaveTheirHolesOpen) {
    Pixels dame = draw_alone(DAME, 15);
    EXPECT_FALSE(set(dame, 20, 20));
    for (int y = 18; y <= 22; ++y) {  // widest: columns 13..27
        EXPECT_TRUE(set(dame, 12, y)) << y;
        for (int x = 13; x <= 27; ++x) EXPECT_FALSE(set(dame, x, y)) << x << "," << y;
        EXPECT_TRUE(set(dame, 28, y)) << y;
    }
    for (int y : {13, 27}) {  // narrowest: columns 18..22
        EXPECT_TRUE(set(dame, 17, y)) << y;
        for (int x = 18; x <= 22; ++x) EXPECT_FALSE(set(dame, x, y)) << x << "," << y;
        EXPECT_TRUE(set(dame, 23, y)) << y;
    }

    Pixels checker = draw_alone(CHECKER, 15);
    EXPECT_FALSE(set(checker, 20, 20));
    for (int y = 19; y <= 21; ++y) {  // inner hole: columns 17..23
        EXPECT_TRUE(set(checker, 16, y)) << y;
        for (int x = 17; x <= 23; ++x) EXPECT_FALSE(set(checker, x, y)) << x << "," << y;
        EXPECT_TRUE(set(checker, 24, y)) << y;
    }
    // Row 20 across: outer ring 4..8, gap 9..11, inner ring 12..16, hole, and mirrored.
    std::string row;
    for (int x = 4; x <= 36; ++x) row += set(checker, x, 20) ? '#' : '.';
    EXPECT_EQ(row, "#####...#####.......#####...#####");
}

}  // namespace
