// Panel glyphs LETTER0..LETTER9 and LETTERA..LETTERJ: the large
// characters of the dice panel's file and rank cells, in the 33x33 box X+4..X+36,
// Y+4..Y+36 of a cell, drawn in CK. One table per glyph, one row per drawing
// call, in drawing order. Strokes are five pixels thick; a rounded corner is
// a diagonal point outside and a three-pixel fillet (a line and a point) inside.
#include <cstddef>

#include "figures/figures.h"
#include "figures/shape.h"
#include "main/shared.h"

namespace {

using figures::BF;
using figures::calls;
using figures::inside;
using figures::L;
using figures::P;
using figures::Prim;
using figures::step;

// clang-format off
constexpr Prim LETTER1_SHAPE[] = {
    BF(4, 36, 36, 32),                   // base bar
    BF(18, 31, 22, 4),                   // stem
    L(17, 4, 4, 17, step(0, 1, 1, 0, 4)),  // flag, four lines
};
constexpr Prim LETTER2_SHAPE[] = {
    BF(4, 4, 36, 8),                     // top bar
    BF(4, 18, 36, 22),                   // middle bar
    BF(4, 36, 36, 32),                   // bottom bar
    BF(32, 9, 36, 17),                   // upper right stroke
    BF(4, 23, 8, 31),                    // lower left stroke
};
constexpr Prim LETTER3_SHAPE[] = {
    BF(4, 4, 34, 8),                     // top bar
    BF(4, 36, 34, 32),                   // bottom bar
    BF(36, 23, 32, 34),                  // lower right stroke
    BF(32, 6, 36, 17),                   // upper right stroke
    BF(18, 18, 34, 22),                  // middle bar
    L(30, 17, 31, 17),                   // waist fillets
    L(30, 23, 31, 23),
    L(30, 9, 31, 9),                     // corner fillets
    L(30, 31, 31, 31),
    P(31, 10),
    P(31, 30),
    P(31, 16),                           // waist fillets
    P(31, 24),
    P(35, 18),                           // waist, outer side
    P(35, 22),
    P(35, 5),                            // outer corners
    P(35, 35),
};
constexpr Prim LETTER4_SHAPE[] = {
    BF(4, 4, 8, 17),                     // left stroke, rows 4-17 only
    BF(32, 4, 36, 36),                   // right stroke, full height
    BF(4, 18, 34, 22),                   // middle bar
};
constexpr Prim LETTER5_SHAPE[] = {
    BF(4, 4, 36, 8),                     // top bar
    BF(4, 18, 36, 22),                   // middle bar
    BF(4, 36, 36, 32),                   // bottom bar
    BF(4, 9, 8, 17),                     // upper left stroke
    BF(32, 23, 36, 31),                  // lower right stroke
};
constexpr Prim LETTER6_SHAPE[] = {
    BF(4, 4, 36, 8),                     // top bar
    BF(4, 18, 36, 22),                   // middle bar
    BF(4, 36, 36, 32),                   // bottom bar
    BF(4, 9, 8, 31),                     // left stroke
    BF(32, 23, 36, 31),                  // lower right stroke
};
constexpr Prim LETTER7_SHAPE[] = {
    BF(4, 4, 36, 8),                     // top bar
    L(8, 36, 35, 9, step(-1, 0, -1, 0, 4)),  // diagonal stroke, four lines
};
constexpr Prim LETTER8_SHAPE[] = {
    BF(8, 23, 4, 34),                    // lower left stroke
    BF(4, 6, 8, 17),                     // upper left stroke
    BF(6, 4, 34, 8),                     // top bar
    BF(6, 36, 34, 32),                   // bottom bar
    BF(36, 23, 32, 34),                  // lower right stroke
    BF(32, 6, 36, 17),                   // upper right stroke
    BF(6, 18, 34, 22),                   // middle bar
    L(30, 17, 31, 17),                   // waist fillets
    L(30, 23, 31, 23),
    L(10, 17, 9, 17),
    L(10, 23, 9, 23),
    L(9, 31, 10, 31),                    // corner fillets
    L(30, 31, 31, 31),
    L(9, 9, 10, 9),
    L(30, 9, 31, 9),
    P(35, 5),                            // outer corners
    P(35, 35),
    P(5, 5),
    P(5, 35),
    P(9, 30),                            // corner fillets
    P(31, 30),
    P(9, 10),
    P(31, 10),
    P(5, 18),                            // waist, outer side
    P(5, 22),
    P(9, 16),                            // waist fillets
    P(9, 24),
    P(31, 16),
    P(31, 24),
    P(35, 18),                           // waist, outer side
    P(35, 22),
};
constexpr Prim LETTER9_SHAPE[] = {
    BF(4, 4, 36, 8),                     // top bar
    BF(4, 4, 8, 18),                     // upper left stroke
    BF(4, 18, 36, 22),                   // middle bar
    BF(4, 36, 36, 32),                   // bottom bar
    BF(32, 9, 36, 31),                   // right stroke
};
constexpr Prim LETTER0_SHAPE[] = {
    BF(6, 4, 34, 8),                     // top bar
    BF(6, 36, 34, 32),                   // bottom bar
    BF(4, 6, 8, 34),                     // left stroke
    BF(36, 6, 32, 34),                   // right stroke
    L(9, 9, 10, 9),                      // corner fillets
    L(30, 9, 31, 9),
    L(9, 31, 10, 31),
    L(30, 31, 31, 31),
    P(35, 5),                            // outer corners
    P(35, 35),
    P(5, 5),
    P(5, 35),
    P(9, 30),                            // corner fillets
    P(31, 30),
    P(9, 10),
    P(31, 10),
};
constexpr Prim LETTERA_SHAPE[] = {
    BF(4, 6, 8, 36),                     // left stroke
    BF(32, 6, 36, 36),                   // right stroke
    BF(4, 18, 34, 22),                   // middle bar
    BF(6, 4, 34, 8),                     // top bar
    L(30, 9, 31, 9),                     // corner fillets
    L(9, 9, 10, 9),
    P(9, 10),
    P(31, 10),
    P(5, 5),                             // outer corners
    P(35, 5),
};
constexpr Prim LETTERB_SHAPE[] = {
    BF(4, 9, 8, 31),                     // left stroke
    BF(4, 4, 34, 8),                     // top bar
    BF(4, 36, 34, 32),                   // bottom bar
    BF(36, 23, 32, 34),                  // lower right stroke
    BF(32, 6, 36, 17),                   // upper right stroke
    BF(9, 18, 34, 22),                   // middle bar
    L(30, 17, 31, 17),                   // waist fillets
    L(30, 23, 31, 23),
    L(30, 9, 31, 9),                     // corner fillets
    L(30, 31, 31, 31),
    P(31, 10),
    P(31, 30),
    P(31, 16),                           // waist fillets
    P(31, 24),
    P(35, 18),                           // waist, outer side
    P(35, 22),
    P(35, 5),                            // outer corners
    P(35, 35),
};
constexpr Prim LETTERC_SHAPE[] = {
    BF(6, 4, 36, 8),                     // top bar
    BF(6, 36, 36, 32),                   // bottom bar
    BF(4, 6, 8, 34),                     // left stroke
    L(9, 9, 10, 9),                      // corner fillets
    L(9, 31, 10, 31),
    P(9, 10),
    P(9, 30),
    P(5, 5),                             // outer corners
    P(5, 35),
};
constexpr Prim LETTERD_SHAPE[] = {
    BF(4, 4, 34, 8),                     // top bar
    BF(4, 36, 34, 32),                   // bottom bar
    BF(4, 4, 8, 36),                     // left stroke
    BF(32, 6, 36, 34),                   // right stroke
    L(30, 9, 31, 9),                     // corner fillets
    L(30, 31, 31, 31),
    P(31, 10),
    P(31, 30),
    P(35, 5),                            // outer corners
    P(35, 35),
};
constexpr Prim LETTERE_SHAPE[] = {
    BF(4, 4, 36, 8),                     // top bar
    BF(4, 18, 22, 22),                   // middle bar, columns 4-22
    BF(4, 36, 36, 32),                   // bottom bar
    BF(4, 4, 8, 36),                     // left stroke
};
constexpr Prim LETTERF_SHAPE[] = {
    BF(4, 4, 36, 8),                     // top bar
    BF(4, 18, 22, 22),                   // middle bar, columns 4-22
    BF(4, 4, 8, 36),                     // left stroke
};
constexpr Prim LETTERG_SHAPE[] = {
    BF(4, 4, 36, 8),                     // top bar
    BF(20, 18, 36, 22),                  // middle bar, columns 20-36
    BF(4, 36, 36, 32),                   // bottom bar
    BF(4, 9, 8, 31),                     // left stroke
    BF(32, 23, 36, 31),                  // right stroke, rows 23-31
};
constexpr Prim LETTERH_SHAPE[] = {
    BF(4, 4, 8, 36),                     // left stroke
    BF(32, 4, 36, 36),                   // right stroke
    BF(4, 18, 34, 22),                   // middle bar
};
// The top bar is six rows thick (3-8), one more than every other bar.
constexpr Prim LETTERI_SHAPE[] = {
    BF(8, 36, 32, 32),                   // bottom bar
    BF(18, 31, 22, 9),                   // stem
    BF(8, 8, 32, 3),                     // top bar, rows 3-8
};
constexpr Prim LETTERJ_SHAPE[] = {
    BF(6, 36, 34, 32),                   // bottom bar
    BF(32, 4, 36, 34),                   // right stroke, rows 4-34
    BF(4, 18, 8, 34),                    // left stroke, rows 18-34
    L(9, 31, 10, 31),                    // corner fillets
    L(30, 31, 31, 31),
    P(9, 30),
    P(31, 30),
    P(5, 35),                            // outer corners
    P(35, 35),
};
// clang-format on

// Each glyph's number of drawing calls, and its box.
static_assert(calls(LETTER1_SHAPE) == 6 && inside(LETTER1_SHAPE, 4, 36));
static_assert(calls(LETTER2_SHAPE) == 5 && inside(LETTER2_SHAPE, 4, 36));
static_assert(calls(LETTER3_SHAPE) == 17 && inside(LETTER3_SHAPE, 4, 36));
static_assert(calls(LETTER4_SHAPE) == 3 && inside(LETTER4_SHAPE, 4, 36));
static_assert(calls(LETTER5_SHAPE) == 5 && inside(LETTER5_SHAPE, 4, 36));
static_assert(calls(LETTER6_SHAPE) == 5 && inside(LETTER6_SHAPE, 4, 36));
static_assert(calls(LETTER7_SHAPE) == 5 && inside(LETTER7_SHAPE, 4, 36));
static_assert(calls(LETTER8_SHAPE) == 31 && inside(LETTER8_SHAPE, 4, 36));
static_assert(calls(LETTER9_SHAPE) == 5 && inside(LETTER9_SHAPE, 4, 36));
static_assert(calls(LETTER0_SHAPE) == 16 && inside(LETTER0_SHAPE, 4, 36));
static_assert(calls(LETTERA_SHAPE) == 10 && inside(LETTERA_SHAPE, 4, 36));
static_assert(calls(LETTERB_SHAPE) == 18 && inside(LETTERB_SHAPE, 4, 36));
static_assert(calls(LETTERC_SHAPE) == 9 && inside(LETTERC_SHAPE, 4, 36));
static_assert(calls(LETTERD_SHAPE) == 10 && inside(LETTERD_SHAPE, 4, 36));
static_assert(calls(LETTERE_SHAPE) == 4 && inside(LETTERE_SHAPE, 4, 36));
static_assert(calls(LETTERF_SHAPE) == 3 && inside(LETTERF_SHAPE, 4, 36));
static_assert(calls(LETTERG_SHAPE) == 5 && inside(LETTERG_SHAPE, 4, 36));
static_assert(calls(LETTERH_SHAPE) == 3 && inside(LETTERH_SHAPE, 4, 36));
// LETTERI's top bar reaches row 3; it still stays clear of the cell's outline.
static_assert(calls(LETTERI_SHAPE) == 3 && inside(LETTERI_SHAPE, 3, 36));
static_assert(calls(LETTERJ_SHAPE) == 9 && inside(LETTERJ_SHAPE, 4, 36));

template <std::size_t N>
void draw_panel_glyph(const Prim (&shape)[N]) {
    figures::draw_shape(shape, shared::X, shared::Y, shared::CK);
}

}  // namespace

