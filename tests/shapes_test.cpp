// Die faces, panel glyphs and board label glyphs, pixel for pixel: each
// figure, drawn at a few origins on a uniform background, must match a
// picture built here from this file's own description of the figure, over a
// box a few pixels wider than the figure on every side.
#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "figures/figures.h"
#include "main/shared.h"
#include "screen/headless.h"
#include "tests/support.h"

namespace {

// None of the colours the drawings use.
constexpr int BACKGROUND = 5;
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

class Shapes : public ::testing::Test {
  protected:
    void SetUp() override { testing_support::fresh_program(); }

    // Draws `draw` at each origin on the background and compares `box` (with
    // the margin) with `want`: "" when every origin matches, else the first
    // differing offset, row by row, of the first origin that does not.
    static std::string mismatch(void (*draw)(), const Picture& want, Box box) {
        for (const auto& [x, y] : ORIGINS) {
            testing_support::paint_screen(BACKGROUND);
            shared::X = static_cast<shared::Int>(x);
            shared::Y = static_cast<shared::Int>(y);
            draw();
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

// A face as its pips sit in the 3x3 grid, top row first: 'o' a pip, '.' none.
// A column of '|' is a column of four pips instead of three.
struct Face {
    const char* name;
    void (*draw)();
    int n;
    const char* rows[3];
};

const Face FACES[] = {
    {"DICE1", DICE1, 1, {"...", ".o.", "..."}},
    {"DICE2", DICE2, 2, {"..o", "...", "o.."}},  // top right to bottom left
    {"DICE3", DICE3, 3, {"..o", ".o.", "o.."}},
    {"DICE4", DICE4, 4, {"o.o", "...", "o.o"}},
    {"DICE5", DICE5, 5, {"o.o", ".o.", "o.o"}},
    {"DICE6", DICE6, 6, {"o.o", "o.o", "o.o"}},
    {"DICE7", DICE7, 7, {"o.o", "ooo", "o.o"}},  // 6 and the centre
    {"DICE8", DICE8, 8, {"ooo", "o.o", "ooo"}},  // 9 without the centre
    {"DICE9", DICE9, 9, {"ooo", "ooo", "ooo"}},
    {"DICE10", DICE10, 10, {"o|o", "o|o", "o|o"}},
    {"DICE11", DICE11, 11, {"|o|", "|o|", "|o|"}},
    {"DICE12", DICE12, 12, {"|||", "|||", "|||"}},
};

// The face's picture: the 41x41 square in CD1, each pip a 9x9 square in CD2.
// Pip columns start at x 4, 16 and 28; a column of three has its pips at
// y 4, 16 and 28, a column of four at y 1, 11, 21 and 31.
Picture face_picture(const Face& face) {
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
        if (face.rows[0][c] == '|') {
            for (const int py : rows_of_four) {
                pip(columns[c], py);
            }
            continue;
        }
        for (int r = 0; r < 3; ++r) {
            if (face.rows[r][c] == 'o') {
                pip(columns[c], rows_of_three[r]);
            }
        }
    }
    return out;
}

TEST_F(Shapes, DieFacesShowTheirPipsPixelForPixel) {
    for (const Face& face : FACES) {
        const Picture want = face_picture(face);
        int blue = 0;
        for (const auto& [offset, colour] : want) {
            blue += colour == shared::CD2 ? 1 : 0;
        }
        ASSERT_EQ(blue, 81 * face.n) << face.name << ": the layout should hold n whole pips";
        EXPECT_EQ(mismatch(face.draw, want, {0, 0, 40, 40}), "") << face.name;
    }
}

}  // namespace
