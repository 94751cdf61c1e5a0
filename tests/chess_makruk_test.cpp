// Chess and Makruk, headless: the builders' draws and tests with scripted
// generator states, the panel and board, the notation writers and what happens
// at the attempt limit.
#include "games/chess_makruk/chess_makruk.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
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

struct GameCase {
    const char* name;
    void (*builder)();
    void (*writer)();
    void (*board)();
    const char* menu_key;
};
const GameCase CHESS_GAME{"Chess", CHESS, CHESSFEN, CHESSBOARD, "1"};
const GameCase MAKRUK_GAME{"Makruk", MAKRUK, MAKRUKFEN, MAKRUKBOARD, "2"};
const GameCase GAMES[] = {CHESS_GAME, MAKRUK_GAME};

int code_of(const char* square) { return 100 + 8 * (rank_of(square) - 1) + file_of(square); }

// File die, then rank die, for one square.
void add_square(Units& units, const char* square) {
    units.push_back(unit(file_of(square), 8, 1));
    units.push_back(unit(rank_of(square), 8, 1));
}
void add_kind(Units& units, int kind) { units.push_back(unit(kind, 5, 2)); }
// Pair 1: the opening roll and one pass of the kings' loop, both on these squares.
void add_kings(Units& units, const char* white, const char* black) {
    for (int pass = 0; pass < 2; ++pass) {
        add_square(units, white);
        add_square(units, black);
    }
}

bool run(const GameCase& game, std::string_view keys) {
    return testing_support::run_builder(game.board, game.builder, keys);
}

// The cells of one dice-panel column, to compare with a blank panel.
std::string column_cells(int x) {
    std::string out;
    for (const int y : {60, 120, 180, 260, 320, 380}) {
        out += headless::rows(x, y, 41, 41);
    }
    return out;
}

// Squares whose inside differs from a freshly drawn board.
std::set<std::pair<int, int>> drawn_squares(const GameCase& game) {
    const auto inside = [](int file, int rank) {
        return headless::rows(40 * file + 121, 401 - 40 * rank, 39, 39);
    };
    std::string before[9][9];
    for (int file = 1; file <= 8; ++file) {
        for (int rank = 1; rank <= 8; ++rank) {
            before[file][rank] = inside(file, rank);
        }
    }
    game.board();
    std::set<std::pair<int, int>> out;
    for (int file = 1; file <= 8; ++file) {
        for (int rank = 1; rank <= 8; ++rank) {
            if (before[file][rank] != inside(file, rank)) {
                out.emplace(file, rank);
            }
        }
    }
    return out;
}

// Squares of the pieces in the pair records.
std::set<std::pair<int, int>> placed_squares() {
    const Int* const pieces[][3] = {
        {&FW1, &FW1X, &FW1Y}, {&FB1, &FB1X, &FB1Y}, {&FW2, &FW2X, &FW2Y}, {&FB2, &FB2X, &FB2Y},
        {&FW3, &FW3X, &FW3Y}, {&FB3, &FB3X, &FB3Y}, {&FW4, &FW4X, &FW4Y}, {&FB4, &FB4X, &FB4Y}};
    std::set<std::pair<int, int>> out;
    for (const auto& piece : pieces) {
        if (*piece[0] != 0) {
            out.emplace(*piece[1], *piece[2]);
        }
    }
    return out;
}

class ChessMakrukSetup : public testing::Test {
  protected:
    void SetUp() override { fresh_program(); }
};

// The worked pairs of the chess builder: pair 1 opens on e1 e8, passes e1 e2
// (d = 8, thrown again) and e1 e8; pair 2 opens on a1 with kind 5 and d4 with
// kind 3, white is refused on d4 (black's opening square) and stands on a2, and
// black then stands on d4.
Units worked_units() {
    Units units;
    for (const char* black : {"e8", "e2", "e8"}) {
        add_square(units, "e1");
        add_square(units, black);
    }
    add_square(units, "a1");
    add_kind(units, 5);
    add_square(units, "d4");
    add_kind(units, 3);
    for (const char* square : {"d4", "a2", "d4"}) {
        add_square(units, square);
    }
    return units;
}

