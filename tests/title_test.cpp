// The title screen: frames, header strips, texts and the piece gallery, drawn
// headless on a fresh screen and read back pixel by pixel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "figures/figures.h"
#include "main/main_program.h"
#include "main/shared.h"
#include "screen/core.h"
#include "screen/headless.h"
#include "screen/screen.h"
#include "tests/support.h"

namespace {

using testing_support::count_colour;
using testing_support::fresh_program;

// An inclusive pixel rectangle: both corners belong to it, so area() counts both ends, e.g. x
// 2..122 and y 2..338 give 121 by 337 pixels.
struct Rect {
    int x0, y0, x1, y1;
    bool holds(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
    int area() const { return (x1 - x0 + 1) * (y1 - y0 + 1); }
};

// Where one title panel's frame, divider and grey header strip are expected, in screen pixels.
struct Panel {
    Rect outer;    // the frame's outer corners
    Rect divider;  // bar below the top bar
    Rect strip;    // between top bar and divider, inside the side bars
};

// The Xiangqi frame reaches further down than the others because its gallery column holds seven
// cells, the last at y 338 and ending at 379.
const Panel PANELS[] = {
    {{2, 2, 122, 338}, {4, 42, 120, 44}, {5, 5, 119, 41}},         // Chess
    {{128, 2, 248, 338}, {130, 42, 246, 44}, {131, 5, 245, 41}},   // Makruk
    {{254, 2, 394, 386}, {256, 42, 392, 44}, {257, 5, 391, 41}},   // Xiangqi
    {{400, 2, 637, 338}, {402, 42, 635, 44}, {403, 5, 634, 41}},   // Shogi
    {{2, 344, 248, 432}, {4, 376, 246, 378}, {5, 347, 245, 375}},  // Draughts
};

// The four bars of a frame, three pixels thick along its outer edge.
std::vector<Rect> bars(const Rect& o) {
    // Top, right, bottom and left bars in that order; the corners overlap, so a pixel there lies
    // in two bars.
    return {{o.x0, o.y0, o.x1, o.y0 + 2},
            {o.x1 - 2, o.y0, o.x1, o.y1},
            {o.x0, o.y1 - 2, o.x1, o.y1},
            {o.x0, o.y0, o.x0 + 2, o.y1}};
}

// A string at a 1-based text row and column, drawn in 8 by 16 pixel cells with the given
// foreground and background colours.
struct Text {
    int row, column;
    std::string text;
    int foreground, background;
    Rect cells() const {
        const int length = static_cast<int>(text.size());
        // For row 2, column 4 and the nine characters of "1 - Chess" this gives x 24..95 and y
        // 16..31, inside the Chess strip.
        return {8 * (column - 1), 16 * (row - 1), 8 * (column - 1 + length) - 1, 16 * row - 1};
    }
};

// The five game titles, yellow on the dark grey of the header strips.
const std::vector<Text> TITLES = {
    {2, 4, "1 - Chess", 14, 8},  {2, 19, "2 - Makruk", 14, 8},    {2, 36, "3 - Xiangqi", 14, 8},
    {2, 61, "4 - Shogi", 14, 8}, {23, 10, "5 - Draughts", 14, 8},
};

// The prompt in colour 12 and the piece names in colour 11, both on black.
std::vector<Text> other_texts() {
    std::vector<Text> out = {{23, 52, "Press number to select game", 12, 0},
                             {24, 59, "or Esc to exit", 12, 0}};
    struct Names {
        int column, first_row;
        std::vector<std::string> names;
    };
    const Names columns[] = {
        {9, 5, {"King", "Queen", "Bishop", "Knight", "Rook", "Pawn"}},
        {25, 5, {"Lord", "Seed", "Noble", "Horse", "Boat", "Shell"}},
        {41, 5, {"General", "Advisor", "Elephant", "Horse", "Chariot", "Cannon", "Soldier"}},
        {59, 5, {"King", "Gold", "Silver", "Bishop", "Knight", "Rook"}},
        {74, 5, {"Lance", "Pawn", "Horse", "Dragon", "Tokin"}},
        {9, 26, {"Checker"}},
        {25, 26, {"Dame"}},
    };
    // Seven groups of 6, 6, 7, 6, 5, 1 and 1 names give 32 texts; with the titles and the prompt
    // lines that makes the 39 checked in TextsInTheirColours.
    for (const Names& c : columns) {
        for (std::size_t i = 0; i < c.names.size(); ++i) {
            // Names stand three text rows apart, 48 pixels, the same step as the gallery cells, so
            // row 5 (y 64) sits beside the first cell at y 50.
            out.push_back({c.first_row + 3 * static_cast<int>(i), c.column, c.names[i], 11, 0});
        }
    }
    return out;
}

// Top-left corner of a 41 by 41 figure box; its outline lies one pixel outside, making the 43 by
// 43 area the tests read.
struct GalleryCell {
    int x, y;
    void (*figure)();
};

// Five columns of figures stepping 48 pixels down from y 50, 30 cells in all, then the two
// draughts cells, 32 in total.
std::vector<GalleryCell> gallery() {
    struct Column {
        int x;
        std::vector<void (*)()> figures;
    };
    const Column columns[] = {
        {10, {KING, QUEEN, BISHOP, KNIGHT, ROOK, PAWN}},
        {136, {KING, QUEEN, BISHOP, KNIGHT, ROOK, CHECKER}},
        {262, {KING, QUEEN, BISHOP, KNIGHT, ROOK, CANNON, PAWN}},
        {408, {KING, QUEEN, GENERAL, BISHOP, KNIGHT, ROOK}},
        {528, {LANCE, PAWN, HORSE, DRAGON, TOKIN}},
    };
    std::vector<GalleryCell> out;
    for (const Column& c : columns) {
        for (std::size_t i = 0; i < c.figures.size(); ++i) {
            out.push_back({c.x, 50 + 48 * static_cast<int>(i), c.figures[i]});
        }
    }
    // The draughts cells sit in the bottom panel at y 384, the Dame last.
    out.push_back({10, 384, CHECKER});
    out.push_back({136, 384, DAME});
    return out;
}

// The pixel a text cell should show: the glyph's bit in the foreground colour,
// the rest in the background colour.
int text_pixel(const Text& t, int x, int y) {
    const Rect r = t.cells();
    const unsigned char c =
        static_cast<unsigned char>(t.text[static_cast<std::size_t>((x - r.x0) / 8)]);
    // The character comes from (x - x0) / 8 and the font row from y - y0; bit 7 is the leftmost
    // pixel, so x0 + 10 reads bit 5 of the second character's row.
    const bool set = (screen::FONT_8X16[c][y - r.y0] >> (7 - (x - r.x0) % 8)) & 1;
    return set ? t.foreground : t.background;
}

// Each test starts from a fresh program with the title screen drawn once.
class TitleScreen : public testing::Test {
  protected:
    void SetUp() override {
        fresh_program();
        draw_title_screen();
    }
};

TEST_F(TitleScreen, FramesAndDividersAreYellow) {
    for (const Panel& p : PANELS) {
        SCOPED_TRACE(testing::Message() << "panel at " << p.outer.x0 << "," << p.outer.y0);
        std::vector<Rect> yellow = bars(p.outer);
        yellow.push_back(p.divider);
        for (const Rect& r : yellow) {
            // A count equal to the area means every pixel of the bar is yellow.
            EXPECT_EQ(count_colour(14, r.x0, r.y0, r.x1, r.y1), r.area())
                << r.x0 << "," << r.y0 << "-" << r.x1 << "," << r.y1;
        }
        // The strip reaches the inner edge of the bars and the divider.
        EXPECT_EQ(p.strip.x0 - 1, p.outer.x0 + 2);
        EXPECT_EQ(p.strip.x1 + 1, p.outer.x1 - 2);
        EXPECT_EQ(p.strip.y0 - 1, p.outer.y0 + 2);
        EXPECT_EQ(p.strip.y1 + 1, p.divider.y0);
    }
}

TEST_F(TitleScreen, HeaderStripsAreUniformlyDarkGreyBehindTheTitles) {
    for (const Panel& p : PANELS) {
        SCOPED_TRACE(testing::Message() << "strip at " << p.strip.x0 << "," << p.strip.y0);
        int wrong = 0;
        for (int y = p.strip.y0; y <= p.strip.y1; ++y) {
            for (int x = p.strip.x0; x <= p.strip.x1; ++x) {
                int expected = 8;
                for (const Text& t : TITLES) {
                    if (t.cells().holds(x, y)) {
                        expected = text_pixel(t, x, y);
                    }
                }
                // Every wrong pixel is counted, but only the first five are reported, to keep the
                // output short.
                if (headless::pixel(x, y) != expected && ++wrong <= 5) {
                    ADD_FAILURE() << x << "," << y << " is " << headless::pixel(x, y);
                }
            }
        }
        EXPECT_EQ(wrong, 0);
    }
    // Every title's cells lie wholly inside one strip.
    for (const Text& t : TITLES) {
        const Rect c = t.cells();
        bool inside = false;
        for (const Panel& p : PANELS) {
            // Checking both corners is enough because a rectangle holding two opposite corners
            // holds every cell between them.
            inside = inside || (p.strip.holds(c.x0, c.y0) && p.strip.holds(c.x1, c.y1));
        }
        EXPECT_TRUE(inside) << t.text;
    }
}

TEST_F(TitleScreen, NothingOutsideTheStripsIsDarkGrey) {
    int strips = 0;
    for (const Panel& p : PANELS) {
        strips += count_colour(8, p.strip.x0, p.strip.y0, p.strip.x1, p.strip.y1);
    }
    // Equality means no dark grey pixel lies outside the strips, since the strip counts already
    // cover every dark grey pixel inside them.
    EXPECT_EQ(count_colour(8, 0, 0, 639, 479), strips);
}

TEST_F(TitleScreen, NothingBelowTheDraughtsPanel) {
    // Rows 433..479 are 47 rows of 640 pixels, all black.
    EXPECT_EQ(count_colour(0, 0, 433, 639, 479), 640 * 47);
    // The Draughts frame spans x 2..248, so its three-pixel bottom bar holds 247 by 3 yellow
    // pixels.
    EXPECT_EQ(count_colour(14, 2, 430, 248, 432), 247 * 3);  // its bottom bar is the lowest
}

TEST_F(TitleScreen, TextsInTheirColours) {
    std::vector<Text> texts = TITLES;
    for (const Text& t : other_texts()) {
        texts.push_back(t);
    }
    EXPECT_EQ(texts.size(), 5u + 2u + 32u);
    for (const Text& t : texts) {
        SCOPED_TRACE(t.text);
        const Rect c = t.cells();
        // A text that would pass column 80 would wrap to the next row, and its cells would then
        // describe the wrong pixels.
        EXPECT_LE(c.x1, 639);  // no text wraps
        int wrong = 0;
        for (int y = c.y0; y <= c.y1; ++y) {
            for (int x = c.x0; x <= c.x1; ++x) {
                wrong += headless::pixel(x, y) != text_pixel(t, x, y) ? 1 : 0;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(TitleScreen, GalleryCellsHoldTheirFiguresInBlue) {
    const std::vector<GalleryCell> cells = gallery();
    ASSERT_EQ(cells.size(), 32u);
    std::vector<std::string> drawn;
    for (const GalleryCell& c : cells) {
        SCOPED_TRACE(testing::Message() << "cell at " << c.x << "," << c.y);
        drawn.push_back(headless::rows(c.x - 1, c.y - 1, 43, 43));
        // Outline intact, fill green or figure blue, margins outside the figure box green.
        EXPECT_EQ(count_colour(7, c.x - 1, c.y - 1, c.x + 41, c.y + 41), 168);
        // Every one of the 1681 box pixels is either green or blue.
        EXPECT_EQ(count_colour(2, c.x, c.y, c.x + 40, c.y + 40) +
                      count_colour(1, c.x, c.y, c.x + 40, c.y + 40),
                  41 * 41);
        // Blue only inside the box inset by four pixels, leaving green margins.
        EXPECT_EQ(count_colour(1, c.x + 4, c.y + 4, c.x + 36, c.y + 36),
                  count_colour(1, c.x, c.y, c.x + 40, c.y + 40));
    }
    // Each cell looks exactly like a cell with its figure drawn on a blank screen.
    testing_support::paint_screen(0);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        shared::X = static_cast<shared::Int>(cells[i].x);
        shared::Y = static_cast<shared::Int>(cells[i].y);
        CELLS();
        cells[i].figure();
        EXPECT_EQ(headless::rows(cells[i].x - 1, cells[i].y - 1, 43, 43), drawn[i])
            << "cell at " << cells[i].x << "," << cells[i].y;
    }
}

TEST_F(TitleScreen, EveryPixelBelongsToAPanelCellOrText) {
    std::vector<Text> texts = TITLES;
    for (const Text& t : other_texts()) {
        texts.push_back(t);
    }
    const std::vector<GalleryCell> cells = gallery();
    int stray = 0;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            bool known = false;
            for (const Panel& p : PANELS) {
                for (const Rect& r : bars(p.outer)) {
                    known = known || r.holds(x, y);
                }
                known = known || p.divider.holds(x, y) || p.strip.holds(x, y);
            }
            for (const Text& t : texts) {
                known = known || t.cells().holds(x, y);
            }
            for (const GalleryCell& c : cells) {
                // The cell's area includes the outline, one pixel beyond the figure box on every
                // side.
                known = known || Rect{c.x - 1, c.y - 1, c.x + 41, c.y + 41}.holds(x, y);
            }
            // Black is the screen's colour, so only a non-black pixel outside every known area
            // counts as stray.
            if (!known && headless::pixel(x, y) != 0 && ++stray <= 5) {
                ADD_FAILURE() << "stray pixel " << x << "," << y << " colour "
                              << headless::pixel(x, y);
            }
        }
    }
    EXPECT_EQ(stray, 0);
}

TEST_F(TitleScreen, LeavesTextCursorColoursAndOrigin) {
    // The last gallery cell drawn is the Dame at 136, 384, so these values are the state the title
    // drawing leaves behind.
    EXPECT_EQ(shared::X, 136);
    EXPECT_EQ(shared::Y, 384);
    EXPECT_EQ(shared::CF, 1);
    EXPECT_EQ(headless::random_draws(), 0);
    // The next character lands at row 27, column 1, light cyan on black.
    print_text("K");
    // Row 27, column 1 is x 0..7 and y 416..431.
    const Text next{27, 1, "K", 11, 0};
    const Rect c = next.cells();
    for (int y = c.y0; y <= c.y1; ++y) {
        for (int x = c.x0; x <= c.x1; ++x) {
            ASSERT_EQ(headless::pixel(x, y), text_pixel(next, x, y)) << x << "," << y;
        }
    }
}

TEST_F(TitleScreen, IsTheSamePictureEveryTime) {
    const std::string first = headless::rows(0, 0, 640, 480);
    // X and Y are reset to 0 before redrawing, so any drawing that depended on their leftover
    // values would show as a difference.
    shared::X = 0;
    shared::Y = 0;
    clear_screen();
    draw_title_screen();
    EXPECT_EQ(headless::rows(0, 0, 640, 480), first);
}

}  // namespace
