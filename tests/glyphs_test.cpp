// Die faces, board label glyphs and panel glyphs: each one,
// drawn on a uniform background, sets exactly the pixels its table states,
// inside its box, and leaves X, Y as they were; plus the single-pixel details
// of rounded corners and diagonals that pin single pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "figures/figures.h"
#include "main/shared.h"
#include "screen/headless.h"
#include "tests/glyph_tables.h"
#include "tests/support.h"

namespace {

using glyph_tables::BACKGROUND;
using glyph_tables::DIE_FACES;
using glyph_tables::Face;
using glyph_tables::Figure;
using glyph_tables::LABEL_GLYPHS;
using glyph_tables::PANEL_GLYPHS;
using testing_support::changed_pixels;
using testing_support::count_colour;

class Drawings : public glyph_tables::DrawingTest {
  protected:
    // Draws `draw` with its origin at (x, y) on a fresh background; X and Y
    // must come back unchanged.
    void draw_alone(void (*draw)(), int x, int y) {
        draw_on_background(draw, x, y);
        EXPECT_EQ(shared::X, x);
        EXPECT_EQ(shared::Y, y);
    }

    // Offsets dx in lo..hi whose pixel (x + dx, y + dy) the drawing set.
    std::vector<int> set_in_row(int x, int y, int dy, int lo, int hi) const {
        std::vector<int> out;
        for (int dx = lo; dx <= hi; ++dx) {
            if (headless::pixel(x + dx, y + dy) != BACKGROUND) {
                out.push_back(dx);
            }
        }
        return out;
    }
};

using DieFaces = Drawings;
using LabelGlyphs = Drawings;
using PanelGlyphs = Drawings;

std::vector<int> range(int lo, int hi) {
    std::vector<int> out;
    for (int v = lo; v <= hi; ++v) {
        out.push_back(v);
    }
    return out;
}

// ---------------------------------------------------------------- die faces

// Faces with columns of four pips, and the x offsets of those columns.
const std::map<int, std::vector<int>> FOUR_PIP_COLUMNS = {
    {10, {16}}, {11, {4, 28}}, {12, {4, 16, 28}}};

TEST_F(DieFaces, CoverTheCellFillWithNPips) {
    const int x = 580;  // the black column's rank die cell
    const int y = 180;
    for (const Face& face : DIE_FACES) {
        SCOPED_TRACE(face.name);
        const int n = face.n;
        draw_alone(face.draw, x, y);
        EXPECT_EQ(count_colour(1, x, y, x + 40, y + 40), 81 * n);
        EXPECT_EQ(count_colour(2, x, y, x + 40, y + 40), 1681 - 81 * n);
        EXPECT_EQ(changed_pixels(BACKGROUND).size(), 1681u);  // so nothing outside changed
        // The outermost ring keeps the face colour.
        EXPECT_EQ(count_colour(2, x, y, x + 40, y), 41);
        EXPECT_EQ(count_colour(2, x, y + 40, x + 40, y + 40), 41);
        EXPECT_EQ(count_colour(2, x, y, x, y + 40), 41);
        EXPECT_EQ(count_colour(2, x + 40, y, x + 40, y + 40), 41);
        // Between the pips of a column of four, rows 10, 20 and 30 keep it too.
        if (FOUR_PIP_COLUMNS.count(n) != 0) {
            for (const int column : FOUR_PIP_COLUMNS.at(n)) {
                for (const int row : {10, 20, 30}) {
                    EXPECT_EQ(count_colour(2, x + column, y + row, x + column + 8, y + row), 9)
                        << "column " << column << ", row " << row;
                }
            }
        }
    }
}

TEST_F(DieFaces, LaterFaceReplacesEarlierOne) {
    draw_alone(DICE1, 20, 60);
    const std::string one_alone = headless::rows(0, 0, 640, 480);
    draw_alone(DICE9, 20, 60);
    DICE1();
    EXPECT_EQ(headless::rows(0, 0, 640, 480), one_alone);
}

// ------------------------------------------------------- board label glyphs

// The leftmost and rightmost columns a label glyph uses where they are not 1
// and 10; every glyph spans rows 1..10.
const std::map<std::string, std::pair<int, int>> NARROW_LABELS = {{"NUMBER3", {2, 10}},
                                                                  {"NUMBERI", {3, 8}}};

TEST_F(LabelGlyphs, SetTheirPixelCountsInsideTheirBox) {
    const int x = 175;  // the chess board's label of file A
    const int y = 405;
    shared::CN = 12;  // not the start-up colour: the glyphs read CN when called
    for (const Figure& g : LABEL_GLYPHS) {
        SCOPED_TRACE(g.name);
        const auto narrow = NARROW_LABELS.find(g.name);
        const auto [x_lo, x_hi] = narrow == NARROW_LABELS.end() ? std::pair{1, 10} : narrow->second;
        draw_alone(g.draw, x, y);
        const auto changed = changed_pixels(BACKGROUND);
        EXPECT_EQ(changed.size(), g.pixels);
        EXPECT_EQ(static_cast<std::size_t>(count_colour(12, 0, 0, 639, 479)), g.pixels);
        // The glyph reaches exactly these columns and rows 1..10.
        int x_min = 639, x_max = 0, y_min = 479, y_max = 0;
        for (const auto& [px, py] : changed) {
            x_min = std::min(x_min, px - x);
            x_max = std::max(x_max, px - x);
            y_min = std::min(y_min, py - y);
            y_max = std::max(y_max, py - y);
        }
        EXPECT_EQ(x_min, x_lo);
        EXPECT_EQ(x_max, x_hi);
        EXPECT_EQ(y_min, 1);
        EXPECT_EQ(y_max, 10);
        const std::string once = headless::rows(0, 0, 640, 480);
        g.draw();
        EXPECT_EQ(headless::rows(0, 0, 640, 480), once) << "drawn twice";
    }
}

TEST_F(LabelGlyphs, ZeroAndEightLeaveRoundedCornersUnset) {
    const int x = 105;
    const int y = 55;
    const std::vector<std::pair<int, int>> corners = {{1, 1}, {10, 1}, {1, 10}, {10, 10}};
    draw_alone(NUMBER0, x, y);
    for (const auto& [dx, dy] : corners) {
        EXPECT_EQ(headless::pixel(x + dx, y + dy), BACKGROUND) << dx << "," << dy;
    }
    draw_alone(NUMBER8, x, y);
    std::vector<std::pair<int, int>> unset = corners;
    unset.insert(unset.end(), {{1, 5}, {1, 6}, {10, 5}, {10, 6}});  // the waist
    for (const auto& [dx, dy] : unset) {
        EXPECT_EQ(headless::pixel(x + dx, y + dy), BACKGROUND) << dx << "," << dy;
    }
}

TEST_F(LabelGlyphs, SevenHasThreePixelDiagonal) {
    const int x = 145;
    const int y = 95;
    draw_alone(NUMBER7, x, y);
    EXPECT_EQ(set_in_row(x, y, 3, 0, 11), range(8, 10));  // first diagonal row
    EXPECT_EQ(set_in_row(x, y, 10, 0, 11), range(1, 3));  // last
}

// ------------------------------------------------------------- panel glyphs

TEST_F(PanelGlyphs, SetTheirPixelCountsInsideTheirBox) {
    const int x = 580;  // the black column's rank glyph cell
    const int y = 380;
    shared::CK = 14;  // not the start-up colour: the glyphs read CK when called
    for (const Figure& g : PANEL_GLYPHS) {
        SCOPED_TRACE(g.name);
        const bool is_i = std::string(g.name) == "LETTERI";
        draw_alone(g.draw, x, y);
        const auto changed = changed_pixels(BACKGROUND);
        EXPECT_EQ(changed.size(), g.pixels);
        EXPECT_EQ(static_cast<std::size_t>(count_colour(14, 0, 0, 639, 479)), g.pixels);
        std::set<std::pair<int, int>> outside_box;
        for (const auto& [px, py] : changed) {
            if (px < x + 4 || px > x + 36 || py < y + 4 || py > y + 36) {
                outside_box.emplace(px - x, py - y);
            }
        }
        // Only LETTERI's top bar leaves the box: the 25 pixels 8..32 of row 3.
        std::set<std::pair<int, int>> expected;
        if (is_i) {
            for (int dx = 8; dx <= 32; ++dx) {
                expected.emplace(dx, 3);
            }
        }
        EXPECT_EQ(outside_box, expected);
        const std::string once = headless::rows(0, 0, 640, 480);
        g.draw();
        EXPECT_EQ(headless::rows(0, 0, 640, 480), once) << "drawn twice";
    }
}

TEST_F(PanelGlyphs, ZeroHasRoundedCornersWithFillets) {
    const int x = 20;
    const int y = 380;
    draw_alone(LETTER0, x, y);
    // The top-left corner as drawn, and its mirror images: the
    // glyph is symmetric about offset 20 both ways.
    for (const bool right : {false, true}) {
        for (const bool bottom : {false, true}) {
            SCOPED_TRACE(std::string(right ? "right" : "left") + (bottom ? " bottom" : " top"));
            auto at = [&](int dx, int dy) {
                return headless::pixel(x + (right ? 40 - dx : dx), y + (bottom ? 40 - dy : dy));
            };
            EXPECT_EQ(at(4, 4), BACKGROUND);
            EXPECT_EQ(at(5, 4), BACKGROUND);
            EXPECT_EQ(at(4, 5), BACKGROUND);
            EXPECT_NE(at(5, 5), BACKGROUND);
            EXPECT_NE(at(9, 9), BACKGROUND);  // fillet: three pixels, no more
            EXPECT_NE(at(10, 9), BACKGROUND);
            EXPECT_NE(at(9, 10), BACKGROUND);
            EXPECT_EQ(at(10, 10), BACKGROUND);
            EXPECT_EQ(at(11, 9), BACKGROUND);
            EXPECT_EQ(at(9, 11), BACKGROUND);
        }
    }
}

TEST_F(PanelGlyphs, SevenHasFourPixelDiagonal) {
    const int x = 20;
    const int y = 380;
    draw_alone(LETTER7, x, y);
    EXPECT_EQ(set_in_row(x, y, 9, 0, 40), range(32, 35));  // first diagonal row
    EXPECT_EQ(set_in_row(x, y, 36, 0, 40), range(5, 8));   // last
}

}  // namespace
