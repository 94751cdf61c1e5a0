// Draughts, headless: the nested placement loops with scripted generator
// states, the panel and board against the drawing procedures, the notation
// writer and the attempt limit.
#include "games/draughts/draughts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "figures/figures.h"
#include "main/shared.h"
#include "screen/headless.h"
#include "screen/screen.h"
#include "tests/game_checks.h"
#include "tests/support.h"

namespace {

using namespace shared;
using testing_support::file_of;
using testing_support::fresh_program;
using testing_support::lit_columns;
using testing_support::lit_span;
using testing_support::rank_of;
using testing_support::unit;
using Units = std::vector<std::uint32_t>;

// Squares are written "a1" .. "j10".
int code_of(const std::string& square) {
    return 100 + 11 * (rank_of(square) - 1) + file_of(square);
}

constexpr int DAME_KIND = 1;
constexpr int CHECKER_KIND = 2;

// File die, then rank die, for one square.
void add_square(Units& units, const std::string& square) {
    units.push_back(unit(file_of(square), 10, 1));
    units.push_back(unit(rank_of(square), 10, 1));
}
// Squares written one after another, "d3 a2 c3".
std::vector<std::string> squares_of(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string square; in >> square;) {
        out.push_back(square);
    }
    return out;
}
void add_squares(Units& units, const std::string& squares) {
    for (const std::string& square : squares_of(squares)) {
        add_square(units, square);
    }
}
// A pair's opening roll: file, rank and kind of white, then of black.
void add_opening(Units& units, const std::string& white, int white_kind, const std::string& black,
                 int black_kind) {
    add_square(units, white);
    units.push_back(unit(white_kind, 2, 1));
    add_square(units, black);
    units.push_back(unit(black_kind, 2, 1));
}

bool run(std::string_view keys) {
    return testing_support::run_builder(DRAUGHTSBOARD, DRAUGHTS, keys);
}

// The cells of one dice-panel column, to compare with a blank panel.
std::string column_cells(int x) {
    std::string out;
    for (const int y : {60, 120, 180, 260, 320, 380}) {
        out += headless::rows(x, y, 41, 41);
    }
    return out;
}

// Squares (file, rank) whose inside differs from a freshly drawn board; the
// square of file 1, rank 1 has its grid corner at (120, 400).
std::set<std::pair<int, int>> drawn_squares() {
    const auto inside = [](int file, int rank) {
        return headless::rows(120 + 40 * (file - 1) + 1, 400 - 40 * (rank - 1) + 1, 39, 39);
    };
    std::string before[11][11];
    for (int file = 1; file <= 10; ++file) {
        for (int rank = 1; rank <= 10; ++rank) {
            before[file][rank] = inside(file, rank);
        }
    }
    DRAUGHTSBOARD();
    std::set<std::pair<int, int>> out;
    for (int file = 1; file <= 10; ++file) {
        for (int rank = 1; rank <= 10; ++rank) {
            if (before[file][rank] != inside(file, rank)) {
                out.emplace(file, rank);
            }
        }
    }
    return out;
}

struct Record {
    Int &code, &kind, &file, &rank;
};
const Record RECORDS[] = {{W1, FW1, FW1X, FW1Y}, {B1, FB1, FB1X, FB1Y}, {W2, FW2, FW2X, FW2Y},
                          {B2, FB2, FB2X, FB2Y}, {W3, FW3, FW3X, FW3Y}, {B3, FB3, FB3X, FB3Y},
                          {W4, FW4, FW4X, FW4Y}, {B4, FB4, FB4X, FB4Y}};

// Squares of the pieces in the pair records.
std::set<std::pair<int, int>> placed_squares() {
    std::set<std::pair<int, int>> out;
    for (const Record& piece : RECORDS) {
        if (piece.kind != 0) {
            out.emplace(piece.file, piece.rank);
        }
    }
    return out;
}

class DraughtsSetup : public testing::Test {
  protected:
    void SetUp() override { fresh_program(); }
};

