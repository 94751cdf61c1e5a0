// Xiangqi, headless: the builder's draws and the tests of every kind with
// scripted generator states, the panel and board against the drawing
// procedures, the notation writer and the attempt limit.
#include "games/xiangqi/xiangqi.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "figures/figures.h"
#include "games/chess_makruk/chess_makruk.h"
#include "main/shared.h"
#include "screen/headless.h"
#include "screen/screen.h"
#include "tests/game_checks.h"
#include "tests/support.h"

namespace {

using namespace shared;
using testing_support::BoardFigure;
using testing_support::file_of;
using testing_support::fresh_program;
using testing_support::lit_columns;
using testing_support::lit_span;
using testing_support::PanelColumn;
using testing_support::Proc;
using testing_support::rank_of;
using testing_support::unit;
using Units = std::vector<std::uint32_t>;

// Piece kinds.
enum Kind { general = 1, advisor, elephant, horse, chariot, cannon, soldier };

// Squares as "e10": file letter a..i, rank 1..10.
int code_of(std::string_view square) { return 100 + 9 * (rank_of(square) - 1) + file_of(square); }

std::vector<std::string> words(const char* text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string word; in >> word;) {
        out.push_back(word);
    }
    return out;
}

// The points of Advisors and Elephants as square codes, point 1 first.
const std::vector<int> WHITE_ADVISOR = {104, 106, 114, 122, 124};
const std::vector<int> BLACK_ADVISOR = {185, 187, 177, 167, 169};
const std::vector<int> WHITE_ELEPHANT = {103, 107, 119, 123, 127, 139, 143};
const std::vector<int> BLACK_ELEPHANT = {184, 188, 164, 168, 172, 148, 152};

const std::vector<int>& points(int kind, bool white) {
    if (kind == advisor) {
        return white ? WHITE_ADVISOR : BLACK_ADVISOR;
    }
    return white ? WHITE_ELEPHANT : BLACK_ELEPHANT;
}

// One side of a scripted pair: its kind, the square of its opening roll and the
// candidates of its passes (for an Advisor or Elephant, squares of its points).
struct Thrown {
    int kind;
    std::string opening;
    std::vector<std::string> passes;
};
struct Pair {
    Thrown white, black;
};

void add_square(Units& units, std::string_view square) {
    units.push_back(unit(file_of(square), 9, 1));
    units.push_back(unit(rank_of(square), 10, 1));
}

void add_passes(Units& units, const Thrown& piece, bool white) {
    if (piece.kind == advisor || piece.kind == elephant) {
        // The two throws before the loop: file and rank dice, lowest faces.
        units.push_back(0);
        units.push_back(0);
        const std::vector<int>& list = points(piece.kind, white);
        for (const std::string& square : piece.passes) {
            int number = 0;
            for (std::size_t i = 0; i < list.size(); ++i) {
                if (list[i] == code_of(square)) {
                    number = static_cast<int>(i) + 1;
                }
            }
            EXPECT_NE(number, 0) << square << " is no point of kind " << piece.kind;
            units.push_back(unit(number, static_cast<int>(list.size()), 1));
        }
        return;
    }
    for (const std::string& square : piece.passes) {
        add_square(units, square);
    }
}

// Pair 1 opens on the generals' squares and stands in one pass; then each pair's
// opening roll and the passes of its white and black loops.
Units script(std::string_view white_general, std::string_view black_general,
             const std::vector<Pair>& pairs = {}) {
    Units units;
    for (int pass = 0; pass < 2; ++pass) {
        units.push_back(unit(file_of(white_general), 3, 4));
        units.push_back(unit(rank_of(white_general), 3, 1));
        units.push_back(unit(file_of(black_general), 3, 4));
        units.push_back(unit(rank_of(black_general), 3, 8));
    }
    for (const Pair& pair : pairs) {
        for (const Thrown* piece : {&pair.white, &pair.black}) {
            add_square(units, piece->opening);
            units.push_back(unit(piece->kind, 6, 2));
        }
        add_passes(units, pair.white, true);
        add_passes(units, pair.black, false);
    }
    return units;
}

bool run(std::string_view keys) {
    return testing_support::run_builder(XIANGQIBOARD, XIANGQI, keys);
}

// What a die value selects in the panel, the test's own table.
const Proc FACES[] = {DICE1, DICE2, DICE3, DICE4, DICE5, DICE6, DICE7, DICE8, DICE9, DICE10};
const Proc LETTERS[] = {LETTERA, LETTERB, LETTERC, LETTERD, LETTERE,
                        LETTERF, LETTERG, LETTERH, LETTERI};
