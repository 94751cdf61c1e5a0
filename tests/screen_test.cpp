// The runtime's core: generator, clock, dice, drawing, text grid, key queue.
#include "screen/screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "screen/core.h"
#include "screen/headless.h"
#include "tests/support.h"

using testing_support::changed_pixels;
using testing_support::count_colour;

namespace {

class Runtime : public ::testing::Test {
  protected:
    void SetUp() override {
        // Reset comes before open_screen so each test opens the screen on a fresh headless
        // runtime; FillBoxToStartsAtLastPoint repeats both calls for the same reason.
        headless::reset();
        open_screen();
    }
};

// Which text cells (row, column) hold a full block in `colour`.
bool block_at(int row, int column, int colour) {
    // Text cells are 8 by 16 pixels and counted from 1: row 2, column 3 covers x 16..23, y 16..31,
    // and 128 = 8 * 16 means every pixel of the cell must be `colour`.
    const int x = (column - 1) * 8, y = (row - 1) * 16;
    return count_colour(colour, x, y, x + 7, y + 15) == 128;
}

// One byte, 0xDB, which these tests print as a solid cell that block_at can find.
const std::string BLOCK(1, '\xdb');

}  // namespace

// With no seeding the generator starts from a fixed state, so its first unit is a fixed 24-bit
// value over 16777216.
TEST_F(Runtime, GeneratorFirstValueFromStart) { EXPECT_EQ(random_unit(), 11837123.0 / 16777216.0); }

TEST_F(Runtime, ReseedAtNoonGivesKnownStateAndDice) {
    // Noon is 12 * 3600 * 1000 = 43,200,000 ms, which clock_seconds gives back as exactly 43200.
    headless::set_clock_ms(12LL * 3600 * 1000);
    EXPECT_EQ(clock_seconds(), 43200.0);
    seed_random(clock_seconds());
    EXPECT_EQ(headless::random_state(), 5825792u);
    for (const int want : {4, 4, 1, 3, 1}) {
        EXPECT_EQ(roll_die(6, 1), want);
    }
}

// The old state's low byte 0xEF survives reseeding; 5825792 has a zero low byte, so the result is
// 5825792 | 0xEF = 5826031.
TEST_F(Runtime, ReseedKeepsLowByteOfOldState) {
    headless::set_random_state(0xABCDEF);
    seed_random(43200.0);
    EXPECT_EQ(headless::random_state(), 5825792u | 0xEFu);
}

TEST_F(Runtime, ClockRoundsTiesToEvenTick) {
    const struct {
        long long ms;
        int tick;
    } cases[] = {{2500, 46}, {7500, 136}, {0, 0}, {86400000, 1572480}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ms);
        headless::set_clock_ms(c.ms);
        // The expected value is the tick count over 18.2, narrowed to float. At 2500 ms, 2.5 *
        // 18.2 = 45.5 ticks, a tie that goes to the even 46; 7500 ms gives 136.5, which goes to
        // 136. A full day, 86,400,000 ms, is exactly 1572480 ticks.
        EXPECT_EQ(clock_seconds(), static_cast<double>(static_cast<float>(c.tick / 18.2)));
    }
}

