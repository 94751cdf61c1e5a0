// Figures of the shogi and draughts pieces: one table per figure,
// one row per drawing call, in the order the calls are made (a later call may
// draw over an earlier one). Offsets from X, Y; every call in CF. TOKIN, DAME and CHECKER do not
// start with the common base box.
#include "figures/figures.h"
#include "figures/shape.h"
#include "main/shared.h"

namespace {

using figures::BF;
using figures::L;
using figures::Prim;
using figures::step;

// Shogi Silver: a knob between two leaves, a cross-bar with a diamond at each end.
constexpr Prim GENERAL_SHAPE[] = {
    BF(8, 36, 32, 32),                            // 1      base, x 8..32, rows 32..36
    L(9, 31, 31, 31, step(+1, -1, -1, -1, 6)),    // 2-7    foot, rows 31 up to 26, in to 14..26
    BF(13, 25, 27, 22),                           // 8      body, x 13..27, rows 22..25
    BF(16, 21, 24, 20),                           // 9      collar, x 16..24, rows 20..21
    BF(18, 19, 22, 12),                           // 10     stem, x 18..22, rows 12..19
    BF(19, 11, 21, 4, step(-1, -1, +1, +1, 4)),   // 11-14  knob, x 19..21 rows 4..11 out to
                                                  //        x 16..24 rows 7..8
    BF(15, 20, 16, 19, step(-1, -1, -1, -1, 3)),  // 15-17  left twig, up to x 13..14 rows 17..18
    BF(24, 20, 25, 19, step(+1, -1, +1, -1, 3)),  // 18-20  right twig, up to x 26..27 rows 17..18
    BF(11, 18, 12, 11, step(-1, -1, +1, +1, 4)),  // 21-24  left leaf, out to x 8..15 rows 14..15
    BF(28, 18, 29, 11, step(-1, -1, +1, +1, 4)),  // 25-28  right leaf, out to x 25..32 rows 14..15
    BF(4, 24, 36, 23),                            // 29     cross-bar, x 4..36, rows 23..24
    BF(29, 25, 35, 22, step(+1, +1, -1, -1, 3)),  // 30-32  right diamond, x 29..35 rows 22..25 to
                                                  //        x 31..33 rows 20..27
    BF(5, 25, 11, 22, step(+1, +1, -1, -1, 3)),   // 33-35  left diamond, x 5..11 rows 22..25 to
                                                  //        x 7..9 rows 20..27
};

// Shogi Tokin: an eight-pointed star, a square body with four arms and four points.
constexpr Prim TOKIN_SHAPE[] = {
    BF(10, 10, 30, 30),                           // 1      body, x 10..30, rows 10..30
    BF(4, 4, 5, 5, step(+1, +1, +2, +2, 4)),      // 2-5    upper left arm, out of corner (4,4)
    BF(8, 8, 12, 12),                             // 6      its root, x 8..12, rows 8..12
    BF(36, 4, 35, 5, step(-1, +1, -2, +2, 4)),    // 7-10   upper right arm, out of corner (36,4)
    BF(32, 8, 28, 12),                            // 11     its root, x 28..32, rows 8..12
    BF(36, 36, 35, 35, step(-1, -1, -2, -2, 4)),  // 12-15  lower right arm, out of corner (36,36)
    BF(32, 32, 28, 28),                           // 16     its root, x 28..32, rows 28..32
    BF(4, 36, 5, 35, step(+1, -1, +2, -2, 4)),    // 17-20  lower left arm, out of corner (4,36)
    BF(8, 32, 12, 28),                            // 21     its root, x 8..12, rows 28..32
    BF(17, 9, 23, 8, step(+1, -2, -1, -2, 3)),    // 22-24  top point, up to x 19..21 rows 4..5
    BF(17, 31, 23, 32,
       step(+1, +2, -1, +2, 3)),                // 25-27  bottom point, down to x 19..21 rows 35..36
    BF(8, 17, 9, 23, step(-2, +1, -2, -1, 3)),  // 28-30  left point, out to x 4..5 rows 19..21
    BF(32, 17, 31, 23, step(+2, +1, +2, -1, 3)),  // 31-33  right point, out to x 35..36 rows 19..21
};

// Shogi Lance: a spike narrowing in steps, over a stepped foot.
constexpr Prim LANCE_SHAPE[] = {
    BF(8, 36, 32, 32),                            // 1     base, x 8..32, rows 32..36
    L(9, 31, 31, 31, step(+1, -1, -1, -1, 5)),    // 2-6   foot, rows 31 up to 27, in to 13..27
    BF(14, 26, 26, 24),                           // 7     lowest step of the spike, x 14..26
    BF(15, 23, 25, 20, step(+1, -4, -1, -4, 5)),  // 8-12  spike, steps of four rows, up to
                                                  //       x 19..21 rows 4..7
};

// Shogi Dragon: a small head on a stem, two wings sloping down to the sides.
constexpr Prim DRAGON_SHAPE[] = {
    BF(8, 36, 32, 32),                           // 1      base, x 8..32, rows 32..36
    L(9, 31, 31, 31, step(+1, -1, -1, -1, 7)),   // 2-8    foot, rows 31 up to 25, in to 15..25
    L(15, 20, 25, 20, step(-1, -1, +1, -1, 3)),  // 9-11   shoulders, rows 20 up to 18
    BF(16, 24, 24, 8),                           // 12     stem, x 16..24, rows 8..24
    BF(17, 7, 23, 6),                            // 13     head, x 17..23, rows 6..7
    L(18, 5, 22, 5),                             // 14     head, row 5
    L(19, 4, 21, 4),                             // 15     top of the head, row 4
    BF(9, 12, 31, 17),                           // 16     wing bar, x 9..31, rows 12..17
    L(10, 11, 13, 11),                           // 17     left wing tip, row 11
    L(11, 10, 12, 10),                           // 18     left wing tip, row 10
    L(27, 11, 30, 11),                           // 19     right wing tip, row 11
    L(28, 10, 29, 10),                           // 20     right wing tip, row 10
    L(10, 11, 10, 18, step(-1, +1, -1, +1, 7)),  // 21-27  left wing, columns 10 out to 4
    L(30, 11, 30, 18, step(+1, +1, +1, +1, 7)),  // 28-34  right wing, columns 30 out to 36
};

// Shogi Horse: a wide bevelled body on four legs, a neck, a head with ears and crest.
constexpr Prim HORSE_SHAPE[] = {
    BF(8, 36, 32, 32),                           // 1      base, x 8..32, rows 32..36
    BF(10, 31, 11, 26),                          // 2      first leg, x 10..11, rows 26..31
    BF(16, 31, 17, 26),                          // 3      second leg, x 16..17, rows 26..31
    BF(23, 31, 24, 26),                          // 4      third leg, x 23..24, rows 26..31
    BF(29, 31, 30, 26),                          // 5      fourth leg, x 29..30, rows 26..31
    BF(8, 25, 32, 14),                           // 6      body, x 8..32, rows 14..25
    L(7, 24, 7, 15, step(-1, -1, -1, +1, 4)),    // 7-10   left end, columns 7 out to 4
    L(33, 24, 33, 15, step(+1, -1, +1, +1, 4)),  // 11-14  right end, columns 33 out to 36
    BF(14, 13, 26, 10),                          // 15     neck, x 14..26, rows 10..13
    BF(10, 9, 30, 7),                            // 16     head, x 10..30, rows 7..9
    L(10, 6, 13, 6, step(+0, -1, -1, -1, 3)),    // 17-19  left ear, rows 6 up to 4
    L(30, 6, 27, 6, step(+0, -1, +1, -1, 3)),    // 20-22  right ear, rows 6 up to 4
    L(16, 6, 24, 6, step(+1, -1, -1, -1, 3)),    // 23-25  crest, rows 6 up to 4
};

// Draughts Dame: a thick octagonal ring around an octagonal hole.
constexpr Prim DAME_SHAPE[] = {
    BF(14, 36, 26, 28),                          // 1      bottom block, x 14..26, rows 28..36
    BF(14, 4, 26, 12),                           // 2      top block, x 14..26, rows 4..12
    BF(4, 14, 12, 26),                           // 3      left block, x 4..12, rows 14..26
    BF(28, 14, 36, 26),                          // 4      right block, x 28..36, rows 14..26
    L(17, 36, 17, 27, step(-1, +0, -1, -1, 4)),  // 5-8    lower left corner, columns 17 out to 14
    L(13, 35, 13, 23),                           // 9      lower left corner, column 13
    L(12, 34, 12, 22),                           // 10     lower left corner, column 12
    L(23, 36, 23, 27, step(+1, +0, +1, -1, 4)),  // 11-14  lower right corner, columns 23 out to 26
    L(27, 35, 27, 23),                           // 15     lower right corner, column 27
    L(28, 34, 28, 22),                           // 16     lower right corner, column 28
    L(17, 4, 17, 13, step(-1, +0, -1, +1, 4)),   // 17-20  upper left corner, columns 17 out to 14
    L(13, 5, 13, 17),                            // 21     upper left corner, column 13
    L(12, 6, 12, 18),                            // 22     upper left corner, column 12
    L(23, 4, 23, 13, step(+1, +0, +1, +1, 4)),   // 23-26  upper right corner, columns 23 out to 26
    L(27, 5, 27, 17),                            // 27     upper right corner, column 27
    L(28, 6, 28, 18),                            // 28     upper right corner, column 28
    L(5, 13, 5, 27, step(+1, -1, +1, +1, 7)),    // 29-35  outer edge of the left corners
    L(35, 13, 35, 27, step(-1, -1, -1, +1, 7)),  // 36-42  outer edge of the right corners
};

// Draughts Checker (and makruk Shell): an octagonal ring around a smaller one.
constexpr Prim CHECKER_SHAPE[] = {
    BF(14, 36, 26, 32),                          // 1      outer ring, bottom side
    BF(14, 4, 26, 8),                            // 2      outer ring, top side
    BF(4, 14, 8, 26),                            // 3      outer ring, left side
    BF(32, 14, 36, 26),                          // 4      outer ring, right side
    L(13, 35, 13, 31, step(-1, -1, -1, -1, 6)),  // 5-10   outer ring, lower left corner
    L(27, 35, 27, 31, step(+1, -1, +1, -1, 6)),  // 11-16  outer ring, lower right corner
    L(13, 5, 13, 9, step(-1, +1, -1, +1, 6)),    // 17-22  outer ring, upper left corner
    L(27, 5, 27, 9, step(+1, +1, +1, +1, 6)),    // 23-28  outer ring, upper right corner
    L(5, 13, 5, 27, step(+1, -1, +1, +1, 3)),    // 29-31  outer ring, ends of the left side
    L(35, 13, 35, 27, step(-1, -1, -1, +1, 3)),  // 32-34  outer ring, ends of the right side
    BF(17, 28, 23, 24),                          // 35     inner ring, bottom side
    BF(17, 12, 23, 16),                          // 36     inner ring, top side
    BF(12, 17, 16, 23),                          // 37     inner ring, left side
    BF(24, 17, 28, 23),                          // 38     inner ring, right side
    L(18, 28, 18, 23),                           // 39     inner ring, lower corners, column 18
    L(17, 28, 17, 22),                           // 40     inner ring, lower corners, column 17
    L(16, 27, 16, 21),                           // 41     inner ring, lower corners, column 16
    L(22, 28, 22, 23),                           // 42     inner ring, lower corners, column 22
    L(23, 28, 23, 22),                           // 43     inner ring, lower corners, column 23
    L(24, 27, 24, 21),                           // 44     inner ring, lower corners, column 24
    L(18, 12, 18, 17),                           // 45     inner ring, upper corners, column 18
    L(17, 12, 17, 18),                           // 46     inner ring, upper corners, column 17
    L(16, 13, 16, 19),                           // 47     inner ring, upper corners, column 16
    L(22, 12, 22, 17),                           // 48     inner ring, upper corners, column 22
    L(23, 12, 23, 18),                           // 49     inner ring, upper corners, column 23
    L(24, 13, 24, 19),                           // 50     inner ring, upper corners, column 24
    L(13, 16, 13, 24, step(+1, -1, +1, +1, 3)),  // 51-53  inner ring, outer edge, left corners
    L(27, 16, 27, 24, step(-1, -1, -1, +1, 3)),  // 54-56  inner ring, outer edge, right corners
};

static_assert(figures::calls(GENERAL_SHAPE) == 35, "GENERAL makes 35 calls");
static_assert(figures::calls(TOKIN_SHAPE) == 33, "TOKIN makes 33 calls");
static_assert(figures::calls(LANCE_SHAPE) == 12, "LANCE makes 12 calls");
static_assert(figures::calls(DRAGON_SHAPE) == 34, "DRAGON makes 34 calls");
static_assert(figures::calls(HORSE_SHAPE) == 25, "HORSE makes 25 calls");
static_assert(figures::calls(DAME_SHAPE) == 42, "DAME makes 42 calls");
static_assert(figures::calls(CHECKER_SHAPE) == 56, "CHECKER makes 56 calls");

static_assert(figures::inside(GENERAL_SHAPE, 4, 36), "GENERAL leaves its figure box");
static_assert(figures::inside(TOKIN_SHAPE, 4, 36), "TOKIN leaves its figure box");
static_assert(figures::inside(LANCE_SHAPE, 4, 36), "LANCE leaves its figure box");
static_assert(figures::inside(DRAGON_SHAPE, 4, 36), "DRAGON leaves its figure box");
static_assert(figures::inside(HORSE_SHAPE, 4, 36), "HORSE leaves its figure box");
static_assert(figures::inside(DAME_SHAPE, 4, 36), "DAME leaves its figure box");
static_assert(figures::inside(CHECKER_SHAPE, 4, 36), "CHECKER leaves its figure box");

}  // namespace

void GENERAL() { figures::draw_shape(GENERAL_SHAPE, shared::X, shared::Y, shared::CF); }
void TOKIN() { figures::draw_shape(TOKIN_SHAPE, shared::X, shared::Y, shared::CF); }
void LANCE() { figures::draw_shape(LANCE_SHAPE, shared::X, shared::Y, shared::CF); }
void DRAGON() { figures::draw_shape(DRAGON_SHAPE, shared::X, shared::Y, shared::CF); }
void HORSE() { figures::draw_shape(HORSE_SHAPE, shared::X, shared::Y, shared::CF); }
void DAME() { figures::draw_shape(DAME_SHAPE, shared::X, shared::Y, shared::CF); }
void CHECKER() { figures::draw_shape(CHECKER_SHAPE, shared::X, shared::Y, shared::CF); }
