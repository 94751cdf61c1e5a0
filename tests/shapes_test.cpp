// Die faces, panel glyphs and board label glyphs, pixel for pixel: each
// figure, drawn at a few origins on a uniform background, must match a
// picture built here from this file's own description of the figure, over a
// box a few pixels wider than the figure on every side.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "figures/figures.h"
#include "main/shared.h"
#include "screen/headless.h"
#include "tests/glyph_tables.h"

namespace {

using glyph_tables::BACKGROUND;
using glyph_tables::DIE_FACES;
using glyph_tables::Face;
using glyph_tables::Figure;
using glyph_tables::LABEL_GLYPHS;
using glyph_tables::PANEL_GLYPHS;

// Pixels checked beyond each figure's box, on every side.
constexpr int MARGIN = 3;
// Origins: the white and black columns of the dice panel, and an odd spot.
const std::pair<int, int> ORIGINS[] = {{20, 60}, {580, 380}, {301, 217}};

// What a figure should leave on the screen: colour by offset from the origin;
// every other offset keeps the background.
using Picture = std::map<std::pair<int, int>, int>;

// The box of offsets a figure is checked over, before the margin is added.
struct Box {
    int x0, y0, x1, y1;
};

class Shapes : public glyph_tables::DrawingTest {
  protected:
    // Draws `draw` at each origin on the background and compares `box` (with
    // the margin) with `want`: "" when every origin matches, else the first
    // differing offset, row by row, of the first origin that does not.
    static std::string mismatch(void (*draw)(), const Picture& want, Box box) {
        for (const auto& [x, y] : ORIGINS) {
            draw_on_background(draw, x, y);
            int differing = 0;
            std::string first;
            for (int dy = box.y0 - MARGIN; dy <= box.y1 + MARGIN; ++dy) {
                for (int dx = box.x0 - MARGIN; dx <= box.x1 + MARGIN; ++dx) {
                    const auto it = want.find({dx, dy});
                    const int expected = it == want.end() ? BACKGROUND : it->second;
                    const int got = headless::pixel(x + dx, y + dy);
                    if (got != expected && differing++ == 0) {
                        first = "offset (" + std::to_string(dx) + "," + std::to_string(dy) +
                                ") is colour " + std::to_string(got) + ", expected " +
                                std::to_string(expected);
                    }
                }
            }
            if (differing != 0) {
                return "drawn at (" + std::to_string(x) + "," + std::to_string(y) + "): " + first +
                       " (" + std::to_string(differing) + " pixels differ)";
            }
        }
        return "";
    }
};

// ---------------------------------------------------------------- die faces

// Each face as its pips sit in the 3x3 grid, top row first: 'o' a pip, '.'
// none. A column of '|' is a column of four pips instead of three.
using PipRows = std::array<const char*, 3>;
const std::map<std::string, PipRows> PIP_LAYOUTS = {
    {"DICE1", {"...", ".o.", "..."}},
    {"DICE2", {"..o", "...", "o.."}},  // top right to bottom left
    {"DICE3", {"..o", ".o.", "o.."}},
    {"DICE4", {"o.o", "...", "o.o"}},
    {"DICE5", {"o.o", ".o.", "o.o"}},
    {"DICE6", {"o.o", "o.o", "o.o"}},
    {"DICE7", {"o.o", "ooo", "o.o"}},  // 6 and the centre
    {"DICE8", {"ooo", "o.o", "ooo"}},  // 9 without the centre
    {"DICE9", {"ooo", "ooo", "ooo"}},
    {"DICE10", {"o|o", "o|o", "o|o"}},
    {"DICE11", {"|o|", "|o|", "|o|"}},
    {"DICE12", {"|||", "|||", "|||"}},
};

// The face's picture: the 41x41 square in CD1, each pip a 9x9 square in CD2.
// Pip columns start at x 4, 16 and 28; a column of three has its pips at
// y 4, 16 and 28, a column of four at y 1, 11, 21 and 31.
Picture face_picture(const PipRows& rows) {
    const int columns[] = {4, 16, 28};
    const int rows_of_three[] = {4, 16, 28};
    const int rows_of_four[] = {1, 11, 21, 31};
    Picture out;
    auto pip = [&](int px, int py) {
        for (int dy = 0; dy < 9; ++dy) {
            for (int dx = 0; dx < 9; ++dx) {
                out[{px + dx, py + dy}] = static_cast<int>(shared::CD2);
            }
        }
    };
    for (int dy = 0; dy <= 40; ++dy) {
        for (int dx = 0; dx <= 40; ++dx) {
            out[{dx, dy}] = static_cast<int>(shared::CD1);
        }
    }
    for (int c = 0; c < 3; ++c) {
        if (rows[0][c] == '|') {
            for (const int py : rows_of_four) {
                pip(columns[c], py);
            }
            continue;
        }
        for (int r = 0; r < 3; ++r) {
            if (rows[r][c] == 'o') {
                pip(columns[c], rows_of_three[r]);
            }
        }
    }
    return out;
}

TEST_F(Shapes, DieFacesShowTheirPipsPixelForPixel) {
    ASSERT_EQ(PIP_LAYOUTS.size(), std::size(DIE_FACES));
    for (const Face& face : DIE_FACES) {
        const Picture want = face_picture(PIP_LAYOUTS.at(face.name));
        int blue = 0;
        for (const auto& [offset, colour] : want) {
            blue += colour == shared::CD2 ? 1 : 0;
        }
        ASSERT_EQ(blue, 81 * face.n) << face.name << ": the layout should hold n whole pips";
        EXPECT_EQ(mismatch(face.draw, want, {0, 0, 40, 40}), "") << face.name;
    }
}

// ------------------------------------------------------------- panel glyphs

using Pixels = std::set<std::pair<int, int>>;

// One named part of a panel glyph: the pixels it sets, and those it keeps
// clear of the other parts (where a rounded corner or a waist cuts strokes
// short). A glyph's picture is what its parts set less what they clear.
struct Part {
    Pixels set, clear = {};
};

Pixels filled(int x0, int y0, int x1, int y1) {
    Pixels out;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            out.emplace(x, y);
        }
    }
    return out;
}