// Single precision would round these throws up by one face.
TEST_F(Runtime, DiceAreExactAtRoundingStates) {
    const struct {
        std::uint32_t state;
        int faces, first, want;
    } cases[] = {{12895468, 8, 1, 8},
                 {6666544, 5, 2, 2},
                 {16612383, 5, 2, 3},
                 {9781006, 5, 2, 4},
                 {2949629, 5, 2, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        headless::set_random_state(c.state);
        // roll_die(faces, first) gives faces counted from `first`, so roll_die(5, 2) ranges over
        // 2..6.
        EXPECT_EQ(roll_die(c.faces, c.first), c.want);
    }
}

TEST_F(Runtime, ScriptedUnitsComeFirstAndAreCounted) {
    // 8388608 is half of 16777216; a half on a two-face die counted from 1 comes out as face 2.
    headless::script_units({8388608});
    EXPECT_EQ(roll_die(2, 1), 2);
    EXPECT_EQ(random_unit(), 11837123.0 / 16777216.0);  // generator untouched
    // Both the scripted unit and the generator's unit count as draws.
    EXPECT_EQ(headless::random_draws(), 2);
}

TEST_F(Runtime, LinesIncludeBothEndsAndBoxesFollowTheirCorners) {
    // The diagonal from (10,10) to (14,6) sets one pixel per column, and both ends are included.
    draw_line(10, 10, 14, 6, 3);
    EXPECT_EQ(changed_pixels(0),
              (std::set<std::pair<int, int>>{{10, 10}, {11, 9}, {12, 8}, {13, 7}, {14, 6}}));
    draw_box(30, 30, 33, 32, 4);
    // A 4 by 3 outline has 4 + 4 + 1 + 1 = 10 pixels; its one inside pixel, (31,31), stays 0.
    EXPECT_EQ(count_colour(4, 0, 0, 639, 479), 10);
    EXPECT_EQ(headless::pixel(31, 31), 0);
}

TEST_F(Runtime, FillBoxToStartsAtLastPoint) {
    const struct {
        void (*draw)();
        int x, y;
    } cases[] = {
        {[] { draw_line(5, 6, 100, 50, 1); }, 100, 50}, {[] { draw_box(7, 8, 60, 70, 1); }, 60, 70},
        {[] { fill_box(7, 8, 60, 70, 1); }, 60, 70},    {[] { plot_point(90, 91, 1); }, 90, 91},
        {[] { flood_fill(200, 201, 0, 1); }, 200, 201}, {[] { clear_screen(); }, 320, 240},
    };
    for (const auto& c : cases) {
        // Resetting in each case keeps the last point and the colour 9 pixels from leaking into
        // the next case.
        headless::reset();
        open_screen();
        c.draw();
        fill_box_to(c.x + 2, c.y + 3, 9);
        SCOPED_TRACE(c.x);
        // From the last point to (x+2, y+3) is 3 columns by 4 rows, 12 pixels. clear_screen leaves
        // the last point at the screen's centre, (320,240).
        EXPECT_EQ(count_colour(9, 0, 0, 639, 479), 12);
        EXPECT_EQ(headless::pixel(c.x, c.y), 9);
        EXPECT_EQ(headless::pixel(c.x + 2, c.y + 3), 9);
    }
}

TEST_F(Runtime, FloodFillPassesItsOwnColourAndStopsAtBorder) {
    draw_box(100, 100, 120, 120, 14);
    fill_box(105, 105, 110, 110, 8);  // already the fill colour inside
    fill_box(0, 0, 639, 2, 8);        // outside, unreachable
    flood_fill(101, 101, 8, 14);
    // The inside of the box is 101..119 both ways, 19 * 19 pixels, including the patch that was
    // already colour 8.
    EXPECT_EQ(count_colour(8, 101, 101, 119, 119), 19 * 19);
    EXPECT_EQ(count_colour(8, 0, 0, 639, 479), 19 * 19 + 640 * 3);
    flood_fill(100, 100, 3, 14);  // seed on the border: nothing
    EXPECT_EQ(count_colour(3, 0, 0, 639, 479), 0);
}

TEST_F(Runtime, FloodFillReachesScreenEdges) {
    // A fresh screen has no colour 15 border, so the fill covers all 640 * 480 pixels.
    flood_fill(5, 5, 2, 15);
    EXPECT_EQ(count_colour(2, 0, 0, 639, 479), 640 * 480);
}

TEST_F(Runtime, PointsOffScreenAreIgnored) {
    plot_point(-1, 5, 4);
    plot_point(640, 5, 4);
    plot_point(5, 480, 4);
    // Only x 0..639 and y 0..479 are drawn; each of these points lies just outside one edge.
    EXPECT_TRUE(changed_pixels(0).empty());
}

TEST_F(Runtime, ClearScreenUsesTextBackground) {
    set_text_colour(1, 6);
    clear_screen();
    EXPECT_EQ(count_colour(6, 0, 0, 639, 479), 640 * 480);
    // A second open_screen does not clear, so the colour 6 from clear_screen stays.
    open_screen();  // already open: nothing changes
    EXPECT_EQ(count_colour(6, 0, 0, 639, 479), 640 * 480);
}

TEST_F(Runtime, TextPaintsGlyphInForegroundOnBackground) {
    set_text_colour(14, 8);
    // Row 3, column 5 starts at pixel ((5-1)*8, (3-1)*16) = (32,32); bit 0x80 is the glyph's
    // leftmost pixel.
    set_text_position(3, 5);
    print_text("A");
    for (int dy = 0; dy < 16; ++dy) {
        for (int dx = 0; dx < 8; ++dx) {
            const bool ink = (screen::FONT_8X16['A'][dy] & (0x80 >> dx)) != 0;
            ASSERT_EQ(headless::pixel(32 + dx, 32 + dy), ink ? 14 : 8);
        }
    }
}

TEST_F(Runtime, LongLineWrapsAndEndsTwoRowsDown) {
    set_text_colour(12);
    set_text_position(2, 1);
    // 87 blocks fill the 80 columns of row 2 and spill 7 into row 3; the line break then moves to
    // row 4.
    print_line(std::string(87, '\xdb'));
    for (int column = 1; column <= 80; ++column) {
        ASSERT_TRUE(block_at(2, column, 12)) << column;
    }
    for (int column = 1; column <= 80; ++column) {
        ASSERT_EQ(block_at(3, column, 12), column <= 7) << column;
    }
    set_text_colour(10);
    print_text(BLOCK);
    EXPECT_TRUE(block_at(4, 1, 10));
}

TEST_F(Runtime, TextThatDoesNotFitStartsOnNextRow) {
    set_text_position(5, 75);
    // Six blocks from column 75 end exactly in column 80, so the next print wraps before it draws.
    print_text(std::string(6, '\xdb'));  // columns 75..80: fits
    print_text(BLOCK);                   // pending wrap: row 6, column 1
    EXPECT_TRUE(block_at(5, 80, 15));
    EXPECT_TRUE(block_at(6, 1, 15));
    set_text_position(8, 76);
    // Row 8 is y 112..127 and must stay clear, because text that does not fit moves whole to the
    // next row.
    print_text(std::string(6, '\xdb'));  // 5 columns left: whole text on row 9
    EXPECT_EQ(count_colour(15, 0, 7 * 16, 639, 8 * 16 - 1), 0);
    EXPECT_TRUE(block_at(9, 1, 15));
    EXPECT_TRUE(block_at(9, 6, 15));
}

TEST_F(Runtime, PendingWrapAndLineBreakMoveOneRowOnce) {
    set_text_position(10, 71);
    // The pending wrap and the line break together move one row, so the next block lands on row
    // 11, not row 12.
    print_line(std::string(10, '\xdb'));  // ends in column 80
    print_text(BLOCK);
    EXPECT_TRUE(block_at(11, 1, 15));
    set_text_position(14, 80);
    print_text(BLOCK);
    set_text_position(14, 3);  // cancels the pending wrap
    set_text_colour(4);
    print_text(BLOCK);
    EXPECT_TRUE(block_at(14, 3, 4));
}

TEST_F(Runtime, KeyQueueHoldsFifteenInOrder) {
    // The queue keeps 15 presses. Once the script has no keys left, poll_key throws script_ended.
    headless::press_keys("abcdefghijklmnop");  // 16 presses
    std::string got;
    for (int i = 0; i < 15; ++i) {
        got += poll_key();
    }
    EXPECT_EQ(got, "abcdefghijklmno");
    EXPECT_THROW(poll_key(), headless::script_ended);  // the 16th was lost
}

TEST_F(Runtime, EndProgramShowsPromptOnRowThirtyAndDropsWaitingKeys) {
    set_text_colour(11, 0);
    fill_box(0, 460, 639, 479, 3);
    headless::press_keys("xy");
    EXPECT_THROW(end_program(), headless::program_ended);
    // Text row 30 is y 464..479: the prompt clears it to background 0 across the full width but
    // leaves y 460..463. Its colour 11 text stays within the first 25 columns, 200 pixels, and the
    // waiting keys "xy" are dropped.
    EXPECT_EQ(count_colour(3, 0, 464, 639, 479), 0);
    EXPECT_EQ(count_colour(3, 0, 460, 639, 463), 640 * 4);
    EXPECT_GT(count_colour(11, 0, 464, 25 * 8 - 1, 479), 0);
    EXPECT_EQ(count_colour(11, 25 * 8, 464, 639, 479), 0);
    EXPECT_EQ(screen::take_key(), "");
}

namespace {

// What the end prompt's callbacks saw.
int g_shown_calls = 0, g_looks = 0, g_looks_before_shown = -1;
bool g_prompt_when_shown = false;
std::string g_waiting_when_shown;

}  // namespace

// The prompt stands and no key waits by the time `shown` runs, once; `look` is asked
// again as long as it finds no key, as the window's does every 100 ms.
TEST_F(Runtime, EndPromptIsShownWithNoKeyWaitingThenLooksUntilAKeyComes) {
    // The counters are reset here so the test does not depend on what ran before it.
    g_shown_calls = g_looks = 0;
    set_text_colour(11, 0);
    headless::press_keys("ab");
    screen::end_prompt(
        [] {
            ++g_shown_calls;
            g_looks_before_shown = g_looks;
            g_prompt_when_shown = count_colour(11, 0, 464, 25 * 8 - 1, 479) > 0;
            g_waiting_when_shown = screen::take_key();
        },
        []() -> std::string { return ++g_looks < 4 ? "" : "k"; });
    EXPECT_EQ(g_shown_calls, 1);
    EXPECT_EQ(g_looks_before_shown, 0);
    EXPECT_TRUE(g_prompt_when_shown);
    EXPECT_EQ(g_waiting_when_shown, "");
    EXPECT_EQ(g_looks, 4);
}