TEST_F(ChessMakrukSetup, WorkedPairsDrawAndPlaceTheirPieces) {
    struct Case {
        const char* keys;
        long draws;
        int count;
        std::vector<int> record;  // code, kind, file, rank: white, then black
    };
    const Case cases[] = {
        {"", 12, 2, {105, 1, 5, 1, 161, 1, 5, 8}},
        {" ", 24, 3, {109, 5, 1, 2, 128, 3, 4, 4}},
    };
    for (const GameCase& game : GAMES) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << game.name << " pair " << c.count - 1);
            fresh_program();
            headless::script_units(worked_units());
            EXPECT_FALSE(run(game, c.keys));
            EXPECT_EQ(headless::random_draws(), c.draws);
            EXPECT_EQ(COUNT, c.count);
            const std::vector<int> record =
                c.count == 2 ? std::vector<int>{W1, FW1, FW1X, FW1Y, B1, FB1, FB1X, FB1Y}
                             : std::vector<int>{W2, FW2, FW2X, FW2Y, B2, FB2, FB2X, FB2Y};
            EXPECT_EQ(record, c.record);
        }
    }
}

// The whole game screen after four pairs, against a picture built from the
// drawing procedures alone: each panel cell shows the die face, figure, letter
// or digit that its die selects, and every piece of the pair records stands on
// its square in its side's colour, nothing else on the board.
TEST_F(ChessMakrukSetup, PanelAndBoardShowWhatTheDiceSelect) {
    using testing_support::Proc;
    const Proc faces[] = {DICE1, DICE2, DICE3, DICE4, DICE5, DICE6, DICE7, DICE8};
    const Proc letters[] = {LETTERA, LETTERB, LETTERC, LETTERD, LETTERE, LETTERF, LETTERG, LETTERH};
    const Proc digits[] = {LETTER1, LETTER2, LETTER3, LETTER4, LETTER5, LETTER6, LETTER7, LETTER8};
    const Proc chess_figures[] = {KING, QUEEN, BISHOP, KNIGHT, ROOK, PAWN};
    const Proc makruk_figures[] = {KING, QUEEN, BISHOP, KNIGHT, ROOK, CHECKER};
    const auto origin = [](int file, int rank) {
        return std::pair{40 * file + 120, 400 - 40 * rank};
    };
    for (const GameCase& game : GAMES) {
        const testing_support::DiceTables tables{
            faces, game.builder == CHESS ? chess_figures : makruk_figures, letters, digits, origin};
        SCOPED_TRACE(game.name);
        testing_support::expect_setup_pictures(game.board, game.builder, tables,
                                               {5825792u, 1u, 7340033u, 16777215u});
    }
}

TEST_F(ChessMakrukSetup, NotationWritersFollowTheExamples) {
    struct Case {
        const GameCase& game;
        std::vector<testing_support::RecordedPiece> pieces;
        const char* notation;
    };
    const Case cases[] = {
        {CHESS_GAME, {{1, true, 1, "a1"}, {1, false, 1, "h8"}}, "7k/8/8/8/8/8/8/K7"},
        {CHESS_GAME, {{1, true, 1, "d1"}}, "8/8/8/8/8/8/8/3K4"},
        {CHESS_GAME,
         {{1, true, 1, "g1"}, {1, false, 1, "c7"}, {2, true, 5, "d4"}, {2, false, 3, "f6"}},
         "8/2k5/5b2/8/3R4/8/8/6K1"},
        {MAKRUK_GAME,
         {{1, true, 1, "b2"},
          {1, false, 1, "g8"},
          {2, true, 6, "e3"},
          {2, false, 4, "a5"},
          {3, true, 2, "h5"},
          {3, false, 5, "d1"}},
         "6l1/8/8/h6S/8/4C3/1L6/3b4"},
        {CHESS_GAME,
         {{1, true, 1, "d1"},
          {1, false, 1, "e8"},
          {2, true, 2, "c2"},
          {2, false, 3, "f7"},
          {3, true, 4, "d3"},
          {3, false, 5, "e6"},
          {4, true, 6, "c4"},
          {4, false, 6, "f5"}},
         "4k3/5b2/4r3/5p2/2P5/3N4/2Q5/3K4"},
        // A later piece takes the square of an earlier one.
        {CHESS_GAME,
         {{1, true, 1, "a1"}, {1, false, 1, "h8"}, {2, false, 2, "a1"}},
         "7k/8/8/8/8/8/8/q7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notation);
        fresh_program();
        testing_support::set_records(c.pieces);
        testing_support::expect_notation_written(c.game.writer, 28, c.notation);
    }
}

TEST_F(ChessMakrukSetup, PromptTextStandsInColumns12To71) {
    testing_support::expect_prompt_in_columns(CHESSFEN, 12, 71);
}

// Kind 6 is the pawn in Chess and the Shell (CHECKER) in Makruk; the painter
// leaves X, Y at black's square origin and CF at 0, and draws no random number.
TEST_F(ChessMakrukSetup, PaintersDrawKindSixAndLeaveBlacksSquareOrigin) {
    struct Painter {
        void (*paint)();
        void (*kind_six)();
    };
    struct Case {
        const char* black;
        int x, y;
    };
    for (const Painter p : {Painter{CHESSCOUNT, PAWN}, Painter{MAKRUKCOUNT, CHECKER}}) {
        fresh_program();
        DICES();
        X = 20;
        Y = 260;
        CF = 15;
        p.kind_six();
        const std::string expected = headless::rows(20, 260, 41, 41);
        for (const Case c : {Case{"a1", 160, 360}, Case{"h8", 440, 80}, Case{"e4", 320, 240}}) {
            SCOPED_TRACE(c.black);
            fresh_program();
            DICES();
            DC1 = 2;
            DC2 = 2;
            DC3 = 6;
            DC4 = static_cast<Int>(file_of(c.black));
            DC5 = static_cast<Int>(rank_of(c.black));
            DC6 = 6;
            p.paint();
            EXPECT_EQ(headless::rows(20, 260, 41, 41), expected);
            EXPECT_EQ(X, c.x);
            EXPECT_EQ(Y, c.y);
            EXPECT_EQ(CF, 0);
            EXPECT_EQ(headless::random_draws(), 0);
        }
    }
}

TEST_F(ChessMakrukSetup, KingsStandOnlyMoreThanNineApart) {
    struct Case {
        const char* white;
        const char* black;
        bool stand;
    };
    const Case cases[] = {{"a1", "h1", false}, {"h1", "a2", false}, {"a1", "b2", false},
                          {"a1", "c2", true},  {"e1", "e3", true},  {"e1", "e1", false}};
    for (const GameCase& game : GAMES) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << game.name << " " << c.white << " " << c.black);
            fresh_program();
            Units units;
            add_kings(units, c.white, c.black);
            headless::script_units(units);
            EXPECT_FALSE(run(game, ""));
            const bool stood = COUNT == 1 && W1 == code_of(c.white) && B1 == code_of(c.black);
            EXPECT_EQ(stood, c.stand);
        }
    }
}

