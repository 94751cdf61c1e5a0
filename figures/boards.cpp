// The five boards: background, grid, the extras of Chess, Draughts and Xiangqi,
// then the coordinate labels. The shared X and Y are the loop counters of the
// grid and square loops and then the label origins, and stay changed afterwards.
#include "figures/figures.h"
#include "figures/shape.h"
#include "main/shared.h"
#include "screen/screen.h"

using namespace shared;

namespace {

using figures::BF;
using figures::Prim;

// Outer grid lines in pixels; squares are 40 pixels.
struct Board {
    int left, top, right, bottom;
    int files, ranks;
};

constexpr Board CHESS_BOARD{160, 80, 480, 400, 8, 8};  // Makruk too
constexpr Board XIANGQI_BOARD{140, 40, 500, 440, 9, 10};
constexpr Board SHOGI_BOARD{140, 60, 500, 420, 9, 9};
constexpr Board DRAUGHTS_BOARD{120, 40, 520, 440, 10, 10};

constexpr bool well_formed(const Board& b) {
    return b.right - b.left == 40 * b.files && b.bottom - b.top == 40 * b.ranks &&
           b.left + b.right == 640 && b.top + b.bottom == 480;  // centred on (320, 240)
}
static_assert(well_formed(CHESS_BOARD) && well_formed(XIANGQI_BOARD) && well_formed(SHOGI_BOARD) &&
              well_formed(DRAUGHTS_BOARD));

using Glyph = void (*)();
// File f (from 1) is labelled FILE_GLYPHS[f - 1], rank r DIGIT_GLYPHS[r % 10]:
// rank 10 shows the digit 0.
constexpr Glyph FILE_GLYPHS[] = {NUMBERA, NUMBERB, NUMBERC, NUMBERD, NUMBERE,
                                 NUMBERF, NUMBERG, NUMBERH, NUMBERI, NUMBERJ};
constexpr Glyph DIGIT_GLYPHS[] = {NUMBER0, NUMBER1, NUMBER2, NUMBER3, NUMBER4,
                                  NUMBER5, NUMBER6, NUMBER7, NUMBER8, NUMBER9};

// The Xiangqi palaces, files 4..6 (x 260..380) of ranks 8..10 (y 40..160) and
// of ranks 1..3 (y 320..440): bars three pixels thick over the grid lines of
// the two sides and of the side towards the river; the side bars stop one pixel
// short of the board's edge line, which stays a one-pixel grid line. Corners
// are in the order they are passed.
constexpr Prim XIANGQI_PALACES[] = {
    BF(259, 161, 381, 159),  // top palace, side towards the river
    BF(259, 41, 261, 159),   // top palace, left side
    BF(379, 41, 381, 159),   // top palace, right side
    BF(259, 321, 381, 319),  // bottom palace, side towards the river
    BF(259, 439, 261, 319),  // bottom palace, left side
    BF(379, 439, 381, 319),  // bottom palace, right side
};
// Five rows over the grid line y 240 between ranks 5 and 6; the outer left and
// right lines (x 140, 500) stay unbroken.
constexpr Prim XIANGQI_RIVER[] = {
    BF(141, 238, 499, 242),
};

// Background, vertical grid lines, then horizontal grid lines.
void draw_grid(const Board& b) {
    fill_box(b.left, b.top, b.right, b.bottom, CB2);
    for (X = b.left; X <= b.right; X += 40) {
        draw_line(X, b.top, X, b.bottom, CB1);
    }
    for (Y = b.top; Y <= b.bottom; Y += 40) {
        draw_line(b.left, Y, b.right, Y, CB1);
    }
}

// Chess and Draughts: the squares whose file + rank is odd, two
// diagonal neighbours per pass, from the bottom-right pair of the second
// square row up (Chess: Y 320..80, X 400..160; Draughts: Y 360..40,
// X 440..120; both in steps of -80). The fills stay one pixel inside the grid
// lines, so the lines keep their colour.
void fill_odd_squares(const Board& b) {
    for (Y = b.bottom - 80; Y >= b.top; Y -= 80) {
        for (X = b.right - 80; X >= b.left; X -= 80) {
            fill_box(X + 1, Y + 1, X + 39, Y + 39, CB3);
            fill_box(X + 41, Y + 41, X + 79, Y + 79, CB3);
        }
    }
}

// File labels under the board from file 1, then rank labels left
// of it from the top rank down; each glyph box lies at offsets 16..25 of its
// file or rank, off the board. Leaves X, Y at the last rank label's origin.
void draw_labels(const Board& b) {
    Y = static_cast<Int>(b.bottom + 5);
    for (int f = 1; f <= b.files; ++f) {
        X = static_cast<Int>(b.left + 40 * (f - 1) + 15);
        FILE_GLYPHS[f - 1]();
    }
    X = static_cast<Int>(b.left - 15);
    for (int r = b.ranks; r >= 1; --r) {
        Y = static_cast<Int>(b.bottom - 40 * r + 15);
        DIGIT_GLYPHS[r % 10]();
    }
}

}  // namespace

void CHESSBOARD() {
    draw_grid(CHESS_BOARD);
    fill_odd_squares(CHESS_BOARD);  // a1 keeps CB2, h1 is CB3
    draw_labels(CHESS_BOARD);
}

void MAKRUKBOARD() {
    draw_grid(CHESS_BOARD);
    draw_labels(CHESS_BOARD);
}

void XIANGQIBOARD() {
    draw_grid(XIANGQI_BOARD);
    figures::draw_shape(XIANGQI_PALACES, 0, 0, CB4);
    figures::draw_shape(XIANGQI_RIVER, 0, 0, CB5);
    draw_labels(XIANGQI_BOARD);
}

void SHOGIBOARD() {
    draw_grid(SHOGI_BOARD);
    draw_labels(SHOGI_BOARD);
}

void DRAUGHTSBOARD() {
    draw_grid(DRAUGHTS_BOARD);
    fill_odd_squares(DRAUGHTS_BOARD);  // a1 and j10 keep CB2, j1 is CB3
    draw_labels(DRAUGHTS_BOARD);
}
