// The framed cell that die faces, figures and panel glyphs are shown on, and
// the empty dice panel: twelve such cells at fixed places, a column at each
// screen edge (white piece left, black piece right).
#include "figures/figures.h"
#include "figures/shape.h"
#include "main/shared.h"
#include "screen/screen.h"

using namespace shared;

namespace {

using figures::B;
using figures::BF;
using figures::Prim;
using figures::step;

// Cell tops in each column: the three dice at y 60, 120, 180, then the figure
// and the two glyphs at y 260, 320, 380; every cell is 41x41 (x..x+40).
constexpr Prim PANEL_FILLS[] = {
    BF(20, 60, 60, 100, step(0, 60, 0, 60, 3)),     // white: kind, file, rank dice
    BF(20, 260, 60, 300, step(0, 60, 0, 60, 3)),    // white: figure, file, rank glyphs
    BF(580, 60, 620, 100, step(0, 60, 0, 60, 3)),   // black: kind, file, rank dice
    BF(580, 260, 620, 300, step(0, 60, 0, 60, 3)),  // black: figure, file, rank glyphs
};

// The outlines of the same cells in the same order, one pixel outside the fill:
// (19,59)-(61,101) first, (579,379)-(621,421) last.
constexpr Prim PANEL_OUTLINES[] = {
    B(19, 59, 61, 101, step(0, 60, 0, 60, 3)),
    B(19, 259, 61, 301, step(0, 60, 0, 60, 3)),
    B(579, 59, 621, 101, step(0, 60, 0, 60, 3)),
    B(579, 259, 621, 301, step(0, 60, 0, 60, 3)),
};

static_assert(figures::calls(PANEL_FILLS) == 12 && figures::calls(PANEL_OUTLINES) == 12);

}  // namespace

void CELLS() {
    fill_box(X, Y, X + 40, Y + 40, CD1);
    draw_box(X - 1, Y - 1, X + 41, Y + 41, CB1);
}

// The twelve fills, then the twelve outlines. Reads no X, Y.
void DICES() {
    figures::draw_shape(PANEL_FILLS, 0, 0, CD1);
    figures::draw_shape(PANEL_OUTLINES, 0, 0, CB1);
}