void LETTER1() { draw_panel_glyph(LETTER1_SHAPE); }
void LETTER2() { draw_panel_glyph(LETTER2_SHAPE); }
void LETTER3() { draw_panel_glyph(LETTER3_SHAPE); }
void LETTER4() { draw_panel_glyph(LETTER4_SHAPE); }
void LETTER5() { draw_panel_glyph(LETTER5_SHAPE); }
void LETTER6() { draw_panel_glyph(LETTER6_SHAPE); }
void LETTER7() { draw_panel_glyph(LETTER7_SHAPE); }
void LETTER8() { draw_panel_glyph(LETTER8_SHAPE); }
void LETTER9() { draw_panel_glyph(LETTER9_SHAPE); }
void LETTER0() { draw_panel_glyph(LETTER0_SHAPE); }
void LETTERA() { draw_panel_glyph(LETTERA_SHAPE); }
void LETTERB() { draw_panel_glyph(LETTERB_SHAPE); }
void LETTERC() { draw_panel_glyph(LETTERC_SHAPE); }
void LETTERD() { draw_panel_glyph(LETTERD_SHAPE); }
void LETTERE() { draw_panel_glyph(LETTERE_SHAPE); }
void LETTERF() { draw_panel_glyph(LETTERF_SHAPE); }
void LETTERG() { draw_panel_glyph(LETTERG_SHAPE); }
void LETTERH() { draw_panel_glyph(LETTERH_SHAPE); }
void LETTERI() { draw_panel_glyph(LETTERI_SHAPE); }
void LETTERJ() { draw_panel_glyph(LETTERJ_SHAPE); }