// The stroke grid: five-pixel bars across on rows 4-8, 18-22 and 32-36, and
// five-pixel strokes down on columns 4-8, 18-22 and 32-36. A bar spans the
// columns, a stroke the rows, of a span: the whole glyph box by default, or
// the upper or lower half (from one bar to the next).
struct Span {
    int from, to;
};
constexpr Span WHOLE{4, 36};
constexpr Span UPPER{4, 22};
constexpr Span LOWER{18, 36};

Part top_bar(Span s = WHOLE) { return {filled(s.from, 4, s.to, 8)}; }
Part middle_bar(Span s = WHOLE) { return {filled(s.from, 18, s.to, 22)}; }
Part bottom_bar(Span s = WHOLE) { return {filled(s.from, 32, s.to, 36)}; }
Part left_stroke(Span s = WHOLE) { return {filled(4, s.from, 8, s.to)}; }
Part centre_stroke(Span s = WHOLE) { return {filled(18, s.from, 22, s.to)}; }
Part right_stroke(Span s = WHOLE) { return {filled(32, s.from, 36, s.to)}; }

// A slanted stroke: four adjacent 45-degree lines rising to the right, the
// pixels of columns x0..x1, rows y0..y1 whose x + y is sum..sum + 3.
Part slant(int x0, int y0, int x1, int y1, int sum) {
    Part out;
    for (const auto& [x, y] : filled(x0, y0, x1, y1)) {
        if (x + y >= sum && x + y <= sum + 3) {
            out.set.emplace(x, y);
        }
    }
    return out;
}

// The grid is symmetric about offset 20 both ways: a detail described at the
// top left lands at any corner by mirroring.
struct Corner {
    bool right, bottom;
    std::pair<int, int> at(int dx, int dy) const {
        return {right ? 40 - dx : dx, bottom ? 40 - dy : dy};
    }
};
constexpr Corner TOP_LEFT{false, false}, TOP_RIGHT{true, false};
constexpr Corner BOTTOM_LEFT{false, true}, BOTTOM_RIGHT{true, true};
constexpr Corner LEFT_SIDE = TOP_LEFT, RIGHT_SIDE = TOP_RIGHT;

// At a rounded corner the bar and the stroke stop two short, so of the
// corner's 2x2 pixels only the one diagonally inside is set; and the inner corner of the counter
// gets a three-pixel fillet: its corner pixel and the next pixel along the bar and along the
// stroke.
Part rounded(Corner c) {
    return {{c.at(5, 5), c.at(9, 9), c.at(10, 9), c.at(9, 10)},
            {c.at(4, 4), c.at(5, 4), c.at(4, 5)}};
}

// A side is named by its top corner. At a waist the side stroke breaks off on the middle bar's rows
// and the bar stops two short: of the two outer columns on rows 18-22 only the inner one's first
// and last pixels are set. Both counters get a fillet there.
Part waist(Corner side) {
    Part out{{side.at(5, 18), side.at(5, 22)}};
    out.set.insert({side.at(9, 17), side.at(10, 17), side.at(9, 16)});  // the upper counter
    out.set.insert({side.at(9, 23), side.at(10, 23), side.at(9, 24)});  // the lower counter
    for (int dy = 18; dy <= 22; ++dy) {
        out.clear.insert(side.at(4, dy));
        if (dy != 18 && dy != 22) {
            out.clear.insert(side.at(5, dy));
        }
    }
    return out;
}