TEST_F(ChessMakrukSetup, PiecesOfPairTwoFollowTheTestsOfTheirKinds) {
    struct Case {
        const GameCase& game;
        bool white;  // the piece tested; the other side's is a knight (Horse) on h1
        int kind;
        const char* white_king;
        const char* black_king;
        const char* squares;  // space-separated
        bool stands;
    };
    const Case cases[] = {
        // Chess queen (2), bishop (3), knight (4), rook (5), pawn (6), white.
        {CHESS_GAME, true, 3, "a8", "e5", "d5 a5 f4 c3 b2 h8 a1", false},
        {CHESS_GAME, true, 3, "a8", "e5", "d4 h2 b8", true},
        {CHESS_GAME, true, 2, "a8", "e5", "d5 a5 f4 c3 b2 h8 a1 e1 e7 h5", false},
        {CHESS_GAME, true, 2, "a8", "e5", "d4 h2 b8", true},
        {CHESS_GAME, true, 3, "a8", "h1", "b4", false},
        {CHESS_GAME, true, 4, "a8", "e5", "c4 g6 d3 f3 c6", false},
        {CHESS_GAME, true, 4, "a8", "e5", "e4", true},
        {CHESS_GAME, true, 4, "h8", "a1", "g1", false},
        {CHESS_GAME, true, 5, "a8", "e5", "e1 a5 e8 h5", false},
        {CHESS_GAME, true, 5, "a8", "e5", "d6 f4", true},
        {CHESS_GAME, true, 6, "a8", "e5", "d4 f4 d6 f6 c8 b1", false},
        {CHESS_GAME, true, 6, "a8", "e5", "e4 h4", true},
        // Chess, black: the same tests, taken from the white king.
        {CHESS_GAME, false, 3, "e5", "a8", "d5 c3", false},
        {CHESS_GAME, false, 3, "e5", "a8", "d4", true},
        {CHESS_GAME, false, 6, "e5", "a8", "b1 c8 d4", false},
        {CHESS_GAME, false, 6, "e5", "a8", "e4", true},
        // Makruk Seed (2), Noble (3), Horse (4), Boat (5), Shell (6).
        {MAKRUK_GAME, true, 2, "a8", "e5", "d4 b5 a6", false},
        {MAKRUK_GAME, true, 2, "a8", "e5", "e3", true},
        {MAKRUK_GAME, true, 3, "a8", "e5", "d4 b5 a6", false},
        {MAKRUK_GAME, true, 3, "a8", "e5", "e3 h2", true},
        {MAKRUK_GAME, true, 4, "a8", "e5", "c4 d3", false},
        {MAKRUK_GAME, true, 4, "a8", "e5", "e4", true},
        {MAKRUK_GAME, true, 4, "h8", "a1", "g1", false},
        {MAKRUK_GAME, true, 5, "a8", "e5", "e1 a5", false},
        {MAKRUK_GAME, true, 5, "a8", "e5", "d4", true},
        {MAKRUK_GAME, true, 6, "a8", "d4", "c3 e5 c5 e3 a2 a6 a1 a8", false},
        {MAKRUK_GAME, true, 6, "a8", "d4", "d3 b5 h3", true},
        {MAKRUK_GAME, false, 6, "e4", "a8", "d5 f5 a3 a7", false},
        {MAKRUK_GAME, false, 6, "e4", "a8", "e5 a6 a4", true},
    };
    for (const Case& c : cases) {
        std::string squares = c.squares;
        for (std::size_t at = 0; at < squares.size(); at += 3) {
            const std::string square = squares.substr(at, 2);
            SCOPED_TRACE(testing::Message() << c.game.name << (c.white ? " white " : " black ")
                                            << c.kind << " on " << square);
            fresh_program();
            Units units;
            add_kings(units, c.white_king, c.black_king);
            add_square(units, "a1");
            add_kind(units, c.white ? c.kind : 4);
            add_square(units, "h7");  // black's opening square
            add_kind(units, c.white ? 4 : c.kind);
            add_square(units, c.white ? square.c_str() : "h1");
            if (!c.white) {
                add_square(units, square.c_str());
            }
            headless::script_units(units);
            EXPECT_FALSE(run(c.game, " "));
            if (!c.white) {
                ASSERT_EQ(W2, code_of("h1"));
            }
            EXPECT_EQ((c.white ? W2 : B2) == code_of(square.c_str()), c.stands);
        }
    }
}