const Proc DIGITS[] = {LETTER1, LETTER2, LETTER3, LETTER4, LETTER5,
                       LETTER6, LETTER7, LETTER8, LETTER9, LETTER0};
const Proc FIGURES[] = {KING, QUEEN, BISHOP, KNIGHT, ROOK, CANNON, PAWN};

PanelColumn column(int kind, int file, int rank) {
    return {FACES[kind - 1],   FACES[file - 1],   FACES[rank - 1],
            FIGURES[kind - 1], LETTERS[file - 1], DIGITS[rank - 1]};
}
BoardFigure figure(int kind, int file, int rank, int colour) {
    return {40 * file + 100, 440 - 40 * rank, FIGURES[kind - 1], colour};
}

class XiangqiSetup : public testing::Test {
  protected:
    void SetUp() override { fresh_program(); }
};

TEST_F(XiangqiSetup, GeneralsStandInTheirPalacesOffOneFile) {
    struct Case {
        const char* white;
        const char* black;
        bool stand;
    };
    const Case cases[] = {{"e1", "e10", false}, {"d1", "e10", true}, {"f3", "f8", false},
                          {"d2", "f9", true},   {"e2", "e9", false}, {"f1", "e8", true},
                          {"d3", "d8", false},  {"f3", "d10", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.white << " " << c.black);
        fresh_program();
        headless::script_units(script(c.white, c.black));
        EXPECT_FALSE(run(""));
        const bool stood = COUNT == 1 && W1 == code_of(c.white) && B1 == code_of(c.black);
        EXPECT_EQ(stood, c.stand);
        // Wherever they stand, they stand in their palaces and off one file.
        EXPECT_TRUE(FW1X >= 4 && FW1X <= 6 && FW1Y >= 1 && FW1Y <= 3);
        EXPECT_TRUE(FB1X >= 4 && FB1X <= 6 && FB1Y >= 8 && FB1Y <= 10);
        EXPECT_NE(FW1X, FB1X);
        EXPECT_EQ(FW1, 1);
        EXPECT_EQ(FB1, 1);
    }
}

