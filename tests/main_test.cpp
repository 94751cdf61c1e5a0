// Start-up, the board tables, the key help line and the game menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main/main_program.h"
#include "main/shared.h"
#include "screen/core.h"
#include "screen/headless.h"
#include "screen/screen.h"
#include "tests/support.h"

using namespace shared;
using testing_support::count_colour;

namespace {

const std::string ESC = "\x1b";

// Whether text cell (row, column) shows `c` in `fg` on `bg`.
bool cell_shows(int row, int column, unsigned char c, int fg, int bg) {
    const int x0 = (column - 1) * 8, y0 = (row - 1) * 16;
    for (int dy = 0; dy < 16; ++dy) {
        for (int dx = 0; dx < 8; ++dx) {
            const bool ink = (screen::FONT_8X16[c][dy] & (0x80 >> dx)) != 0;
            if (headless::pixel(x0 + dx, y0 + dy) != (ink ? fg : bg)) {
                return false;
            }
        }
    }
    return true;
}

// Runs the main module from process start until the key script runs out or
// the program ends; returns whether it ended.
bool run_main(const std::vector<std::string>& keys, long long clock_ms = 0) {
    headless::reset();
    reset_all();
    headless::set_clock_ms(clock_ms);
    for (const std::string& key : keys) {
        headless::script_key(key);
    }
    try {
        main_module();
    } catch (const headless::script_ended&) {
        return false;
    } catch (const headless::program_ended&) {
        return true;
    }
    return false;
}

}  // namespace

TEST(BoardTables, HoldTheSquareCodesOfEachBoard) {
    reset_all();
    fill_board_tables();
    const struct {
        const char* name;
        int code, want;
    } cases[] = {
        {"CHEBO(1,1)", CHEBO[1][1], 101},     {"CHEBO(1,8)", CHEBO[1][8], 108},
        {"CHEBO(2,1)", CHEBO[2][1], 109},     {"CHEBO(8,8)", CHEBO[8][8], 164},
        {"XIABO(10,9)", XIABO[10][9], 190},   {"XIABO(2,1)", XIABO[2][1], 110},
        {"SHOBO(9,9)", SHOBO[9][9], 181},     {"SHOBO(2,1)", SHOBO[2][1], 110},
        {"DRABO(10,10)", DRABO[10][10], 209}, {"DRABO(10,1)", DRABO[10][1], 200},
        {"DRABO(1,10)", DRABO[1][10], 110},   {"DRABO(2,1)", DRABO[2][1], 112},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.code, c.want) << c.name;
    }
    for (int r = 0; r <= 10; ++r) {
        for (int f = 0; f <= 10; ++f) {
            SCOPED_TRACE(testing::Message() << r << "," << f);
            EXPECT_NE(DRABO[r][f] % 11, 1) << "a skipped code is used";
            if (r == 0 || f == 0) {
                EXPECT_EQ(DRABO[r][f], 0);
                if (r <= 8 && f <= 8) {
                    EXPECT_EQ(CHEBO[r][f], 0);
                }
                if (f <= 9) {
                    EXPECT_EQ(XIABO[r][f], 0);
                }
                if (r <= 9 && f <= 9) {
                    EXPECT_EQ(SHOBO[r][f], 0);
                }
            }
        }
    }
}

TEST(StartUp, SetsWindowColoursAndLeavesTheRestZero) {
    run_main({});
    EXPECT_EQ(headless::window_title(), "Kostrel");
    EXPECT_TRUE(headless::full_screen());
    const Int colours[] = {CD1, CD2, CN, CK, CF, CB1, CB2, CB3, CB4, CB5};
    const Int want[] = {2, 1, 7, 1, 1, 7, 6, 3, 13, 9};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(colours[i], want[i]) << i;
    }
    for (const Int v :
         {DC1, DC2, DC3, DC4, DC5, DC6, W1, B1, W4, B4, FW1, FB4, FW1X, FB4Y, COUNT}) {
        EXPECT_EQ(v, 0);
    }
}

