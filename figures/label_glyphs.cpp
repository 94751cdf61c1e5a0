// Board label glyphs NUMBER0..NUMBER9 and NUMBERA..NUMBERJ: the
// small block characters beside the boards, in the 10x10 box X+1..X+10,
// Y+1..Y+10, drawn in CN. One table per glyph, one row per drawing call, in
// drawing order; strokes two pixels thick, rounded corners left unset.
#include <cstddef>

#include "figures/figures.h"
#include "figures/shape.h"
#include "main/shared.h"

namespace {

using figures::BF;
using figures::calls;
using figures::inside;
using figures::L;
using figures::Prim;
using figures::step;

// clang-format off
constexpr Prim NUMBER1_SHAPE[] = {
    BF(1, 10, 10, 9),                    // base bar
    BF(5, 8, 6, 1),                      // stem
    L(4, 2, 1, 5),                       // flag, upper line
    L(4, 3, 1, 6),                       // flag, lower line
};
constexpr Prim NUMBER2_SHAPE[] = {
    BF(1, 10, 10, 9, step(0, -4, 0, -4, 3)),  // bottom, middle, top bar
    BF(1, 8, 2, 7),                      // lower left stroke
    BF(10, 4, 9, 3),                     // upper right stroke
};
constexpr Prim NUMBER3_SHAPE[] = {
    BF(2, 2, 9, 1),                      // top bar
    BF(2, 10, 9, 9),                     // bottom bar
    BF(5, 5, 9, 6),                      // middle bar, ends at column 9
    BF(9, 2, 10, 4),                     // upper right stroke
    BF(9, 7, 10, 9),                     // lower right stroke
};
constexpr Prim NUMBER4_SHAPE[] = {
    BF(1, 6, 10, 5),                     // middle bar
    BF(1, 1, 2, 4),                      // left stroke, rows 1-4 only
    BF(9, 1, 10, 10),                    // right stroke, full height
};
constexpr Prim NUMBER5_SHAPE[] = {
    BF(1, 10, 10, 9, step(0, -4, 0, -4, 3)),  // bottom, middle, top bar
    BF(10, 8, 9, 7),                     // lower right stroke
    BF(2, 4, 1, 3),                      // upper left stroke
};
constexpr Prim NUMBER6_SHAPE[] = {
    BF(1, 10, 10, 9, step(0, -4, 0, -4, 3)),  // bottom, middle, top bar
    BF(10, 8, 9, 7),                     // lower right stroke
    BF(1, 8, 2, 3),                      // left stroke
};
constexpr Prim NUMBER7_SHAPE[] = {
    BF(1, 2, 10, 1),                     // top bar
    L(10, 3, 3, 10, step(-1, 0, -1, 0, 3)),   // diagonal stroke, three lines
};
constexpr Prim NUMBER8_SHAPE[] = {
    BF(2, 2, 9, 1),                      // top bar
    BF(2, 10, 9, 9),                     // bottom bar
    BF(2, 6, 9, 5),                      // middle bar, columns 2-9
    BF(1, 2, 2, 4),                      // upper left stroke
    BF(1, 7, 2, 9),                      // lower left stroke
    BF(9, 2, 10, 4),                     // upper right stroke
    BF(9, 7, 10, 9),                     // lower right stroke
};
constexpr Prim NUMBER9_SHAPE[] = {
    BF(1, 10, 10, 9, step(0, -4, 0, -4, 3)),  // bottom, middle, top bar
    BF(10, 8, 9, 3),                     // right stroke
    BF(2, 4, 1, 3),                      // upper left stroke
};
constexpr Prim NUMBER0_SHAPE[] = {
    BF(2, 2, 9, 1),                      // top bar
    BF(2, 10, 9, 9),                     // bottom bar
    BF(1, 2, 2, 9),                      // left stroke
    BF(9, 2, 10, 9),                     // right stroke
};
constexpr Prim NUMBERA_SHAPE[] = {
    BF(1, 6, 10, 5),                     // middle bar
    BF(1, 2, 2, 10),                     // left stroke
    BF(9, 2, 10, 10),                    // right stroke
    BF(2, 2, 9, 1),                      // top bar
};
constexpr Prim NUMBERB_SHAPE[] = {
    BF(1, 1, 2, 10),                     // left stroke
    BF(1, 10, 9, 9, step(0, -4, 0, -4, 3)),   // bottom, middle, top bar
    BF(9, 2, 10, 4),                     // upper right stroke
    BF(9, 7, 10, 9),                     // lower right stroke
};
constexpr Prim NUMBERC_SHAPE[] = {
    BF(1, 2, 2, 9),                      // left stroke
    BF(2, 1, 10, 2),                     // top bar
    BF(2, 10, 10, 9),                    // bottom bar
};
constexpr Prim NUMBERD_SHAPE[] = {
    BF(2, 2, 9, 1),                      // top bar
    BF(2, 10, 9, 9),                     // bottom bar
    BF(1, 1, 2, 10),                     // left stroke
    BF(9, 2, 10, 9),                     // right stroke
};
constexpr Prim NUMBERE_SHAPE[] = {
    BF(1, 1, 2, 10),                     // left stroke
    BF(1, 10, 10, 9),                    // bottom bar
    BF(1, 6, 6, 5),                      // middle bar
    BF(1, 2, 10, 1),                     // top bar
};
constexpr Prim NUMBERF_SHAPE[] = {
    BF(1, 1, 2, 10),                     // left stroke
    BF(1, 6, 6, 5),                      // middle bar
    BF(1, 2, 10, 1),                     // top bar
};
constexpr Prim NUMBERG_SHAPE[] = {
    BF(1, 10, 10, 9),                    // bottom bar
    BF(8, 6, 6, 5),                      // inner bar, columns 6-8
    BF(1, 2, 10, 1),                     // top bar
    BF(10, 8, 9, 5),                     // right stroke, rows 5-8
    BF(1, 8, 2, 3),                      // left stroke
};
constexpr Prim NUMBERH_SHAPE[] = {
    BF(1, 6, 10, 5),                     // middle bar
    BF(1, 1, 2, 10),                     // left stroke
    BF(9, 1, 10, 10),                    // right stroke
};
constexpr Prim NUMBERI_SHAPE[] = {
    BF(3, 2, 8, 1),                      // top bar
    BF(3, 10, 8, 9),                     // bottom bar
    BF(5, 3, 6, 8),                      // stem
};
constexpr Prim NUMBERJ_SHAPE[] = {
    BF(1, 6, 2, 9),                      // left stroke, rows 6-9
    BF(9, 1, 10, 9),                     // right stroke, rows 1-9
    BF(2, 9, 9, 10),                     // bottom bar, columns 2-9
};
// clang-format on

// Each glyph's number of drawing calls, and its box.
static_assert(calls(NUMBER1_SHAPE) == 4 && inside(NUMBER1_SHAPE, 1, 10));
static_assert(calls(NUMBER2_SHAPE) == 5 && inside(NUMBER2_SHAPE, 1, 10));
static_assert(calls(NUMBER3_SHAPE) == 5 && inside(NUMBER3_SHAPE, 1, 10));
static_assert(calls(NUMBER4_SHAPE) == 3 && inside(NUMBER4_SHAPE, 1, 10));
static_assert(calls(NUMBER5_SHAPE) == 5 && inside(NUMBER5_SHAPE, 1, 10));
static_assert(calls(NUMBER6_SHAPE) == 5 && inside(NUMBER6_SHAPE, 1, 10));
static_assert(calls(NUMBER7_SHAPE) == 4 && inside(NUMBER7_SHAPE, 1, 10));
static_assert(calls(NUMBER8_SHAPE) == 7 && inside(NUMBER8_SHAPE, 1, 10));
static_assert(calls(NUMBER9_SHAPE) == 5 && inside(NUMBER9_SHAPE, 1, 10));
static_assert(calls(NUMBER0_SHAPE) == 4 && inside(NUMBER0_SHAPE, 1, 10));
static_assert(calls(NUMBERA_SHAPE) == 4 && inside(NUMBERA_SHAPE, 1, 10));
static_assert(calls(NUMBERB_SHAPE) == 6 && inside(NUMBERB_SHAPE, 1, 10));
static_assert(calls(NUMBERC_SHAPE) == 3 && inside(NUMBERC_SHAPE, 1, 10));
static_assert(calls(NUMBERD_SHAPE) == 4 && inside(NUMBERD_SHAPE, 1, 10));
static_assert(calls(NUMBERE_SHAPE) == 4 && inside(NUMBERE_SHAPE, 1, 10));
static_assert(calls(NUMBERF_SHAPE) == 3 && inside(NUMBERF_SHAPE, 1, 10));
static_assert(calls(NUMBERG_SHAPE) == 5 && inside(NUMBERG_SHAPE, 1, 10));
static_assert(calls(NUMBERH_SHAPE) == 3 && inside(NUMBERH_SHAPE, 1, 10));
static_assert(calls(NUMBERI_SHAPE) == 3 && inside(NUMBERI_SHAPE, 1, 10));
static_assert(calls(NUMBERJ_SHAPE) == 3 && inside(NUMBERJ_SHAPE, 1, 10));

template <std::size_t N>
void draw_label(const Prim (&shape)[N]) {
    figures::draw_shape(shape, shared::X, shared::Y, shared::CN);
}

}  // namespace