// Draws and passes: the generals' loop always makes a pass (the panel shows its
// dice, not the opening roll's); an Advisor or Elephant throws file and rank
// once before its loop and one point number per pass; the other kinds two
// values per pass; COUNT runs on from white's loop into black's.
TEST_F(XiangqiSetup, LoopsDrawAndCountAsTheirKindsThrow) {
    struct Case {
        const char* name;
        std::vector<Pair> pairs;
        long draws;
        int count;
        int index;
        std::vector<int> record;  // code, kind, file, rank: white, then black, of the last pair
    };
    const Case cases[] = {
        {"generals only", {}, 12, 2, 0, {105, 1, 5, 1, 185, 1, 4, 10}},
        {"white Advisor refused on black's opening square, black Elephant",
         {{{advisor, "a1", {"d1", "f1"}}, {elephant, "d1", {"g6"}}}},
         12 + 6 + (2 + 2) + (2 + 1),
         3,
         7,
         {106, 2, 6, 1, 152, 3, 7, 6}},
        {"black Advisor on point 3",
         {{{horse, "a1", {"a3"}}, {advisor, "a2", {"e9"}}}},
         12 + 6 + 2 + (2 + 1),
         2,
         3,
         {119, 4, 1, 3, 177, 2, 5, 9}},
        {"Horse twice, Soldier three times",
         {{{horse, "a1", {"e8", "b2"}}, {soldier, "a2", {"e3", "e8", "e6"}}}},
         12 + 6 + 4 + 6,
         5,
         0,
         {111, 4, 2, 2, 150, 7, 5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_program();
        // Pair 1 opens and makes its first pass with both generals on file d;
        // the second pass moves white to e1.
        Units units = script("e1", "d10", c.pairs);
        units[0] = unit(4, 3, 4);
        const Units refused_pass(units.begin(), units.begin() + 4);
        units.insert(units.begin() + 4, refused_pass.begin(), refused_pass.end());
        headless::script_units(units);
        EXPECT_FALSE(run(std::string(c.pairs.size(), ' ')));
        EXPECT_EQ(headless::random_draws(), c.draws);
        EXPECT_EQ(COUNT, c.count);
        EXPECT_EQ(INDEX, c.index);
        const std::vector<int> record =
            c.pairs.empty() ? std::vector<int>{W1, FW1, FW1X, FW1Y, B1, FB1, FB1X, FB1Y}
                            : std::vector<int>{W2, FW2, FW2X, FW2Y, B2, FB2, FB2X, FB2Y};
        EXPECT_EQ(record, c.record);
        const std::vector<int> dice{DC1, DC2, DC3, DC4, DC5, DC6};
        EXPECT_EQ(dice, (std::vector<int>{c.record[2], c.record[3], c.record[1], c.record[6],
                                          c.record[7], c.record[5]}));
    }
}

// Each kind's tests on pair 2, one candidate at a time: it stands at its first
// pass or is thrown again. The other side's piece is a Horse (white on i1,
// black on a1); black's opening square is a1 unless the case says otherwise.
TEST_F(XiangqiSetup, PiecesOfPairTwoFollowTheTestsOfTheirKinds) {
    struct Case {
        bool white;  // the side of the piece tested
        int kind;
        const char* white_general;
        const char* black_general;
        const char* squares;  // space-separated candidates
        bool stands;
        const char* black_opening = "a1";
    };
    const Case cases[] = {
        // Advisor: its palace points, less the taken ones; no test against the enemy general.
        {true, advisor, "e2", "d10", "e2", false},
        {true, advisor, "e2", "d10", "d1 f1 d3 f3", true},
        {true, advisor, "e1", "d10", "d1", false, "d1"},
        {true, advisor, "e1", "d10", "d1", true, "d2"},
        {false, advisor, "d1", "e9", "e9", false},
        {false, advisor, "d1", "e9", "d10 f10 d8 f8", true},
        // Elephant: seven points a side.
        {true, elephant, "e3", "d10", "e3", false},
        {true, elephant, "e3", "d10", "c1 g1 a3 i3 c5 g5", true},
        {false, elephant, "d1", "e8", "e8", false},
        {false, elephant, "d1", "e8", "c10 g10 a8 i8 c6 g6", true},
        // Horse: one Horse's move from the enemy general, blocked or not.
        {true, horse, "d1", "e10", "c9 g9 d8 f8", false},
        {true, horse, "d1", "e10", "d9 e9 f9 c8 e8 g8 a10", true},
        {false, horse, "e1", "d10", "c2 g2 d3 f3", false},
        {false, horse, "e1", "d10", "e2 d2 e3 f2", true},
        {true, horse, "d1", "e10", "e5", false, "e5"},
        {true, horse, "d1", "e10", "d1 e10", false},
        {false, horse, "e1", "d10", "i1 e1 d10", false},
        // Chariot and Cannon: the enemy general's whole file and rank.
        {true, chariot, "d1", "e9", "e1 e2 e5 e10 a9 i9", false},
        {true, chariot, "d1", "e9", "d8 f10 i1 a8", true},
        {true, cannon, "d1", "e9", "e1 e2 e5 e10 a9 i9", false},
        {true, cannon, "d1", "e9", "d8 f10 i1 a8", true},
        {false, chariot, "f2", "d9", "f1 f10 a2 i2", false},
        {false, chariot, "f2", "d9", "e3 g9 a1", true},
        {false, cannon, "f2", "d9", "f1 f10 a2 i2", false},
        {false, cannon, "f2", "d9", "e3 g9 a1", true},
        // Soldier: ranks 4..7 only, and more than 10 from the enemy general's code.
        {true, soldier, "d1", "e10", "b3 d1 c8 h9 i10 e2", false},
        {true, soldier, "d1", "e10", "b4 h7 a5 i6", true},
        {false, soldier, "d3", "e10", "a4 b4 c4 d4 e4", false},
        {false, soldier, "d3", "e10", "f4", true},
        {false, soldier, "f3", "e10", "a4 b4 c4 d4 e4 f4 g4", false},
        {false, soldier, "f3", "e10", "h4", true},
        {true, soldier, "d1", "f8", "e7 f7 g7 h7 i7", false},
        {true, soldier, "d1", "f8", "d7", true},
        {false, soldier, "e2", "d10", "d4 e4 f4", true},
        {true, soldier, "d1", "e9", "d7 e7 f7", true},
    };
    for (const Case& c : cases) {
        for (const std::string& square : words(c.squares)) {
            SCOPED_TRACE(testing::Message()
                         << (c.white ? "white " : "black ") << c.kind << " on " << square
                         << ", generals " << c.white_general << " " << c.black_general);
            fresh_program();
            const Pair pair =
                c.white ? Pair{{c.kind, "b2", {square}}, {horse, c.black_opening, {"a1"}}}
                        : Pair{{horse, "b2", {"i1"}}, {c.kind, c.black_opening, {square}}};
            headless::script_units(script(c.white_general, c.black_general, {pair}));
            EXPECT_FALSE(run(" "));
            if (c.white) {
                EXPECT_EQ(W2 == code_of(square), c.stands);
            } else {
                ASSERT_EQ(W2, code_of("i1"));
                EXPECT_EQ(B2 == code_of(square), c.stands);
            }
            if (c.stands) {
                EXPECT_EQ(COUNT, 2);
            }
        }
    }
}

// While a Chariot or Cannon is placed its record holds each candidate's file and
// rank, and after the loop the final dice.
TEST_F(XiangqiSetup, ChariotAndCannonKeepTheirCandidateInTheirRecord) {
    for (const int kind : {chariot, cannon}) {
        SCOPED_TRACE(kind);
        fresh_program();
        // White refused on e3 (the enemy general's file), then on a9 (its rank);
        // black on d7 and then h1.
        headless::script_units(script(
            "d1", "e9", {{{kind, "b2", {"e3", "a9", "c4"}}, {kind, "a1", {"d7", "h1", "h2"}}}}));
        EXPECT_FALSE(run(" "));
        EXPECT_EQ(COUNT, 6);
        const std::vector<int> got{FW2X, FW2Y, DC1, DC2, FB2X, FB2Y, DC4, DC5};
        EXPECT_EQ(got, (std::vector<int>{3, 4, 3, 4, 8, 2, 8, 2}));
    }
}

// Pair 4 after three pairs of Horses: each piece is refused on every square
// given out before it, its own pair's black opening square included for white.
TEST_F(XiangqiSetup, PairFourKeepsOffEveryEarlierSquare) {
    const std::vector<Pair> earlier = {
        {{horse, "b2", {"a5"}}, {horse, "b3", {"h4"}}},
        {{horse, "b2", {"b6"}}, {horse, "b3", {"i7"}}},
    };
    struct Case {
        bool white;
        const char* squares;
        bool stands;
    };
    const Case cases[] = {
        {true, "e1 a5 b6 d10 h4 i7 c2", false},
        {true, "c3", true},
        {false, "d10 h4 i7 e1 a5 b6 g3", false},
        {false, "c3 h1", true},
    };
    for (const Case& c : cases) {
        for (const std::string& square : words(c.squares)) {
            SCOPED_TRACE(testing::Message() << (c.white ? "white on " : "black on ") << square);
            fresh_program();
            std::vector<Pair> pairs = earlier;
            pairs.push_back(c.white ? Pair{{horse, "b2", {square}}, {horse, "c2", {"f6"}}}
                                    : Pair{{horse, "b2", {"g3"}}, {horse, "c2", {square}}});
            headless::script_units(script("e1", "d10", pairs));
            EXPECT_FALSE(run("   "));
            EXPECT_EQ((c.white ? W4 : B4) == code_of(square), c.stands);
        }
    }
}

// The panel and the board after every pair, against pictures drawn by the
// drawing procedures alone: pieces placed by scripted dice, whose die faces, glyphs and
// square origins are given here as numbers, and setups from several seeds.
TEST_F(XiangqiSetup, PanelAndBoardShowWhatTheDiceSelect) {
    struct Case {
        const char* name;
        std::vector<Pair> pairs;
        PanelColumn white, black;
        std::vector<BoardFigure> board;
    };
    const Case cases[] = {
        {"generals e1 and d10",
         {},
         {DICE1, DICE5, DICE1, KING, LETTERE, LETTER1},
         {DICE1, DICE4, DICE10, KING, LETTERD, LETTER0},
         {{300, 400, KING, 15}, {260, 40, KING, 0}}},
        {"white Advisor on e2, black Chariot on i10",
         {{{advisor, "a1", {"e2"}}, {chariot, "a2", {"i10"}}}},
         {DICE2, DICE5, DICE2, QUEEN, LETTERE, LETTER2},
         {DICE5, DICE9, DICE10, ROOK, LETTERI, LETTER0},
         {{300, 400, KING, 15}, {260, 40, KING, 0}, {300, 360, QUEEN, 15}, {460, 40, ROOK, 0}}},
        {"black Advisor on e9, white Soldier on a4",
         {{{soldier, "a1", {"a4"}}, {advisor, "a2", {"e9"}}}},
         {DICE7, DICE1, DICE4, PAWN, LETTERA, LETTER4},
         {DICE2, DICE5, DICE9, QUEEN, LETTERE, LETTER9},
         {{300, 400, KING, 15}, {260, 40, KING, 0}, {140, 280, PAWN, 15}, {300, 80, QUEEN, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_program();
        headless::script_units(script("e1", "d10", c.pairs));
        EXPECT_FALSE(run(std::string(c.pairs.size(), ' ')));
        EXPECT_EQ(CF, 0);
        const std::string got = headless::rows(0, 0, 640, 480);
        const std::string want =
            testing_support::expected_game_picture(XIANGQIBOARD, c.white, c.black, c.board);
        EXPECT_EQ(testing_support::first_difference(got, want), "");
    }

    const testing_support::DiceTables tables{FACES, FIGURES, LETTERS, DIGITS,
                                             [](int file, int rank) {
                                                 return std::pair{40 * file + 100, 440 - 40 * rank};
                                             }};
    for (const std::uint32_t seed : {5825792u, 1u, 7340033u, 16777215u, 123457u}) {
        for (int pairs = 1; pairs <= 4; ++pairs) {
            SCOPED_TRACE(testing::Message() << "state " << seed << ", pairs " << pairs);
            fresh_program();
            headless::set_random_state(seed);
            ASSERT_FALSE(run(std::string(pairs - 1, ' ')));
            const std::string got = headless::rows(0, 0, 640, 480);
            const std::string want =
                testing_support::expected_setup_picture(XIANGQIBOARD, tables, pairs);
            EXPECT_EQ(testing_support::first_difference(got, want), "");
        }
    }
}

TEST_F(XiangqiSetup, NotationWriterFollowsTheExamples) {
    struct Case {
        std::vector<testing_support::RecordedPiece> pieces;
        const char* notation;
    };
    const Case cases[] = {
        {{{1, true, general, "e1"}, {1, false, general, "d10"}}, "3k5/9/9/9/9/9/9/9/9/4K4"},
        {{{1, true, general, "e1"},
          {1, false, general, "d10"},
          {2, true, advisor, "d1"},
          {2, false, elephant, "g10"},
          {3, true, chariot, "a5"},
          {3, false, cannon, "b8"},
          {4, true, soldier, "e6"},
          {4, false, horse, "g7"}},
         "3k2e2/9/1c7/6h2/4P4/R8/9/9/9/3AK4"},
        // The longest: every piece alone on its rank, none on file a or i.
        {{{1, true, general, "e1"},
          {1, false, general, "d10"},
          {2, true, advisor, "e2"},
          {2, false, advisor, "e9"},
          {3, true, elephant, "c5"},
          {3, false, elephant, "c6"},
          {4, true, soldier, "b4"},
          {4, false, soldier, "h7"}},
         "3k5/4a4/9/7p1/2e6/2E6/1P7/9/4A4/4K4"},
        // A piece on file i ends its rank with its letter, one on file a with a run.
        {{{1, true, general, "f2"},
          {1, false, general, "e8"},
          {2, true, soldier, "i5"},
          {2, false, soldier, "a6"}},
         "9/9/4k4/9/p8/8P/9/9/5K3/9"},
        // Every letter of both sides.
        {{{1, true, general, "d1"},
          {1, false, general, "f10"},
          {2, true, horse, "a1"},
          {2, false, cannon, "a10"},
          {3, true, cannon, "i1"},
          {3, false, horse, "i10"},
          {4, true, elephant, "c3"},
          {4, false, chariot, "c7"}},
         "c4k2h/9/9/2r6/9/9/9/2E6/9/H2K4C"},
        {{{1, true, general, "f1"}, {2, true, chariot, "b5"}, {2, false, advisor, "d8"}},
         "9/9/3a5/9/9/1R7/9/9/9/5K3"},
        // A later piece takes the square of an earlier one.
        {{{1, true, general, "e1"}, {1, false, general, "d10"}, {4, false, advisor, "d10"}},
         "3a5/9/9/9/9/9/9/9/9/4K4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notation);
        fresh_program();
        testing_support::set_records(c.pieces);
        testing_support::expect_notation_written(XIANGQIFEN, 24, c.notation);
        EXPECT_EQ(ROW, 11);
        EXPECT_EQ(COL, 10);
        EXPECT_EQ(INDEX, 10);
    }
}

TEST_F(XiangqiSetup, PromptTextStandsInColumns12To71) {
    testing_support::expect_prompt_in_columns(XIANGQIFEN, 12, 71);
}

TEST_F(XiangqiSetup, NotationCoversOnlyThePairsOfTheCurrentSetup) {
    headless::set_random_state(5825792);
    EXPECT_TRUE(run("   \x1b"));
    EXPECT_EQ(FW4, 5);
    CHESSBOARD();
    DICES();
    headless::script_keys("   \x1b");
    CHESS();
    headless::set_random_state(5825792);
    EXPECT_TRUE(run(" \rab\x1b"));
    EXPECT_EQ(headless::clipboard(), "9/9/3k5/1P4p2/9/9/9/4K4/9/9");
}

// The attempt limit. Pair 4 with every black Advisor point taken: the black
// general on e9, black's pair-3 Advisor on d10 and white Horses on f10, d8 and
// f8. Black's Advisor is refused until the pair's passes pass 8000; its last
// point is taken (the general's), so it is not placed and the general keeps its
// square in the notation.
TEST_F(XiangqiSetup, PairFourAdvisorWithEveryPointTakenIsLeftOff) {
    // Points 1 to 5 in turn; the last pass throws point 3, the general's square.
    const char* const all_points[] = {"d10", "f10", "e9", "d8", "f8"};
    std::vector<std::string> advisor_passes;
    for (int pass = 0; pass < 8000; ++pass) {
        advisor_passes.emplace_back(all_points[pass % 5]);
    }
    advisor_passes.back() = "e9";
    const std::vector<Pair> pairs = {
        {{horse, "b2", {"f10"}}, {horse, "b3", {"a5"}}},
        {{horse, "b2", {"d8"}}, {advisor, "b3", {"d10"}}},
        {{horse, "b2", {"f8"}}, {advisor, "b3", advisor_passes}},
    };
    headless::script_units(script("d1", "e9", pairs));
    EXPECT_FALSE(run("   "));
    EXPECT_EQ(headless::random_draws(), 8 + (6 + 2 + 2) + (6 + 2 + 2 + 1) + (6 + 2 + 2 + 8000));
    EXPECT_EQ(COUNT, 8001);
    const std::vector<int> black{B4, FB4, FB4X, FB4Y, DC4, DC5, DC6};
    EXPECT_EQ(black, std::vector<int>(7, 0));
    EXPECT_EQ(W4, code_of("f8"));
    // Black's panel column blank, and no figure over the general on e9.
    const std::string got = headless::rows(0, 0, 640, 480);
    const std::vector<BoardFigure> board = {figure(general, 4, 1, 15), figure(general, 5, 9, 0),
                                            figure(horse, 6, 10, 15),  figure(horse, 1, 5, 0),
                                            figure(horse, 4, 8, 15),   figure(advisor, 4, 10, 0),
                                            figure(horse, 6, 8, 15)};
    const std::string want =
        testing_support::expected_game_picture(XIANGQIBOARD, column(horse, 6, 8), {}, board);
    EXPECT_EQ(testing_support::first_difference(got, want), "");
    headless::script_keys("ab");
    XIANGQIFEN();
    EXPECT_EQ(headless::clipboard(), "3a1H3/4k4/3H1H3/9/9/h8/9/9/9/3K5");
}

// White's loop of pair 2 passes the limit (a Chariot thrown on the enemy
// general's file every pass, so it is left off); black's loop then makes one
// pass, after the two throws before the loop for an Advisor or an Elephant,
// and its candidate stands unless its tests refuse it.
TEST_F(XiangqiSetup, AfterWhitesLimitBlackMakesOnePass) {
    struct Case {
        int kind;
        const char* square;
        bool placed;
        long draws;
    };
    const Case cases[] = {
        {advisor, "f8", true, 3}, {elephant, "i8", true, 3}, {horse, "a5", true, 2},
        {horse, "f2", false, 2},  {soldier, "e8", false, 2}, {advisor, "e9", false, 3},
    };
    const std::vector<std::string> chariot_passes(8001, "e3");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "black " << c.kind << " on " << c.square);
        fresh_program();
        headless::script_units(
            script("d1", "e9", {{{chariot, "b2", chariot_passes}, {c.kind, "a1", {c.square}}}}));
        EXPECT_FALSE(run(" "));
        EXPECT_EQ(headless::random_draws(), 8 + 6 + 2 * 8001 + c.draws);
        EXPECT_EQ(COUNT, 8002);
        EXPECT_EQ(FW2 + W2 + DC1 + DC2 + DC3, 0);
        EXPECT_EQ(B2 == code_of(c.square), c.placed);
        EXPECT_EQ(FB2 == c.kind, c.placed);
    }
}

}  // namespace
