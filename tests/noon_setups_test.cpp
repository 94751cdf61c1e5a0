// Every game from the reseed at 12:00:00.000 (state 5825792), through the menu:
// the notation after each pair, the random draws the setup took up to it, the
// notation on text row 2 from the game's column, and CF back at 1 on ESCAPE.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main/main_program.h"
#include "main/shared.h"
#include "screen/headless.h"
#include "tests/support.h"

namespace {

struct Pair {
    int pairs;
    long draws;
    const char* notation;
};

struct Game {
    const char* name;
    char menu_key;
    int column;
    std::vector<Pair> after;
};

TEST(NoonSetups, GiveTheirNotationsPairByPair) {
    const Game games[] = {
        {"Chess", '1', 28, {{4, 46, "Q7/4Rr2/8/8/4n3/K7/3Q1r2/1k6"}}},
        {"Makruk", '2', 28, {{4, 46, "8/4Bb1S/8/8/4h3/L7/3S1b2/1l6"}}},
        {"Xiangqi",
         '3',
         24,
         {{1, 12, "9/9/3k5/9/9/9/9/4K4/9/9"},
          {2, 26, "9/9/3k5/1P4p2/9/9/9/4K4/9/9"},
          {3, 38, "9/4a4/3k5/1P4p2/9/9/9/4KA3/9/9"},
          {4, 49, "9/4a4/3k5/1P4p2/6e2/9/5R3/4KA3/9/9"}}},
        {"Shogi",
         '4',
         25,
         {{1, 8, "9/9/9/9/9/9/K8/9/2k6"},
          {2, 18, "p8/7S1/9/9/9/9/K8/9/2k6"},
          {3, 28, "p8/7S1/6S2/9/9/9/K3b4/9/2k6"},
          {4, 38, "p7B/7S1/6S2/6s2/9/9/K3b4/9/2k6"}}},
        {"Draughts",
         '5',
         23,
         {{1, 10, "3d6/10/10/10/10/10/10/10/10/2D7"},
          {2, 28, "3d6/10/10/6C3/10/10/10/4c5/10/2D7"},
          {3, 42, "3d6/10/5d4/6C3/7D2/10/10/4c5/10/2D7"},
          {4, 54, "3d6/10/5d4/6C3/3d3D2/10/10/4c5/10/2D3C3"}}},
    };
    for (const Game& game : games) {
        for (const Pair& c : game.after) {
            SCOPED_TRACE(testing::Message() << game.name << " after pair " << c.pairs);
            testing_support::fresh_program();
            headless::set_clock_ms(43200000);
            // The menu key, the pairs, ENTER and the writer's two keys, then ESCAPE.
            std::string keys(1, game.menu_key);
            keys.append(static_cast<std::size_t>(c.pairs - 1), ' ');
            keys += "\rab\x1b";
            headless::script_keys(keys);
            main_loop_pass();
            EXPECT_EQ(headless::clipboard(), c.notation);
            EXPECT_EQ(headless::random_draws(), c.draws);
            EXPECT_EQ(shared::CF, 1);
            EXPECT_TRUE(shared::FEN.empty());
            const int length = static_cast<int>(std::string(c.notation).size());
            EXPECT_EQ(testing_support::lit_columns(12),
                      testing_support::lit_span(game.column, length));
        }
    }
}

}  // namespace
