/*
 * Helpers for headless game tests. fresh_program resets the headless screen and the shared state,
 * and run_builder draws a board and panel dice, scripts the keys and runs a builder until it
 * returns or its keys run out. record and set_record map a pair and a side to the shared kind,
 * file and rank variables. unit turns a wanted die value into a generator state.
 * expected_game_picture and expected_setup_picture redraw a screen using only the drawing
 * procedures, and first_difference compares that picture with the real one.
 */
#include "tests/support.h"

#include <algorithm>
#include <tuple>

#include "figures/figures.h"
#include "main/main_program.h"
#include "main/shared.h"
#include "screen/headless.h"
#include "screen/screen.h"

namespace testing_support {

// The headless screen is reset before the shared state; colours, board tables and the screen
// follow.
void fresh_program() {
    headless::reset();
    shared::reset_all();
    set_colours();
    fill_board_tables();
    open_screen();
}

void paint_screen(int colour) { fill_box(0, 0, 639, 479, colour); }

// The box is inclusive on both corners; any pixel whose colour is not the background is collected
// as (x, y).
std::set<std::pair<int, int>> changed_pixels(int background, int x0, int y0, int x1, int y1) {
    std::set<std::pair<int, int>> out;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            if (headless::pixel(x, y) != background) {
                out.emplace(x, y);
            }
        }
    }
    return out;
}

namespace {

// The pair record of one piece: kind, file and rank.
struct Record {
    shared::Int &kind, &file, &rank;
};
// The pair runs from 1 to 4; white reads row 0 and black reads row 1, and the result refers to the
// shared variables themselves.
Record record(int pair, bool white) {
    using namespace shared;
    const Record records[2][4] = {
        {{FW1, FW1X, FW1Y}, {FW2, FW2X, FW2Y}, {FW3, FW3X, FW3Y}, {FW4, FW4X, FW4Y}},
        {{FB1, FB1X, FB1Y}, {FB2, FB2X, FB2Y}, {FB3, FB3X, FB3Y}, {FB4, FB4X, FB4Y}}};
    return records[white ? 0 : 1][pair - 1];
}

}  // namespace

// The result is true when the builder returns on its own, and false when the scripted keys run out
// and the headless layer throws script_ended.
bool run_builder(void (*board)(), void (*builder)(), std::string_view keys) {
    board();
    DICES();
    headless::script_keys(keys);
    try {
        builder();
        return true;
    } catch (const headless::script_ended&) {
        return false;
    }
}

void set_record(int pair, bool white, int kind, int file, int rank) {
    const Record r = record(pair, white);
    r.kind = static_cast<shared::Int>(kind);
    r.file = static_cast<shared::Int>(file);
    r.rank = static_cast<shared::Int>(rank);
}

int file_of(std::string_view square) { return square[0] - 'a' + 1; }

int rank_of(std::string_view square) { return std::stoi(std::string(square.substr(1))); }

// Read as a fraction of 2^24, the state lies in the middle of band v - first of the faces equal
// bands. For example, unit(1, 2, 1) is 4194304, a quarter, and unit(2, 2, 1) is 12582912, three
// quarters.
std::uint32_t unit(int v, int faces, int first) {
    return static_cast<std::uint32_t>((((v - first) << 24) + (1 << 23)) / faces);
}

// Each of the 80 characters stands for one 8 by 16 text cell of the 1-based row. A cell gets '#'
// as soon as one of its pixels has the colour.
std::string lit_columns(int colour, int row) {
    std::string out;
    for (int column = 1; column <= 80; ++column) {
        const int x = 8 * (column - 1);
        const int y = 16 * (row - 1);
        out += count_colour(colour, x, y, x + 7, y + 15) > 0 ? '#' : '.';
    }
    return out;
}

// first is 1-based, and the span should end within column 80.
std::string lit_span(int first, int length) {
    std::string out(80, '.');
    out.replace(first - 1, length, std::string(length, '#'));
    return out;
}

int count_colour(int colour, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            n += headless::pixel(x, y) == colour ? 1 : 0;
        }
    }
    return n;
}

}  // namespace testing_support

namespace testing_support {

// White's column is drawn at x 20 in colour 15 and black's at x 580 in colour 0. Cells run down at
// y 60 to 380, a null cell draws nothing, and the board figures are painted last so they lie over
// the board.
std::string expected_game_picture(Proc board, const PanelColumn& white, const PanelColumn& black,
                                  const std::vector<BoardFigure>& figures) {
    clear_screen();
    board();
    DICES();
    for (const auto& [x, column, colour] :
         {std::tuple{20, &white, 15}, std::tuple{580, &black, 0}}) {
        const std::pair<int, Proc> cells[] = {{60, column->kind_face},   {120, column->file_face},
                                              {180, column->rank_face},  {260, column->figure},
                                              {320, column->file_glyph}, {380, column->rank_glyph}};
        for (const auto& [y, picture] : cells) {
            if (picture != nullptr) {
                shared::X = static_cast<shared::Int>(x);
                shared::Y = static_cast<shared::Int>(y);
                shared::CF = static_cast<shared::Int>(colour);
                picture();
            }
        }
    }
    for (const BoardFigure& figure : figures) {
        shared::X = static_cast<shared::Int>(figure.x);
        shared::Y = static_cast<shared::Int>(figure.y);
        shared::CF = static_cast<shared::Int>(figure.colour);
        figure.figure();
    }
    return headless::rows(0, 0, 640, 480);
}

// Every pair from 1 to pairs puts both its pieces on the board, but the panel shows only the last
// pair. Kinds, files and ranks are 1-based indexes into the tables.
std::string expected_setup_picture(Proc board, const DiceTables& tables, int pairs) {
    const auto column = [&](const Record& r) {
        return PanelColumn{tables.faces[r.kind - 1],   tables.faces[r.file - 1],
                           tables.faces[r.rank - 1],   tables.figures[r.kind - 1],
                           tables.letters[r.file - 1], tables.digits[r.rank - 1]};
    };
    std::vector<BoardFigure> figures;
    for (int pair = 1; pair <= pairs; ++pair) {
        for (const bool white : {true, false}) {
            const Record r = record(pair, white);
            const auto [x, y] = tables.origin(r.file, r.rank);
            figures.push_back({x, y, tables.figures[r.kind - 1], white ? 15 : 0});
        }
    }
    return expected_game_picture(board, column(record(pairs, true)), column(record(pairs, false)),
                                 figures);
}

std::string first_difference(const std::string& got, const std::string& want) {
    constexpr std::size_t LINE = 641;  // 640 pixels and '\n'
    // Each row takes 641 characters, so index i is pixel (i % 641, i / 641). An empty result means
    // the pictures match.
    for (std::size_t i = 0; i < std::min(got.size(), want.size()); ++i) {
        if (got[i] != want[i]) {
            return "first difference at (" + std::to_string(i % LINE) + ", " +
                   std::to_string(i / LINE) + "): " + got[i] + " instead of " + want[i];
        }
    }
    return got.size() == want.size() ? "" : "pictures of different sizes";
}

}  // namespace testing_support