// In pairs 3 and 4 each piece keeps off every square given out before it: the
// white piece off W1..W(n-1) and B1..Bn (Bn still black's opening square),
// the black one off B1..B(n-1) and W1..Wn. Every piece here is a knight
// (Horse), whose own test refuses none of these squares, so a refusal can
// come only from the occupancy test.
TEST_F(ChessMakrukSetup, PiecesOfPairsThreeAndFourKeepOffEveryEarlierSquare) {
    constexpr int KNIGHT_KIND = 4;
    // Index: pair. White and black squares of pairs 2..4, black's opening squares.
    const char* const white[] = {"", "a1", "c4", "c6", "d5"};
    const char* const black[] = {"", "h8", "f5", "f3", "e4"};
    const char* const black_opening[] = {"", "", "b7", "g7", "b2"};
    for (const GameCase& game : GAMES) {
        for (const int pair : {3, 4}) {
            for (const bool white_tested : {true, false}) {
                std::vector<const char*> taken;
                for (int q = 1; q < pair; ++q) {
                    taken.push_back(white_tested ? white[q] : black[q]);
                }
                for (int q = 1; q <= pair; ++q) {
                    const char* other = white_tested ? black[q] : white[q];
                    taken.push_back(white_tested && q == pair ? black_opening[q] : other);
                }
                for (const char* square : taken) {
                    SCOPED_TRACE(testing::Message()
                                 << game.name << " pair " << pair
                                 << (white_tested ? " white on " : " black on ") << square);
                    fresh_program();
                    Units units;
                    add_kings(units, white[1], black[1]);
                    for (int q = 2; q <= pair; ++q) {
                        add_square(units, "h1");  // white's opening square
                        add_kind(units, KNIGHT_KIND);
                        add_square(units, black_opening[q]);
                        add_kind(units, KNIGHT_KIND);
                        if (q == pair && white_tested) {
                            add_square(units, square);
                        }
                        add_square(units, white[q]);
                        if (q == pair && !white_tested) {
                            add_square(units, square);
                        }
                        add_square(units, black[q]);
                    }
                    headless::script_units(units);
                    EXPECT_FALSE(run(game, std::string(pair - 1, ' ')));
                    const Int w = pair == 3 ? W3 : W4;
                    const Int b = pair == 3 ? B3 : B4;
                    EXPECT_EQ(w, code_of(white[pair]));
                    EXPECT_EQ(b, code_of(black[pair]));
                    EXPECT_EQ(headless::random_draws(), static_cast<long>(units.size()));
                }
            }
        }
    }
}