TEST(KeyHelpLine, ShowsKeyNamesInMagentaOnLightBlueLine) {
    testing_support::fresh_program();
    MESSAGE();
    const std::string line =
        "    SPACEBAR - next pair       ENTER - display notation       ESCAPE - exit    ";
    ASSERT_EQ(line.size(), 79u);
    for (int column = 1; column <= 79; ++column) {
        const bool key_name = (column >= 5 && column <= 12) || (column >= 32 && column <= 36) ||
                              (column >= 63 && column <= 68);
        EXPECT_TRUE(cell_shows(2, column, static_cast<unsigned char>(line[column - 1]),
                               key_name ? 5 : 9, 0))
            << column;
    }
    EXPECT_EQ(count_colour(0, 79 * 8, 16, 639, 31), 128);  // column 80 untouched
    EXPECT_EQ(count_colour(0, 0, 32, 639, 479), 640 * 448);
}

TEST(GameMenu, IgnoresOtherKeysAndEndsOnEsc) {
    run_main({});
    const std::string title = headless::rows(0, 0, 640, 480);
    const std::string up{'\0', 72}, f1{'\0', 59};
    ASSERT_FALSE(run_main({"0", "6", "a", "!", up, f1}));
    EXPECT_EQ(headless::rows(0, 0, 640, 480), title);
    EXPECT_TRUE(run_main({"0", "6", "a", "!", up, f1, ESC}));
    EXPECT_EQ(headless::rows(0, 0, 640, 432), title.substr(0, 641 * 432));
    const std::string prompt = "Press any key to continue";
    for (int column = 1; column <= 80; ++column) {
        const unsigned char c = column <= 25 ? prompt[column - 1] : ' ';
        EXPECT_TRUE(cell_shows(30, column, c, column <= 25 ? 11 : 0, 0)) << column;
    }
}

// Keys typed ahead in a game, past the Escape that leaves it and the one that ends the
// menu, are let go at the end prompt: it waits and ends on the next key pressed after it.
// The game key opens the burst, so all of it waits in the queue before the program reads
// any; the script holds the keys pressed once the prompt stands.
TEST(GameMenu, EndPromptLetsGoOfKeysTypedAheadAndEndsOnTheNextKey) {
    const struct {
        const char* name;
        std::string typed;
    } cases[] = {
        {"one key", "1" + ESC + ESC + "x"},
        {"a full queue", "5" + ESC + ESC + "abcdefghijkl"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_LE(c.typed.size(), screen::KEY_QUEUE_PLACES);
        headless::reset();
        reset_all();
        headless::press_keys(c.typed);
        headless::script_keys("yz");
        EXPECT_THROW(main_module(), headless::program_ended);
        EXPECT_GT(headless::random_draws(), 0) << "no pair was thrown: the game never ran";
        EXPECT_EQ(headless::scripted_keys_left(), 1u) << "the end prompt read no key of its own";
        EXPECT_EQ(screen::take_key(), "");
    }
}

TEST(GameMenu, GameKeyShowsHelpLineBoardAndPanelThenReturnsToTitle) {
    run_main({});
    const std::string title = headless::rows(0, 0, 640, 480);
    for (const char key : std::string("12345")) {
        SCOPED_TRACE(key);
        run_main({std::string(1, key)});
        EXPECT_TRUE(cell_shows(2, 5, 'S', 5, 0));
        EXPECT_TRUE(cell_shows(2, 1, ' ', 9, 0));
        // The panel's outlines stand; the first pair may already fill its cells.
        EXPECT_EQ(count_colour(7, 19, 59, 61, 101), 168);     // first white cell
        EXPECT_EQ(count_colour(7, 579, 379, 621, 421), 168);  // last black cell
        run_main({std::string(1, key), ESC});
        EXPECT_EQ(CF, 1);
        EXPECT_EQ(headless::rows(0, 0, 640, 480), title);
    }
}

TEST(GameMenu, ReseedsOnEveryPass) {
    run_main({}, 43200000);
    EXPECT_EQ(headless::random_state(), 5825792u);
    EXPECT_EQ(headless::random_draws(), 0);
}
