// Shogi, headless: the builder's draws and tests with scripted generator
// states, the repeated major piece of pairs 3 and 4, the Lance's edge file, the
// panel painter against pictures drawn alone, and the notation writer.
#include "games/shogi/shogi.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <sstream>
#include <string>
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

// Piece kinds, by the number a kind die shows.
enum Kind : int { king = 1, gold, silver, bishop, knight, rook, lance, pawn, horse, dragon, tokin };

// Squares as on the board labels: file a..i from the left, rank 1..9 from the bottom.
int code_of(const std::string& square) { return 100 + 9 * (rank_of(square) - 1) + file_of(square); }
std::string name_of(int file, int rank) {
    return {static_cast<char>('a' + file - 1), static_cast<char>('0' + rank)};
}
std::vector<std::string> all_squares() {
    std::vector<std::string> out;
    for (int rank = 1; rank <= 9; ++rank) {
        for (int file = 1; file <= 9; ++file) {
            out.push_back(name_of(file, rank));
        }
    }
    return out;
}
std::set<std::string> split(const std::string& squares) {
    std::set<std::string> out;
    std::istringstream in(squares);
    for (std::string square; in >> square;) {
        out.insert(square);
    }
    return out;
}

// File die, then rank die, for one square.
void add_square(Units& units, const std::string& square) {
    units.push_back(unit(file_of(square), 9, 1));
    units.push_back(unit(rank_of(square), 9, 1));
}
void add_kind(Units& units, int kind) { units.push_back(unit(kind, 10, 2)); }
// A Lance's coin (1: file a, 2: file i) and then one rank die per pass.
void add_coin(Units& units, int coin) { units.push_back(unit(coin, 2, 1)); }
void add_rank(Units& units, int rank) { units.push_back(unit(rank, 9, 1)); }
// Pair 1: the opening roll and one pass of the kings' loop, both on these squares.
void add_kings(Units& units, const std::string& white, const std::string& black) {
    for (int pass = 0; pass < 2; ++pass) {
        add_square(units, white);
        add_square(units, black);
    }
}
// The opening roll of pairs 2..4: white's file, rank, kind, then black's.
void add_opening(Units& units, const std::string& white, int white_kind, const std::string& black,
                 int black_kind) {
    add_square(units, white);
    add_kind(units, white_kind);
    add_square(units, black);
    add_kind(units, black_kind);
}

bool run(std::string_view keys) { return testing_support::run_builder(SHOGIBOARD, SHOGI, keys); }

class ShogiSetup : public testing::Test {
  protected:
    void SetUp() override { fresh_program(); }
};

TEST_F(ShogiSetup, KingsStandOnlyMoreThanTenCodesApart) {
    struct Case {
        const char* white;
        const char* black;
        bool stand;
    };
    const Case cases[] = {
        {"a1", "b2", false},  // 101 and 111: 10
        {"a1", "c2", true},   // 101 and 112: 11
        {"a1", "i1", false},  // one rank, 8
        {"a2", "i1", false},  // 110 and 109: 1
        {"i1", "a3", false},  // 109 and 119: 10
        {"i1", "b3", true},   // 109 and 120: 11
        {"e5", "e5", false},  // one square, 0
        {"e5", "g6", true},   // 141 and 152: 11
        {"e5", "c4", true},   // 141 and 130: 11
        {"e5", "f6", false},  // 141 and 151: 10
        {"e1", "e9", true},   // 105 and 177: 72
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.white << " " << c.black);
        fresh_program();
        Units units;
        add_kings(units, c.white, c.black);
        headless::script_units(units);
        EXPECT_FALSE(run(""));
        const bool stood = COUNT == 1 && W1 == code_of(c.white) && B1 == code_of(c.black);
        EXPECT_EQ(stood, c.stand);
    }
}

// One piece of pair 2 tried on every square of the board in turn. The piece
// under test throws the square first and then a1..i9 in order, so it stands on
// the square exactly when its first pass is kept. Black's opening square is the
// white king's, so it refuses nothing new.
struct PieceCase {
    bool white;
    int kind;
    const char* white_king;
    const char* black_king;
    std::string refused;  // besides the kings' squares and the other piece's
};
constexpr const char* OTHER = "a5";  // the white piece when black is under test