// Worked pairs through both loops. Each inner pass counts one attempt and
// draws two numbers; each playable candidate counts one more at the occupancy
// test. d3 (code 126) is not playable: it is thrown again in the inner loop and
// never compared with the occupancy list, even where it would be refused. In
// pair 2 (after white a1 and black j10) white keeps off both pieces of pair 1
// and black's opening square, black off both pieces of pair 1 and white's.
TEST_F(DraughtsSetup, PlacementLoopsCountEveryPassAndKeepOffTakenSquares) {
    struct Case {
        const char* name;
        int pair;
        const char* opening;  // white's and black's opening squares
        const char* white;    // candidates of each loop, in order
        const char* black;
        int count;
        const char* standing;  // where white and black stand
    };
    const Case cases[] = {
        {"both stand at their first throws", 1, "a1 j10", "c3", "e1", 4, "c3 e1"},
        {"unplayable throw of white", 1, "a1 j10", "d3 c3", "e1", 5, "c3 e1"},
        {"unplayable throws of both", 1, "a1 j10", "d3 a2 c3", "j1 e1", 7, "c3 e1"},
        {"white refused on black's opening square", 1, "a1 c3", "c3 e1", "c3", 6, "e1 c3"},
        {"unplayable black opening square is never tested", 1, "a1 d3", "d3 e1", "c3", 5, "e1 c3"},
        {"black refused on white's square", 1, "a1 j10", "c3", "c3 d3 e1", 7, "c3 e1"},
        {"white refused on W1, B1 and B2", 2, "c1 g7", "a1 j10 g7 e5", "b2", 10, "e5 b2"},
        {"black refused on W1, B1 and W2", 2, "c1 g7", "e5", "a1 j10 e5 g7", 10, "e5 g7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_program();
        Units units;
        if (c.pair == 2) {
            add_opening(units, "b2", CHECKER_KIND, "b4", DAME_KIND);
            add_squares(units, "a1 j10");
        }
        const std::vector<std::string> opening = squares_of(c.opening);
        add_opening(units, opening[0], DAME_KIND, opening[1], CHECKER_KIND);
        add_squares(units, c.white);
        add_squares(units, c.black);
        headless::script_units(units);
        EXPECT_FALSE(run(c.pair == 2 ? " " : ""));
        EXPECT_EQ(headless::random_draws(), static_cast<long>(units.size()));
        EXPECT_EQ(COUNT, c.count);
        const std::vector<std::string> standing = squares_of(c.standing);
        for (const int side : {0, 1}) {
            const Record& record = RECORDS[2 * (c.pair - 1) + side];
            EXPECT_EQ(record.code, code_of(standing[side]));
            EXPECT_EQ(record.file, file_of(standing[side]));
            EXPECT_EQ(record.rank, rank_of(standing[side]));
            EXPECT_EQ(record.kind, side == 0 ? DAME_KIND : CHECKER_KIND);
        }
    }
}

// In pairs 3 and 4 each piece keeps off every square given out before it: the
// white piece off W1..W(n-1) and B1..Bn (Bn still black's opening square), the
// black one off B1..B(n-1) and W1..Wn.
TEST_F(DraughtsSetup, PiecesOfPairsThreeAndFourKeepOffEveryEarlierSquare) {
    // Index: pair. All of them playable.
    const char* const white[] = {"", "a1", "c1", "e1", "g1"};
    const char* const black[] = {"", "j10", "h10", "f10", "d10"};
    const char* const black_opening[] = {"", "b2", "d2", "f2", "h2"};
    for (const int pair : {3, 4}) {
        for (const bool white_tested : {true, false}) {
            std::vector<std::string> taken;
            for (int q = 1; q < pair; ++q) {
                taken.emplace_back(white_tested ? white[q] : black[q]);
            }
            for (int q = 1; q <= pair; ++q) {
                const char* other = white_tested ? black[q] : white[q];
                taken.emplace_back(white_tested && q == pair ? black_opening[q] : other);
            }
            for (const std::string& square : taken) {
                SCOPED_TRACE(testing::Message()
                             << "pair " << pair << (white_tested ? " white on " : " black on ")
                             << square);
                fresh_program();
                Units units;
                for (int q = 1; q <= pair; ++q) {
                    add_opening(units, "i1", DAME_KIND, black_opening[q], CHECKER_KIND);
                    if (q == pair && white_tested) {
                        add_squares(units, square);
                    }
                    add_squares(units, white[q]);
                    if (q == pair && !white_tested) {
                        add_squares(units, square);
                    }
                    add_squares(units, black[q]);
                }
                headless::script_units(units);
                EXPECT_FALSE(run(std::string(pair - 1, ' ')));
                EXPECT_EQ(RECORDS[2 * (pair - 1)].code, code_of(white[pair]));
                EXPECT_EQ(RECORDS[2 * (pair - 1) + 1].code, code_of(black[pair]));
                EXPECT_EQ(COUNT, 6);
                EXPECT_EQ(headless::random_draws(), static_cast<long>(units.size()));
            }
        }
    }
}

// Seeded setups: every piece on a playable square of its own, its kind a Dame
// or a Checker; pair 1 takes its kinds from the dice like the others.
TEST_F(DraughtsSetup, EveryPieceStandsOnAFreePlayableSquare) {
    std::set<std::pair<int, int>> pair_one_kinds;
    for (std::uint32_t seed = 0; seed < 16777216u; seed += 65537u) {
        SCOPED_TRACE(testing::Message() << "state " << seed);
        fresh_program();
        headless::set_random_state(seed);
        ASSERT_TRUE(run("   \x1b"));
        std::set<std::pair<int, int>> squares;
        for (const Record& piece : RECORDS) {
            EXPECT_TRUE(piece.kind == DAME_KIND || piece.kind == CHECKER_KIND);
            EXPECT_GE(piece.file, 1);
            EXPECT_LE(piece.file, 10);
            EXPECT_GE(piece.rank, 1);
            EXPECT_LE(piece.rank, 10);
            EXPECT_EQ((piece.file + piece.rank) % 2, 0) << piece.file << ", " << piece.rank;
            EXPECT_EQ(piece.code, 100 + 11 * (piece.rank - 1) + piece.file);
            squares.emplace(piece.file, piece.rank);
        }
        EXPECT_EQ(squares.size(), 8u);
        pair_one_kinds.emplace(FW1, FB1);
    }
    const std::set<std::pair<int, int>> all_kinds{{1, 1}, {1, 2}, {2, 1}, {2, 2}};
    EXPECT_EQ(pair_one_kinds, all_kinds);
}

// The whole game screen after four pairs, against a picture built from the
// drawing procedures alone: each panel cell shows the die face, figure, letter
// or digit that its die selects, and every piece of the pair records stands on
// its square in its side's colour, nothing else on the board.
TEST_F(DraughtsSetup, PanelAndBoardShowWhatTheDiceSelect) {
    using testing_support::Proc;
    const Proc faces[] = {DICE1, DICE2, DICE3, DICE4, DICE5, DICE6, DICE7, DICE8, DICE9, DICE10};
    const Proc letters[] = {LETTERA, LETTERB, LETTERC, LETTERD, LETTERE,
                            LETTERF, LETTERG, LETTERH, LETTERI, LETTERJ};
    const Proc digits[] = {LETTER1, LETTER2, LETTER3, LETTER4, LETTER5,
                           LETTER6, LETTER7, LETTER8, LETTER9, LETTER0};
    const Proc figures[] = {DAME, CHECKER};
    // Top-left grid corner of square (f, r), counted from a1's at (120, 400).
    const testing_support::DiceTables tables{
        faces, figures, letters, digits, [](int file, int rank) {
            return std::pair{120 + 40 * (file - 1), 400 - 40 * (rank - 1)};
        }};
    testing_support::expect_setup_pictures(DRAUGHTSBOARD, DRAUGHTS, tables,
                                           {5825792u, 1u, 7340033u, 16777215u});
}

// A white Dame on a1 and a black Checker on j10: the panel shows 1, 1, 1 and
// A, 1 in white's column, 2, 10, 10 and J, 0 in black's; the Dame stands at
// (120, 400), the Checker at (480, 40); the painter ends at black's square.
TEST_F(DraughtsSetup, CornerPairShowsFileJAndRankZero) {
    using testing_support::PanelColumn;
    Units units;
    add_opening(units, "a1", DAME_KIND, "j10", CHECKER_KIND);
    add_squares(units, "a1 j10");
    headless::script_units(units);
    EXPECT_FALSE(run("\rab"));
    EXPECT_EQ(headless::clipboard(), "9c/10/10/10/10/10/10/10/10/D9");
    EXPECT_EQ(X, 480);
    EXPECT_EQ(Y, 40);
    EXPECT_EQ(CF, 0);
    // The notation on row 2 is no part of the expected picture: blank it.
    fill_box(0, 16, 639, 31, 0);
    const std::string got = headless::rows(0, 0, 640, 480);
    const std::string want = testing_support::expected_game_picture(
        DRAUGHTSBOARD, PanelColumn{DICE1, DICE1, DICE1, DAME, LETTERA, LETTER1},
        PanelColumn{DICE2, DICE10, DICE10, CHECKER, LETTERJ, LETTER0},
        {{120, 400, DAME, 15}, {480, 40, CHECKER, 0}});
    EXPECT_EQ(testing_support::first_difference(got, want), "");
}

TEST_F(DraughtsSetup, NotationWriterFollowsTheExamples) {
    struct Case {
        std::vector<testing_support::RecordedPiece> pieces;
        const char* notation;
    };
    const Case cases[] = {
        {{}, "10/10/10/10/10/10/10/10/10/10"},
        {{{1, true, 1, "a1"}, {1, false, 2, "j10"}}, "9c/10/10/10/10/10/10/10/10/D9"},
        {{{1, true, 1, "a1"}, {1, false, 2, "j10"}, {2, true, 2, "c3"}, {2, false, 1, "f8"}},
         "9c/10/5d4/10/10/10/10/2C7/10/D9"},
        // The longest notation, 43 characters.
        {{{1, true, 2, "b2"},
          {1, false, 2, "d2"},
          {2, true, 2, "f2"},
          {2, false, 2, "h2"},
          {3, true, 1, "c5"},
          {3, false, 1, "e5"},
          {4, true, 1, "g5"},
          {4, false, 1, "i5"}},
         "10/10/10/10/10/2D1d1D1d1/10/10/1C1c1C1c2/10"},
        // A run of nine before a piece at the end of a rank, one after a piece at its start.
        {{{1, true, 2, "j1"}, {1, false, 1, "a10"}}, "d9/10/10/10/10/10/10/10/10/9C"},
        // A later piece takes the square of an earlier one.
        {{{1, true, 1, "a1"}, {1, false, 2, "j10"}, {2, false, 1, "a1"}},
         "9c/10/10/10/10/10/10/10/10/d9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notation);
        fresh_program();
        testing_support::set_records(c.pieces);
        testing_support::expect_notation_written(DRAUGHTSFEN, 23, c.notation);
        EXPECT_EQ(ROW, 11);
        EXPECT_EQ(COL, 11);
        EXPECT_EQ(INDEX, 11);
    }
}

TEST_F(DraughtsSetup, PromptTextStandsInColumns9To68) {
    testing_support::expect_prompt_in_columns(DRAUGHTSFEN, 9, 68);
}

// The pair records are cleared when a setup starts, and INDEX is left as the
// notation writer or the last game left it: each pair starts only COUNT afresh.
TEST_F(DraughtsSetup, SetupStartsWithClearRecordsAndKeepsIndex) {
    headless::set_random_state(16777215);
    EXPECT_TRUE(run("   \x1b"));
    EXPECT_NE(FW4, 0);
    headless::set_random_state(5825792);
    INDEX = 77;
    EXPECT_TRUE(run(" \x1b"));
    EXPECT_EQ(INDEX, 77);
    headless::set_random_state(5825792);
    EXPECT_TRUE(run("\rab \rab\x1b"));
    EXPECT_EQ(INDEX, 11);
    EXPECT_EQ(headless::clipboard(), "3d6/10/10/6C3/10/10/10/4c5/10/2D7");
    headless::set_random_state(5825792);
    EXPECT_TRUE(run("\rab\x1b"));
    EXPECT_EQ(headless::clipboard(), "3d6/10/10/10/10/10/10/10/10/2D7");
}

// At the attempt limit the last candidate is tested once more: one that is
// unplayable or taken is not placed (dice 0, blank panel cells, no figure, no
// letter); a free playable one stands. Once white's loop passes the limit,
// black's runs one inner pass and one outer step.
TEST_F(DraughtsSetup, AttemptLimitLeavesARefusedPieceOff) {
    struct Case {
        const char* name;
        const char* refused_white;  // thrown until the limit: d3 unplayable, c3 taken
        const char* last_white;     // white's candidate in the pass that passes the limit
        const char* black;          // black's one pass after the limit
        bool white_placed, black_placed;
        const char* notation;
    };
    const Case cases[] = {
        {"white unplayable, black stands", "d3", "d3", "a1", false, true,
         "10/10/10/10/10/10/10/10/10/c9"},
        {"both unplayable", "d3", "d3", "b1", false, false, "10/10/10/10/10/10/10/10/10/10"},
        {"white taken, black stands", "c3", "c3", "e1", false, true,
         "10/10/10/10/10/10/10/10/10/4c5"},
        {"white stands, black taken", "c3", "e1", "e1", true, false,
         "10/10/10/10/10/10/10/10/10/4D5"},
        {"both stand", "c3", "e1", "g1", true, true, "10/10/10/10/10/10/10/10/10/4D1c3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_program();
        Units units;
        add_opening(units, "a1", DAME_KIND, "c3", CHECKER_KIND);
        // An unplayable throw counts one attempt, a taken one two.
        const bool unplayable = std::string(c.refused_white) == "d3";
        const int refused_throws = unplayable ? 8000 : 4000;
        for (int pass = 0; pass < refused_throws; ++pass) {
            add_square(units, c.refused_white);
        }
        add_square(units, c.last_white);
        add_square(units, c.black);
        headless::script_units(units);
        EXPECT_TRUE(run("\x1b"));
        EXPECT_EQ(headless::random_draws(), static_cast<long>(units.size()));
        EXPECT_EQ(COUNT, 8004);

        for (Int* v : {&W1, &FW1, &FW1X, &FW1Y, &DC1, &DC2, &DC3}) {
            EXPECT_EQ(*v != 0, c.white_placed);
        }
        for (Int* v : {&B1, &FB1, &FB1X, &FB1Y, &DC4, &DC5, &DC6}) {
            EXPECT_EQ(*v != 0, c.black_placed);
        }

        // The panel: an unplaced side's cells are as blank as DICES leaves them.
        const std::string white_cells = column_cells(20);
        const std::string black_cells = column_cells(580);
        DICES();
        EXPECT_EQ(white_cells == column_cells(20), !c.white_placed);
        EXPECT_EQ(black_cells == column_cells(580), !c.black_placed);

        // The board: figures stand on the placed pieces' squares only.
        EXPECT_EQ(drawn_squares(), placed_squares());

        headless::script_keys("ab");
        DRAUGHTSFEN();
        EXPECT_EQ(headless::clipboard(), c.notation);
    }
}

}  // namespace