// A panel glyph's picture: what its parts set less what they clear.
Pixels panel_pixels(const std::vector<Part>& parts) {
    Pixels out;
    for (const Part& part : parts) {
        out.insert(part.set.begin(), part.set.end());
    }
    for (const Part& part : parts) {
        for (const auto& offset : part.clear) {
            out.erase(offset);
        }
    }
    return out;
}

// Each panel glyph as the parts it is made of.
const std::map<std::string, std::vector<Part>> PANEL_PARTS = {
    // A stem on a base bar; the flag runs from column 17 on rows 4-7 down to
    // columns 4-7 of row 17.
    {"LETTER1", {bottom_bar(), centre_stroke(), slant(4, 4, 17, 17, 21)}},
    {"LETTER2", {top_bar(), middle_bar(), bottom_bar(), right_stroke(UPPER), left_stroke(LOWER)}},
    // The middle bar from the centre stroke's columns to the waist.
    {"LETTER3",
     {top_bar(), middle_bar({18, 36}), bottom_bar(), right_stroke(), rounded(TOP_RIGHT),
      rounded(BOTTOM_RIGHT), waist(RIGHT_SIDE)}},
    // Open at the top.
    {"LETTER4", {left_stroke(UPPER), middle_bar(), right_stroke()}},
    {"LETTER5", {top_bar(), middle_bar(), bottom_bar(), left_stroke(UPPER), right_stroke(LOWER)}},
    {"LETTER6", {top_bar(), middle_bar(), bottom_bar(), left_stroke(), right_stroke(LOWER)}},
    // The stroke runs from columns 32-35 of row 9 down to columns 5-8 of row 36.
    {"LETTER7", {top_bar(), slant(5, 9, 35, 36, 41)}},
    {"LETTER8",
     {top_bar(), middle_bar(), bottom_bar(), left_stroke(), right_stroke(), rounded(TOP_LEFT),
      rounded(TOP_RIGHT), rounded(BOTTOM_LEFT), rounded(BOTTOM_RIGHT), waist(LEFT_SIDE),
      waist(RIGHT_SIDE)}},
    {"LETTER9", {top_bar(), middle_bar(), bottom_bar(), left_stroke(UPPER), right_stroke()}},
    {"LETTER0",
     {top_bar(), bottom_bar(), left_stroke(), right_stroke(), rounded(TOP_LEFT), rounded(TOP_RIGHT),
      rounded(BOTTOM_LEFT), rounded(BOTTOM_RIGHT)}},
    {"LETTERA",
     {top_bar(), middle_bar(), left_stroke(), right_stroke(), rounded(TOP_LEFT),
      rounded(TOP_RIGHT)}},
    {"LETTERB",
     {top_bar(), middle_bar(), bottom_bar(), left_stroke(), right_stroke(), rounded(TOP_RIGHT),
      rounded(BOTTOM_RIGHT), waist(RIGHT_SIDE)}},
    {"LETTERC", {top_bar(), bottom_bar(), left_stroke(), rounded(TOP_LEFT), rounded(BOTTOM_LEFT)}},
    {"LETTERD",
     {top_bar(), bottom_bar(), left_stroke(), right_stroke(), rounded(TOP_RIGHT),
      rounded(BOTTOM_RIGHT)}},
    // E and F: the middle bar reaches only as far as the centre stroke's columns.
    {"LETTERE", {top_bar(), middle_bar({4, 22}), bottom_bar(), left_stroke()}},
    {"LETTERF", {top_bar(), middle_bar({4, 22}), left_stroke()}},
    // The middle bar from column 20, the right stroke below it only.
    {"LETTERG",
     {top_bar(), middle_bar({20, 36}), bottom_bar(), left_stroke(), right_stroke(LOWER)}},
    {"LETTERH", {left_stroke(), middle_bar(), right_stroke()}},
    // Bars on columns 8-32, the top one a row taller (rows 3-8), and a stem.
    {"LETTERI", {{filled(8, 3, 32, 8)}, bottom_bar({8, 32}), centre_stroke()}},
    {"LETTERJ",
     {bottom_bar(), left_stroke(LOWER), right_stroke(), rounded(BOTTOM_LEFT),
      rounded(BOTTOM_RIGHT)}},
};