std::set<std::string> refused_squares(const PieceCase& c) {
    std::set<std::string> refused;
    for (const std::string& square : all_squares()) {
        fresh_program();
        Units units;
        add_kings(units, c.white_king, c.black_king);
        add_opening(units, "a1", c.white ? c.kind : gold, c.white_king, c.white ? gold : c.kind);
        const auto add_tried_first = [&units](const std::string& first) {
            add_square(units, first);
            for (const std::string& next : all_squares()) {
                add_square(units, next);
            }
        };
        if (c.white) {
            add_tried_first(square);
            add_tried_first("a1");  // black's Gold
        } else {
            add_square(units, OTHER);
            add_tried_first(square);
        }
        headless::script_units(units);
        EXPECT_FALSE(run(" "));
        if (!c.white && W2 != code_of(OTHER)) {
            ADD_FAILURE() << "the white piece left " << OTHER;
        }
        if ((c.white ? W2 : B2) != code_of(square)) {
            refused.insert(square);
        }
    }
    return refused;
}

void expect_refused(const PieceCase& c) {
    std::set<std::string> want = split(c.refused);
    want.insert(c.white_king);
    want.insert(c.black_king);
    if (!c.white) {
        want.insert(OTHER);
    }
    EXPECT_EQ(refused_squares(c), want);
}

TEST_F(ShogiSetup, GoldSilverPawnAndTokinKeepMoreThanTenCodesFromTheEnemyKing) {
    const PieceCase cases[] = {
        {true, gold, "a9", "e5", "d4 e4 f4 g4 h4 i4 a5 b5 c5 d5 f5 g5 h5 i5 a6 b6 c6 d6 e6 f6"},
        {true, gold, "a9", "i1", "a1 b1 c1 d1 e1 f1 g1 h1 a2 b2 c2 d2 e2 f2 g2 h2 i2 a3"},
        {true, gold, "i1", "a9", "i7 a8 b8 c8 d8 e8 f8 g8 h8 i8 b9 c9 d9 e9 f9 g9 h9 i9"},
        {true, gold, "i9", "a1", "b1 c1 d1 e1 f1 g1 h1 i1 a2 b2"},
        {false, gold, "e5", "a9", "d4 e4 f4 g4 h4 i4 a5 b5 c5 d5 f5 g5 h5 i5 a6 b6 c6 d6 e6 f6"},
    };
    for (const int kind : {gold, silver, pawn, tokin}) {
        for (PieceCase c : cases) {
            c.kind = kind;
            SCOPED_TRACE(testing::Message() << (c.white ? "white " : "black ") << kind << ", kings "
                                            << c.white_king << " " << c.black_king);
            expect_refused(c);
        }
    }
}

TEST_F(ShogiSetup, BishopKnightAndHorseKeepOffTheirDifferences) {
    const PieceCase cases[] = {
        {true, bishop, "a9", "e5", "a1 b2 c3 d4 f6 g7 h8 i9"},
        {true, bishop, "a9", "i1", "a3 b4 c5 d6 e7 f8 g9"},
        {true, bishop, "a9", "a1", "b2 c3 d4 e5 f6 g7 h8 i9"},
        {true, knight, "a9", "e5", "c4 c6 d3 d7 f3 f7 g4 g6"},
        {true, knight, "i9", "a1", "c2 b3 h1 i2"},
        {true, knight, "a9", "i1", "g2 h3 b1 b3 a4"},
        {true, horse, "a9", "e5",
         "a5 b5 c5 d5 f5 g5 h5 i5 a6 b6 c6 d6 e6 f6 d4 e4 f4 g4 h4 i4 a1 b2 c3 g7 h8 i9"},
        {false, horse, "e5", "a9",
         "a5 b5 c5 d5 f5 g5 h5 i5 a6 b6 c6 d6 e6 f6 d4 e4 f4 g4 h4 i4 a1 b2 c3 g7 h8 i9"},
        {true, horse, "a9", "i1",
         "a1 b1 c1 d1 e1 f1 g1 h1 a2 b2 c2 d2 e2 f2 g2 h2 i2 a3 b4 c5 d6 e7 f8 g9"},
    };
    for (const PieceCase& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.white ? "white " : "black ") << c.kind << ", kings "
                                        << c.white_king << " " << c.black_king);
        expect_refused(c);
    }
}

