// The game key loop of every game, from the noon state 5825792: SPACEBAR for the
// next pair (none after the fourth), ENTER for the notation of the pairs so
// far (its two waits take any key, ESCAPE included), ESCAPE to leave with CF
// back at 1, every other key dropped, an arrow key among them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "figures/figures.h"
#include "games/chess_makruk/chess_makruk.h"
#include "games/draughts/draughts.h"
#include "games/shogi/shogi.h"
#include "games/xiangqi/xiangqi.h"
#include "main/shared.h"
#include "screen/headless.h"
#include "tests/support.h"

namespace {

// One key script: the keys fed after the arrow key, the number of generator draws the run makes,
// and the clipboard text it leaves, which is empty when no ENTER came.
struct Case {
    std::string keys;
    bool returns;  // false: the key script ran out first
    long draws;
    const char* clipboard;
};

struct Game {
    const char* name;
    void (*board)();
    void (*builder)();
    std::vector<Case> cases;
};

TEST(GameKeys, PlaceNotateAndLeave) {
    const char* const xiangqi_pair1 = "9/9/3k5/9/9/9/9/4K4/9/9";
    const char* const shogi_pair1 = "9/9/9/9/9/9/K8/9/2k6";
    // The board after one pair, as ENTER writes it: a white Dame on c1 and a black Checker on d10.
    const char* const draughts_pair1 = "3d6/10/10/10/10/10/10/10/10/2D7";
    // Draws follow from each case: for Draughts a lone ESCAPE makes 10 draws, six for the opening
    // roll plus one two-die candidate per side. "\r\x1b\x1b" does not return, because ENTER's two
    // waits take both ESCAPEs and the script then ends. In "\rab\rcd \x1b" the space places
    // another pair, so there are 28 draws, yet the clipboard still holds the one-pair notation
    // written before it.
    const Game games[] = {
        {"Chess",
         CHESSBOARD,
         CHESS,
         {
             {"\x1b", true, 8, ""},
             {"x\x1b", true, 8, ""},
             {"    \x1b", true, 46, ""},
             {"\r\x1b\x1b\x1b", true, 8, "8/8/8/8/8/K7/8/1k6"},
             {"\r\x1b\x1b", false, 8, "8/8/8/8/8/K7/8/1k6"},
             {"\r \r", false, 8, "8/8/8/8/8/K7/8/1k6"},
             {" \rab \x1b", true, 34, "Q7/5r2/8/8/8/K7/8/1k6"},
             {"", false, 8, ""},
         }},
        {"Xiangqi",
         XIANGQIBOARD,
         XIANGQI,
         {
             {"\x1b", true, 12, ""},
             {"x5\x1b", true, 12, ""},
             {"     \r\x1b\x1b\x1b", true, 49, "9/4a4/3k5/1P4p2/6e2/9/5R3/4KA3/9/9"},
             {"\r\x1b\x1b", false, 12, xiangqi_pair1},
             {" \rab\rcd \x1b", true, 38, "9/9/3k5/1P4p2/9/9/9/4K4/9/9"},
             {"  ", false, 38, ""},
             {"", false, 12, ""},
         }},
        {"Shogi",
         SHOGIBOARD,
         SHOGI,
         {
             {"\x1b", true, 8, ""},
             {"x\x1b", true, 8, ""},
             {"    \x1b", true, 38, ""},
             {"    \rab \rcd\x1b", true, 38, "p7B/7S1/6S2/6s2/9/9/K3b4/9/2k6"},
             {"\r\x1b\x1b\x1b", true, 8, shogi_pair1},
             {"\r\x1b\x1b", false, 8, shogi_pair1},
             {"\rab\rab \rab", false, 18, "p8/7S1/9/9/9/9/K8/9/2k6"},
             {"  \rab\x1b", true, 28, "p8/7S1/6S2/9/9/9/K3b4/9/2k6"},
             {"", false, 8, ""},
         }},
        {"Draughts",
         DRAUGHTSBOARD,
         DRAUGHTS,
         {
             {"\x1b", true, 10, ""},
             {"x\x1b", true, 10, ""},
             {"     \x1b", true, 54, ""},
             {"\r\x1b\x1b\x1b", true, 10, draughts_pair1},
             {"\r\x1b\x1b", false, 10, draughts_pair1},
             {"\rab\rcd \x1b", true, 28, draughts_pair1},
             {"    \rab\x1b", true, 54, "3d6/10/5d4/6C3/3d3D2/10/10/4c5/10/2D3C3"},
             {"", false, 10, ""},
         }},
    };
    for (const Game& game : games) {
        for (const Case& c : game.cases) {
            SCOPED_TRACE(testing::Message() << game.name << ", keys of length " << c.keys.size()
                                            << ": " << c.clipboard);
            testing_support::fresh_program();
            headless::set_random_state(5825792);
            // The arrow key goes in before the case's keys, so every case also proves it is
            // dropped. The length 2 is needed because the string starts with a NUL byte, which a
            // plain literal would cut off.
            headless::script_key(std::string("\0H", 2));  // an arrow key: dropped
            // CF starts at 7, not 1, so the later check shows that leaving sets it back to 1.
            shared::CF = 7;
            EXPECT_EQ(testing_support::run_builder(game.board, game.builder, c.keys), c.returns);
            EXPECT_EQ(headless::random_draws(), c.draws);
            EXPECT_EQ(headless::clipboard(), c.clipboard);
            // Only a run left by ESCAPE has passed the step that resets CF.
            if (c.returns) {
                EXPECT_EQ(shared::CF, 1);
            }
        }
    }
}

}  // namespace