TEST_F(Shapes, PanelGlyphsMatchTheirPartsPixelForPixel) {
    ASSERT_EQ(PANEL_PARTS.size(), std::size(PANEL_GLYPHS));
    for (const Figure& glyph : PANEL_GLYPHS) {
        const Pixels pixels = panel_pixels(PANEL_PARTS.at(glyph.name));
        ASSERT_EQ(pixels.size(), glyph.pixels) << glyph.name << ": the parts should set its count";
        Picture want;
        for (const auto& offset : pixels) {
            want[offset] = static_cast<int>(shared::CK);
        }
        EXPECT_EQ(mismatch(glyph.draw, want, {0, 0, 40, 40}), "") << glyph.name;
    }
}

// ------------------------------------------------------- board label glyphs

// The label glyphs as their 10x10 box shows them, '#' for a pixel set: bars
// on rows 1-2, 5-6 and 9-10, sides on columns 1-2 and 9-10, stems on 5-6, a
// corner pixel left out where the corner is rounded. Five glyphs to a band,
// a blank column apart, in the order of LABEL_GLYPHS.
constexpr const char* LABEL_SHEET = R"(
....##.... ########## .########. ##......## ##########
...###.... ########## .######### ##......## ##########
..####.... ........## ........## ##......## ##........
.##.##.... ........## ........## ##......## ##........
##..##.... ########## ....#####. ########## ##########
#...##.... ########## ....#####. ########## ##########
....##.... ##........ ........## ........## ........##
....##.... ##........ ........## ........## ........##
########## ########## .######### ........## ##########
########## ########## .########. ........## ##########

########## ########## .########. ########## .########.
########## ########## ########## ########## ##########
##........ .......### ##......## ##......## ##......##
##........ ......###. ##......## ##......## ##......##
########## .....###.. .########. ########## ##......##
########## ....###... .########. ########## ##......##
##......## ...###.... ##......## ........## ##......##
##......## ..###..... ##......## ........## ##......##
########## .###...... ########## ########## ##########
########## ###....... .########. ########## .########.

.########. #########. .######### #########. ##########
########## ########## ########## ########## ##########
##......## ##......## ##........ ##......## ##........
##......## ##......## ##........ ##......## ##........
########## #########. ##........ ##......## ######....
########## #########. ##........ ##......## ######....
##......## ##......## ##........ ##......## ##........
##......## ##......## ##........ ##......## ##........
##......## ########## ########## ########## ##########
##......## #########. .######### #########. ##########

########## ########## ##......## ..######.. ........##
########## ########## ##......## ..######.. ........##
##........ ##........ ##......## ....##.... ........##
##........ ##........ ##......## ....##.... ........##
######.... ##...##### ########## ....##.... ........##
######.... ##...##### ########## ....##.... ##......##
##........ ##......## ##......## ....##.... ##......##
##........ ##......## ##......## ....##.... ##......##
##........ ########## ##......## ..######.. ##########
##........ ########## ##......## ..######.. .########.
)";

// The sheet's rows, blank lines left out.
std::vector<std::string> sheet_rows() {
    std::vector<std::string> rows;
    std::string row;
    for (const char* c = LABEL_SHEET;; ++c) {
        if (*c == '\n' || *c == '\0') {
            if (!row.empty()) {
                rows.push_back(row);
            }
            row.clear();
            if (*c == '\0') {
                return rows;
            }
        } else {
            row += *c;
        }
    }
}

// Glyph i of the sheet in colour `colour`: its '#' at offsets 1..10 both ways.
Picture label_picture(const std::vector<std::string>& rows, std::size_t i, int colour) {
    Picture out;
    const std::size_t band = i / 5 * 10;
    const std::size_t column = i % 5 * 11;
    for (int dy = 1; dy <= 10; ++dy) {
        for (int dx = 1; dx <= 10; ++dx) {
            if (rows.at(band + dy - 1).at(column + dx - 1) == '#') {
                out[{dx, dy}] = colour;
            }
        }
    }
    return out;
}

TEST_F(Shapes, LabelGlyphsMatchTheirPicturesPixelForPixel) {
    const std::vector<std::string> rows = sheet_rows();
    ASSERT_EQ(rows.size(), 40u);
    for (std::size_t i = 0; i < std::size(LABEL_GLYPHS); ++i) {
        const Figure& glyph = LABEL_GLYPHS[i];
        const Picture want = label_picture(rows, i, static_cast<int>(shared::CN));
        ASSERT_EQ(want.size(), glyph.pixels) << glyph.name << ": the picture should set its count";
        EXPECT_EQ(mismatch(glyph.draw, want, {1, 1, 10, 10}), "") << glyph.name;
    }
}

}  // namespace