void NUMBER1() { draw_label(NUMBER1_SHAPE); }
void NUMBER2() { draw_label(NUMBER2_SHAPE); }
void NUMBER3() { draw_label(NUMBER3_SHAPE); }
void NUMBER4() { draw_label(NUMBER4_SHAPE); }
void NUMBER5() { draw_label(NUMBER5_SHAPE); }
void NUMBER6() { draw_label(NUMBER6_SHAPE); }
void NUMBER7() { draw_label(NUMBER7_SHAPE); }
void NUMBER8() { draw_label(NUMBER8_SHAPE); }
void NUMBER9() { draw_label(NUMBER9_SHAPE); }
void NUMBER0() { draw_label(NUMBER0_SHAPE); }
void NUMBERA() { draw_label(NUMBERA_SHAPE); }
void NUMBERB() { draw_label(NUMBERB_SHAPE); }
void NUMBERC() { draw_label(NUMBERC_SHAPE); }
void NUMBERD() { draw_label(NUMBERD_SHAPE); }
void NUMBERE() { draw_label(NUMBERE_SHAPE); }
void NUMBERF() { draw_label(NUMBERF_SHAPE); }
void NUMBERG() { draw_label(NUMBERG_SHAPE); }
void NUMBERH() { draw_label(NUMBERH_SHAPE); }
void NUMBERI() { draw_label(NUMBERI_SHAPE); }
void NUMBERJ() { draw_label(NUMBERJ_SHAPE); }
