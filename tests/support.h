// Helpers shared by the headless tests.
#pragma once

#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testing_support {

// Process start in a test: runtime reset, shared state zero, then the colour
// step and the board tables of start-up, and an open 640x480 screen of colour 0.
void fresh_program();

// Fills the whole screen with one colour, so a drawing's pixels stand out.
void paint_screen(int colour);

// Pixels of the rectangle x0..x1, y0..y1 (inclusive) that differ from `background`.
std::set<std::pair<int, int>> changed_pixels(int background, int x0 = 0, int y0 = 0, int x1 = 639,
                                             int y1 = 479);

// Count of pixels of colour `colour` in x0..x1, y0..y1 (inclusive).
int count_colour(int colour, int x0, int y0, int x1, int y1);

// Runs a position builder on its board and an empty dice panel with the keys;
// true when it returned, false when the key script ran out first.
bool run_builder(void (*board)(), void (*builder)(), std::string_view keys);

// Writes one piece into the pair record of `pair` (1..4): kind, file, rank.
void set_record(int pair, bool white, int kind, int file, int rank);

// File and rank of a square by its name, counted from 1: "e1" is 5 and 1,
// "d10" 4 and 10.
int file_of(std::string_view square);
int rank_of(std::string_view square);

// The generator state whose unit value makes a die of `faces` faces from
// `first` show v (the middle of v's share of the states).
std::uint32_t unit(int v, int faces, int first);

// The 80 text columns of a row: '#' where the cell holds a pixel of `colour`,
// '.' elsewhere; and the same for `length` lit columns from `first`.
std::string lit_columns(int colour, int row = 2);
std::string lit_span(int first, int length);

}  // namespace testing_support

// What a game screen must show, built from the drawing procedures alone, so a
// test can check a panel painter without trusting its tables.
namespace testing_support {

using Proc = void (*)();

// One side's column of the dice panel, top to bottom: kind, file and rank die
// faces, the figure, the file letter and the rank digit; nullptr for a cell
// left blank.
struct PanelColumn {
    Proc kind_face, file_face, rank_face, figure, file_glyph, rank_glyph;
};

// A figure on the board: its square's top-left grid corner, picture and colour.
struct BoardFigure {
    int x, y;
    Proc figure;
    int colour;
};

// The whole picture of a game screen after a builder ran on `board` and an
// empty panel: the board, the empty panel, every panel cell drawn alone (the
// white figure in colour 15, the black one in 0), then the board figures in
// order. Draws on the screen, so call it after reading the picture under test.
std::string expected_game_picture(Proc board, const PanelColumn& white, const PanelColumn& black,
                                  const std::vector<BoardFigure>& figures);

// What a game's dice select, as a test writes it down for itself: value v
// draws faces[v - 1] (kind, file and rank dice), figures[v - 1] (kind),
// letters[v - 1] (file) and digits[v - 1] (rank); `origin` gives the top-left
// grid corner of the square of (file, rank).
struct DiceTables {
    std::span<const Proc> faces, figures, letters, digits;
    std::pair<int, int> (*origin)(int file, int rank);
};

// The picture of a game screen once `pairs` pairs stand as the pair records
// say: the panel shows the last of them, the board every piece placed (white
// in colour 15, black in 0). Draws on the screen, like expected_game_picture.
std::string expected_setup_picture(Proc board, const DiceTables& tables, int pairs);

// "" when the two pictures (640x480, as headless::rows gives them) agree, else
// where they first differ.
std::string first_difference(const std::string& got, const std::string& want);

}  // namespace testing_support