TEST_F(ChessMakrukSetup, NotationCoversOnlyThePairsOfTheCurrentSetup) {
    headless::set_random_state(5825792);
    EXPECT_TRUE(run(CHESS_GAME, "   \x1b"));
    EXPECT_EQ(FW4, 5);
    headless::set_random_state(5825792);
    EXPECT_TRUE(run(MAKRUK_GAME, "\rab\x1b"));
    EXPECT_EQ(headless::clipboard(), "8/8/8/8/8/L7/8/1l6");
}

// At the attempt limit a candidate that its tests still refuse is not
// placed; one they accept stands as before.
TEST_F(ChessMakrukSetup, AttemptLimitLeavesARefusedPieceOff) {
    enum class Limit { kings, white };
    struct Case {
        const char* name;
        Limit limit;
        const char* last_white;  // white's candidate in the pass that passes the limit
        const char* black;       // black's one pass after the limit
        bool white_placed, black_placed;
        const char* chess;
        const char* makruk;
    };
    const Case cases[] = {
        {"kings refused", Limit::kings, nullptr, nullptr, true, false, "8/8/8/8/8/8/8/4K3",
         "8/8/8/8/8/8/8/4L3"},
        {"both refused", Limit::white, "e2", "e1", false, false, "4k3/8/8/8/8/8/8/4K3",
         "4l3/8/8/8/8/8/8/4L3"},
        {"white refused", Limit::white, "e2", "d4", false, true, "4k3/8/8/8/3n4/8/8/4K3",
         "4l3/8/8/8/3h4/8/8/4L3"},
        {"both stand", Limit::white, "a2", "d4", true, true, "4k3/8/8/8/3n4/8/R7/4K3",
         "4l3/8/8/8/3h4/8/B7/4L3"},
    };
    for (const GameCase& game : GAMES) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << game.name << ": " << c.name);
            fresh_program();
            Units units;
            std::string keys = "\rab\x1b";
            long draws = 0;
            if (c.limit == Limit::kings) {
                add_square(units, "e1");
                add_square(units, "e8");
                for (int pass = 0; pass < 8001; ++pass) {
                    add_square(units, "e1");
                    add_square(units, "e2");
                }
                draws = 4 + 4 * 8001;
            } else {
                add_kings(units, "e1", "e8");
                add_square(units, "a1");
                add_kind(units, 5);  // rook, Boat: refused on file e
                add_square(units, "h7");
                add_kind(units, 4);
                for (int pass = 0; pass < 8000; ++pass) {
                    add_square(units, "e2");
                }
                add_square(units, c.last_white);
                add_square(units, c.black);
                keys = " " + keys;
                draws = 8 + 6 + 2 * 8002;
            }
            headless::script_units(units);
            EXPECT_TRUE(run(game, keys));
            EXPECT_EQ(headless::random_draws(), draws);
            const std::string notation = game.builder == CHESS ? c.chess : c.makruk;
            EXPECT_EQ(headless::clipboard(), notation);

            const int pair = c.limit == Limit::kings ? 1 : 2;
            Int* const white[] = {pair == 1 ? &W1 : &W2, pair == 1 ? &FW1 : &FW2,
                                  pair == 1 ? &FW1X : &FW2X, pair == 1 ? &FW1Y : &FW2Y};
            Int* const black[] = {pair == 1 ? &B1 : &B2, pair == 1 ? &FB1 : &FB2,
                                  pair == 1 ? &FB1X : &FB2X, pair == 1 ? &FB1Y : &FB2Y};
            for (Int* v : white) {
                EXPECT_EQ(*v != 0, c.white_placed);
            }
            for (Int* v : black) {
                EXPECT_EQ(*v != 0, c.black_placed);
            }
            EXPECT_EQ(DC1 != 0 && DC2 != 0 && DC3 != 0, c.white_placed);
            EXPECT_EQ(DC4 != 0 && DC5 != 0 && DC6 != 0, c.black_placed);

            // The panel: an unplaced side's cells are as blank as DICES leaves them.
            const std::string white_cells = column_cells(20);
            const std::string black_cells = column_cells(580);
            DICES();
            EXPECT_EQ(white_cells == column_cells(20), !c.white_placed);
            EXPECT_EQ(black_cells == column_cells(580), !c.black_placed);

            // The board: figures stand on the placed pieces' squares only.
            EXPECT_EQ(drawn_squares(game), placed_squares());
        }
    }
}

}  // namespace