TEST_F(ShogiSetup, RookAndDragonKeepOffTheEnemyKingsLines) {
    const std::string file_e = "e1 e2 e3 e4 e6 e7 e8 e9";
    const std::string rank_5 = "a5 b5 c5 d5 f5 g5 h5 i5";
    const std::string near_e5 = "d4 f4 g4 h4 i4 a6 b6 c6 d6 f6";
    const std::string dragon_e5 = file_e + " " + rank_5 + " " + near_e5;
    const PieceCase cases[] = {
        {true, rook, "a9", "e5", file_e + " " + rank_5},
        {true, dragon, "a9", "e5", dragon_e5},
        {false, dragon, "e5", "a9", dragon_e5},
        {true, dragon, "a9", "i1",
         "a1 b1 c1 d1 e1 f1 g1 h1 a2 b2 c2 d2 e2 f2 g2 h2 i2 a3 i3 i4 i5 i6 i7 i8 i9"},
    };
    for (const PieceCase& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.white ? "white " : "black ") << c.kind << ", kings "
                                        << c.white_king << " " << c.black_king);
        expect_refused(c);
    }
}

// The Lance: a coin below one half gives file a, one half or more file i; it
// then throws only its rank. On a coin that names the enemy king's file it
// takes the other edge file, with no extra draw, and INDEX keeps the coin.
TEST_F(ShogiSetup, LanceStandsOnTheCoinsEdgeFileOrTheOtherWhenTheEnemyKingHoldsIt) {
    struct Case {
        const char* name;
        bool white;
        const char* enemy_king;
        std::uint32_t coin;      // generator state of the coin
        std::vector<int> ranks;  // rank dice, one per pass
        const char* stands;
        int index;
    };
    const Case cases[] = {
        {"coin just below half", true, "e5", (1u << 23) - 1, {5}, "a5", 1},
        {"coin at half", true, "e5", 1u << 23, {9}, "i9", 2},
        {"black, coin 1", false, "e9", unit(1, 2, 1), {1}, "a1", 1},
        {"taken squares thrown again", true, "e5", unit(1, 2, 1), {4, 3, 7}, "a7", 1},
        {"king on file a, coin 1", true, "a5", unit(1, 2, 1), {5}, "i5", 1},
        {"king on file i, coin 2", true, "i5", unit(2, 2, 1), {2}, "a2", 2},
        {"black, king on file i, coin 2", false, "i8", unit(2, 2, 1), {8}, "a8", 2},
        {"black, king on file a, coin 1", false, "a4", unit(1, 2, 1), {6, 2}, "i2", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_program();
        // The Lance's own king stands on a3 or i6, black's opening square on
        // a4; the other side's piece is a Gold on e8.
        const std::string own_king = c.white ? "a3" : "i6";
        const std::string other = "e8";
        Units units;
        add_kings(units, c.white ? own_king : c.enemy_king, c.white ? c.enemy_king : own_king);
        add_opening(units, "a4", c.white ? lance : gold, "a4", c.white ? gold : lance);
        if (!c.white) {
            add_square(units, other);
        }
        units.push_back(c.coin);
        for (const int rank : c.ranks) {
            add_rank(units, rank);
        }
        if (c.white) {
            add_square(units, other);
        }
        headless::script_units(units);
        EXPECT_FALSE(run(" "));
        const long lance_draws = 1 + static_cast<long>(c.ranks.size());
        EXPECT_EQ(headless::random_draws(), 8 + 6 + 2 + lance_draws);
        EXPECT_EQ(COUNT, static_cast<int>(c.ranks.size()) + 1);
        EXPECT_EQ(INDEX, c.index);
        EXPECT_EQ(c.white ? W2 : B2, code_of(c.stands));
        EXPECT_EQ(c.white ? FW2 : FB2, lance);
        EXPECT_EQ(c.white ? FW2X : FB2X, file_of(c.stands));
        EXPECT_EQ(c.white ? FW2Y : FB2Y, rank_of(c.stands));
        EXPECT_EQ(c.white ? B2 : W2, code_of(other));
    }
}

// The white Lance of pair 4 with every rank of its file but one taken or
// refused: it throws rank after rank on that file and keeps the free one.
TEST_F(ShogiSetup, LanceKeepsOffEveryTakenSquareOfItsFile) {
    Units units;
    add_kings(units, "a1", "e9");
    add_opening(units, "e5", gold, "e5", gold);
    add_square(units, "a3");
    add_square(units, "a5");
    add_opening(units, "e5", gold, "e5", gold);
    add_square(units, "a7");
    add_square(units, "a9");
    add_opening(units, "e5", lance, "a8", gold);
    add_coin(units, 1);
    for (const int rank : {1, 3, 5, 7, 9, 8, 2}) {
        add_rank(units, rank);
    }
    add_square(units, "e3");
    headless::script_units(units);
    EXPECT_FALSE(run("   "));
    EXPECT_EQ(W4, code_of("a2"));
    EXPECT_EQ(COUNT, 8);
    EXPECT_EQ(headless::random_draws(), 8 + 10 + 10 + 6 + 1 + 7 + 2);
}

// A white Gold whose every candidate is refused reaches the attempt limit on
// its 8001st pass; the black piece then makes one untested pass, and a black
// Lance still throws its coin first.
TEST_F(ShogiSetup, AttemptLimitIsSharedByThePairsTwoLoops) {
    struct Case {
        int black_kind;
        long black_draws;
        const char* notation;
    };
    const Case cases[] = {
        {gold, 2, "4k4/9/9/9/g8/9/9/9/4K4"},
        {lance, 2, "4k4/9/9/9/9/9/9/9/l3K4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.black_kind);
        fresh_program();
        Units units;
        add_kings(units, "e1", "e9");
        add_opening(units, "a5", gold, "e5", c.black_kind);
        for (int pass = 0; pass < 8001; ++pass) {
            add_square(units, "e8");
        }
        if (c.black_kind == lance) {
            add_coin(units, 1);
            add_rank(units, 1);
        } else {
            add_square(units, "a5");
        }
        headless::script_units(units);
        EXPECT_FALSE(run(" "));
        EXPECT_EQ(headless::random_draws(), 8 + 6 + 2 * 8001 + c.black_draws);
        EXPECT_EQ(COUNT, 8002);
        EXPECT_EQ(FW2, 0);
        headless::script_keys("ab");
        SHOGIFEN();
        EXPECT_EQ(headless::clipboard(), c.notation);
    }
}

// The white piece of pair 4 refused on all seven squares of the earlier pieces
// and black's opening square, and the black piece on the seven of its own list.
TEST_F(ShogiSetup, PiecesOfPairFourKeepOffEveryTakenSquare) {
    struct Case {
        bool white;
        const char* taken;  // in order; then e3 is free
    };
    const Case cases[] = {
        {true, "a1 e9 c3 g3 c5 g5 b7"},   // W1 B1 W2 B2 W3 B3 B4 (black's opening)
        {false, "e9 a1 g3 c3 g5 c5 i2"},  // B1 W1 B2 W2 B3 W3 W4
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.white ? "white" : "black");
        fresh_program();
        Units units;
        add_kings(units, "a1", "e9");
        add_opening(units, "e5", gold, "e5", gold);
        add_square(units, "c3");
        add_square(units, "g3");
        add_opening(units, "e5", gold, "e5", gold);
        add_square(units, "c5");
        add_square(units, "g5");
        add_opening(units, "e5", gold, "b7", gold);
        if (!c.white) {
            add_square(units, "i2");
        }
        std::istringstream in(c.taken);
        for (std::string square; in >> square;) {
            add_square(units, square);
        }
        add_square(units, "e3");
        if (c.white) {
            add_square(units, "i2");
        }
        headless::script_units(units);
        EXPECT_FALSE(run("   "));
        EXPECT_EQ(c.white ? W4 : B4, code_of("e3"));
        EXPECT_EQ(COUNT, 9);
    }
}

// Pairs 3 and 4: a side that throws the same Bishop, Rook, Horse or Dragon in
// both gets a Pawn in pair 4; nothing else changes a kind.
TEST_F(ShogiSetup, RepeatedMajorPieceOfPairsThreeAndFourBecomesAPawn) {
    struct Case {
        int kinds[3][2];  // pairs 2, 3, 4: white, black
        int pair4[2];     // the kinds recorded for pair 4
    };
    const Case cases[] = {
        {{{gold, gold}, {rook, gold}, {rook, gold}}, {pawn, gold}},
        {{{gold, gold}, {gold, dragon}, {gold, dragon}}, {gold, pawn}},
        {{{gold, gold}, {rook, rook}, {rook, rook}}, {pawn, pawn}},
        {{{gold, gold}, {bishop, horse}, {bishop, horse}}, {pawn, pawn}},
        {{{bishop, gold}, {bishop, gold}, {gold, gold}}, {gold, gold}},
        {{{bishop, gold}, {gold, gold}, {bishop, gold}}, {bishop, gold}},
        {{{gold, gold}, {bishop, gold}, {gold, bishop}}, {gold, bishop}},
        {{{gold, gold}, {bishop, rook}, {horse, dragon}}, {horse, dragon}},
        {{{gold, gold}, {silver, knight}, {silver, knight}}, {silver, knight}},
        {{{gold, gold}, {lance, pawn}, {lance, pawn}}, {lance, pawn}},
        {{{gold, gold}, {tokin, gold}, {tokin, gold}}, {tokin, gold}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "pair 4 thrown " << c.kinds[2][0] << " " << c.kinds[2][1]);
        fresh_program();
        Units units;
        add_kings(units, "e1", "e9");
        // Every piece on the first square that its tests keep; the squares
        // below stand for all kinds, the Lance's file a or i included.
        const char* const squares[3][2] = {{"b3", "h7"}, {"c4", "g6"}, {"h3", "b7"}};
        for (int pair = 0; pair < 3; ++pair) {
            add_opening(units, "d5", c.kinds[pair][0], "d5", c.kinds[pair][1]);
            for (int side = 0; side < 2; ++side) {
                if (c.kinds[pair][side] == lance) {
                    add_coin(units, side == 0 ? 1 : 2);
                    add_rank(units, rank_of(squares[pair][side]));
                } else {
                    add_square(units, squares[pair][side]);
                }
            }
        }
        headless::script_units(units);
        EXPECT_FALSE(run("   "));
        EXPECT_EQ(FW3, c.kinds[1][0]);
        EXPECT_EQ(FB3, c.kinds[1][1]);
        EXPECT_EQ(FW4, c.pair4[0]);
        EXPECT_EQ(FB4, c.pair4[1]);
        EXPECT_EQ(COUNT, 2);
    }
}

// The counters belong to one setup: a Rook in pairs 3 and 4 of one setup does
// not count in the next, whose pair 3 Rook stays a Rook and whose pair 4 Rook
// is the second of that setup only.
TEST_F(ShogiSetup, EverySetupCountsItsMajorPiecesAfresh) {
    const auto setup = [](int pair3, int pair4) {
        Units units;
        add_kings(units, "e1", "e9");
        add_opening(units, "d5", gold, "d5", gold);
        add_square(units, "b3");
        add_square(units, "h7");
        add_opening(units, "d5", pair3, "d5", gold);
        add_square(units, "c4");
        add_square(units, "g6");
        add_opening(units, "d5", pair4, "d5", gold);
        add_square(units, "h3");
        add_square(units, "b7");
        return units;
    };
    headless::script_units(setup(rook, rook));
    EXPECT_TRUE(run("   \x1b"));
    EXPECT_EQ(FW4, pawn);
    headless::script_units(setup(rook, gold));
    EXPECT_TRUE(run("   \x1b"));
    EXPECT_EQ(FW3, rook);
    headless::script_units(setup(gold, rook));
    EXPECT_TRUE(run("   \x1b"));
    EXPECT_EQ(FW4, rook);
}

// A scripted setup whose last pair shows a Pawn from a repeated Rook and a
// Tokin: kings e1 e9; a white Knight on a4 and a black Lance on a6; a white
// Rook on b3 and a black Dragon on h6; a white Rook (a Pawn) on c7 and a black
// Tokin on g4.
Units pawn_and_tokin_setup() {
    Units units;
    add_kings(units, "e1", "e9");
    add_opening(units, "e5", knight, "e5", lance);
    add_square(units, "a4");
    add_coin(units, 1);
    add_rank(units, 6);
    add_opening(units, "e5", rook, "e5", dragon);
    add_square(units, "b3");
    add_square(units, "h6");
    add_opening(units, "e5", rook, "e5", tokin);
    add_square(units, "c7");
    add_square(units, "g4");
    return units;
}

TEST_F(ShogiSetup, PawnFromARepeatedRookAndTokinInThePanelBoardAndNotation) {
    using testing_support::BoardFigure;
    headless::script_units(pawn_and_tokin_setup());
    EXPECT_FALSE(run("   "));
    const std::string got = headless::rows(0, 0, 640, 480);
    // Square origins (40 f + 100, 420 - 40 r).
    const std::vector<BoardFigure> board = {
        {300, 380, KING, 15}, {300, 60, KING, 0},    {140, 260, KNIGHT, 15}, {140, 180, LANCE, 0},
        {180, 300, ROOK, 15}, {420, 180, DRAGON, 0}, {220, 140, PAWN, 15},   {380, 260, TOKIN, 0},
    };
    const std::string want = testing_support::expected_game_picture(
        SHOGIBOARD, {DICE8, DICE3, DICE7, PAWN, LETTERC, LETTER7},
        {DICE11, DICE7, DICE4, TOKIN, LETTERG, LETTER4}, board);
    EXPECT_EQ(testing_support::first_difference(got, want), "");

    fresh_program();
    headless::script_units(pawn_and_tokin_setup());
    EXPECT_FALSE(run("   \rab"));
    EXPECT_EQ(headless::clipboard(), "4k4/9/2P6/l6d1/9/N5t2/1R7/9/4K4");
}

// The whole game screen after four pairs of a few generator states, against a
// picture built from the drawing procedures alone: each panel cell shows what
// its die selects, and every piece of the pair records stands on its square in
// its side's colour, nothing else on the board.
TEST_F(ShogiSetup, PanelAndBoardShowWhatTheDiceSelect) {
    using testing_support::Proc;
    const Proc faces[] = {DICE1, DICE2, DICE3, DICE4,  DICE5, DICE6,
                          DICE7, DICE8, DICE9, DICE10, DICE11};
    const Proc letters[] = {LETTERA, LETTERB, LETTERC, LETTERD, LETTERE,
                            LETTERF, LETTERG, LETTERH, LETTERI};
    const Proc digits[] = {LETTER1, LETTER2, LETTER3, LETTER4, LETTER5,
                           LETTER6, LETTER7, LETTER8, LETTER9};
    const Proc figures[] = {KING,  QUEEN, GENERAL, BISHOP, KNIGHT, ROOK,
                            LANCE, PAWN,  HORSE,   DRAGON, TOKIN};
    const testing_support::DiceTables tables{faces, figures, letters, digits,
                                             [](int file, int rank) {
                                                 return std::pair{40 * file + 100, 420 - 40 * rank};
                                             }};
    testing_support::expect_setup_pictures(SHOGIBOARD, SHOGI, tables,
                                           {5825792u, 1u, 7340033u, 16777215u, 123457u});
}

// Pair 1 with kings on e1 and e9, and dice outside their ranges, which draw
// nothing at their places; the painter leaves X, Y at black's square origin
// and CF at 0, and draws no random number.
TEST_F(ShogiSetup, PainterDrawsTheKingsAndNothingForDiceOutOfRange) {
    using testing_support::PanelColumn;
    struct Case {
        Int dice[6];
        PanelColumn white, black;
        std::vector<testing_support::BoardFigure> board;
        int x, y;
    };
    const Case cases[] = {
        {{5, 1, 1, 5, 9, 1},
         {DICE1, DICE5, DICE1, KING, LETTERE, LETTER1},
         {DICE1, DICE5, DICE9, KING, LETTERE, LETTER9},
         {{300, 380, KING, 15}, {300, 60, KING, 0}},
         300,
         60},
        {{10, 0, 12, 9, 9, 11},
         {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
         {DICE11, DICE9, DICE9, TOKIN, LETTERI, LETTER9},
         {{460, 60, TOKIN, 0}},
         460,
         60},
        {{1, 1, 0, 9, 10, 2},
         {nullptr, DICE1, DICE1, nullptr, LETTERA, LETTER1},
         {DICE2, DICE9, nullptr, QUEEN, LETTERI, nullptr},
         {{460, 20, QUEEN, 0}},
         460,
         20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "black on " << c.x << ", " << c.y);
        fresh_program();
        SHOGIBOARD();
        DICES();
        Int* const dice[] = {&DC1, &DC2, &DC3, &DC4, &DC5, &DC6};
        for (int i = 0; i < 6; ++i) {
            *dice[i] = c.dice[i];
        }
        CF = 7;
        SHOGICOUNT();
        EXPECT_EQ(X, c.x);
        EXPECT_EQ(Y, c.y);
        EXPECT_EQ(CF, 0);
        EXPECT_EQ(headless::random_draws(), 0);
        const std::string got = headless::rows(0, 0, 640, 480);
        const std::string want =
            testing_support::expected_game_picture(SHOGIBOARD, c.white, c.black, c.board);
        EXPECT_EQ(testing_support::first_difference(got, want), "");
    }
}

TEST_F(ShogiSetup, NotationWriterFollowsTheExamples) {
    struct Case {
        std::vector<testing_support::RecordedPiece> pieces;
        const char* notation;
    };
    const Case cases[] = {
        {{{1, true, king, "e1"}, {1, false, king, "e9"}}, "4k4/9/9/9/9/9/9/9/4K4"},
        {{{1, true, king, "e1"},
          {1, false, king, "e9"},
          {2, true, gold, "d2"},
          {2, false, pawn, "c7"}},
         "4k4/9/2p6/9/9/9/9/3G5/4K4"},
        {{{1, true, king, "e1"},
          {1, false, king, "e9"},
          {2, true, gold, "b2"},
          {2, false, gold, "h8"},
          {3, true, silver, "d3"},
          {3, false, silver, "f7"},
          {4, true, pawn, "c4"},
          {4, false, pawn, "g6"}},
         "4k4/7g1/5s3/6p2/9/2P6/3S5/1G7/4K4"},
        {{{1, true, king, "a1"},
          {1, false, king, "i9"},
          {2, true, bishop, "b2"},
          {2, false, knight, "h8"},
          {3, true, rook, "c3"},
          {3, false, lance, "i1"},
          {4, true, horse, "e5"},
          {4, false, dragon, "a9"}},
         "d7k/7n1/9/9/4H4/9/2R6/1B7/K7l"},
        {{{1, true, king, "a1"},
          {1, false, king, "i9"},
          {2, true, tokin, "b9"},
          {2, false, tokin, "b8"},
          {3, true, lance, "i2"},
          {3, false, rook, "h2"},
          {4, true, knight, "e1"},
          {4, false, bishop, "f1"}},
         "1T6k/1t7/9/9/9/9/9/7rL/K3Nb3"},
        // A later piece takes the square of an earlier one.
        {{{1, true, king, "a1"}, {1, false, king, "i9"}, {2, false, horse, "a1"}},
         "8k/9/9/9/9/9/9/9/h8"},
        // A kind without a letter places nothing.
        {{{1, true, king, "a1"}, {1, false, king, "i9"}, {2, true, 12, "e5"}},
         "8k/9/9/9/9/9/9/9/K8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notation);
        fresh_program();
        testing_support::set_records(c.pieces);
        testing_support::expect_notation_written(SHOGIFEN, 25, c.notation);
    }
}

TEST_F(ShogiSetup, PromptTextStandsInColumns12To71) {
    testing_support::expect_prompt_in_columns(SHOGIFEN, 12, 71);
}

TEST_F(ShogiSetup, NotationCoversOnlyThePairsOfTheCurrentSetup) {
    headless::set_random_state(5825792);
    EXPECT_TRUE(run("   \x1b"));
    EXPECT_EQ(FW4, bishop);
    headless::set_random_state(5825792);
    EXPECT_TRUE(run("\rab\x1b"));
    EXPECT_EQ(headless::clipboard(), "9/9/9/9/9/9/K8/9/2k6");
}

}  // namespace
