// Figures of the chess, makruk and xiangqi pieces: one table per
// figure, one row per drawing call, in the order the calls are made (a later
// call may draw over an earlier one). Offsets from X, Y; every call in CF. Each begins with the
// common base box (8,36)-(32,32).
#include "figures/figures.h"
#include "figures/shape.h"
#include "main/shared.h"

namespace {

using figures::BF;
using figures::L;
using figures::P;
using figures::Prim;
using figures::step;

// A crown: stem, foot, fan, bar and three stepped lobes.
constexpr Prim KING_SHAPE[] = {
    BF(8, 36, 32, 32),                            // 1      base, x 8..32, rows 32..36
    L(12, 31, 28, 31, step(+1, -1, -1, -1, 4)),   // 2-5    foot, rows 31 up to 28
    BF(16, 27, 24, 10),                           // 6      stem, x 16..24, rows 10..27
    L(15, 24, 25, 24, step(-1, -1, +1, -1, 11)),  // 7-17   fan, rows 24 up to 14, out to 5..35
    BF(4, 13, 36, 12),                            // 18     bar, x 4..36, rows 12..13
    BF(4, 11, 14, 10),                            // 19     left lobe, x 4..14, rows 10..11
    L(5, 9, 13, 9, step(+1, -1, -1, -1, 3)),      // 20-22  top of the left lobe, rows 9 up to 7
    BF(26, 11, 36, 10),                           // 23     right lobe, x 26..36, rows 10..11
    L(27, 9, 35, 9, step(+1, -1, -1, -1, 3)),     // 24-26  top of the right lobe, rows 9 up to 7
    BF(17, 9, 23, 8, step(+1, -2, -1, -2, 3)),    // 27-29  middle point, rows 8..9 up to 4..5
};

// A body from a waist into a collar, five posts with diamond tips.
constexpr Prim QUEEN_SHAPE[] = {
    BF(8, 36, 32, 32),                           // 1      base, x 8..32, rows 32..36
    L(9, 31, 31, 31, step(+1, -1, -1, -1, 3)),   // 2-4    foot, rows 31 up to 29
    BF(12, 28, 28, 14),                          // 5      body, x 12..28, rows 14..28
    L(11, 24, 29, 24, step(-1, -1, +1, -1, 5)),  // 6-10   widening, rows 24 up to 20, out to 7..33
    BF(6, 19, 34, 18),                           // 11     collar, x 6..34, rows 18..19
    BF(6, 17, 7, 10),                            // 12     left outer post, x 6..7, rows 10..17
    BF(5, 11, 8, 14),                            // 13     its tip, x 5..8, rows 11..14
    BF(4, 12, 9, 13),                            // 14     its tip, x 4..9, rows 12..13
    BF(34, 17, 33, 10),                          // 15     right outer post, x 33..34, rows 10..17
    BF(35, 11, 32, 14),                          // 16     its tip, x 32..35, rows 11..14
    BF(36, 12, 31, 13),                          // 17     its tip, x 31..36, rows 12..13
    BF(12, 13, 13, 6),                           // 18     left inner post, x 12..13, rows 6..13
    BF(11, 7, 14, 10),                           // 19     its tip, x 11..14, rows 7..10
    BF(10, 8, 15, 9),                            // 20     its tip, x 10..15, rows 8..9
    BF(27, 13, 28, 6),                           // 21     right inner post, x 27..28, rows 6..13
    BF(26, 7, 29, 10),                           // 22     its tip, x 26..29, rows 7..10
    BF(25, 8, 30, 9),                            // 23     its tip, x 25..30, rows 8..9
    BF(19, 13, 21, 4),                           // 24     middle post, x 19..21, rows 4..13
    BF(18, 5, 22, 8),                            // 25     its tip, x 18..22, rows 5..8
    BF(17, 6, 23, 7),                            // 26     its tip, x 17..23, rows 6..7
};

// A diamond mitre on a thin stem with a tip, over a flared foot. Each mitre box
// is a column wider on both sides and two rows shorter at top and bottom than
// the one before, so the diamond's outline steps out one pixel every two rows.
constexpr Prim BISHOP_SHAPE[] = {
    BF(8, 36, 32, 32),                           // 1      base, x 8..32, rows 32..36
    BF(18, 31, 22, 6),                           // 2      stem, x 18..22, rows 6..31
    BF(19, 5, 21, 4),                            // 3      tip, x 19..21, rows 4..5
    L(12, 31, 28, 31, step(+1, -1, -1, -1, 6)),  // 4-9    foot, rows 31 up to 26
    BF(17, 21, 23, 8, step(-1, -2, +1, +2, 4)),  // 10-13  mitre, x 17..23 rows 8..21 out to
                                                 //        x 14..26 rows 14..15
};

// A neck band slanting up to the right into a block, a head pointing left.
constexpr Prim KNIGHT_SHAPE[] = {
    BF(8, 36, 32, 32),                           // 1      base, x 8..32, rows 32..36
    L(12, 31, 28, 31, step(+1, -1, +1, -1, 8)),  // 2-9    neck, rows 31 up to 24, moving right
    BF(20, 23, 36, 18),                          // 10     top of the neck, x 20..36, rows 18..23
    L(4, 17, 35, 17),                            // 11     underside of the head, row 17
    L(4, 16, 34, 16, step(+1, -1, -1, -1, 13)),  // 12-24  head, rows 16 up to 4, in to 16..22
};

// A tower: four merlons on a battlement bar, a body with shoulders and a flare.
constexpr Prim ROOK_SHAPE[] = {
    BF(8, 36, 32, 32),   // 1   base, x 8..32, rows 32..36
    BF(4, 4, 8, 12),     // 2   first merlon, x 4..8, rows 4..12
    BF(13, 4, 17, 12),   // 3   second merlon, x 13..17, rows 4..12
    BF(23, 4, 27, 12),   // 4   third merlon, x 23..27, rows 4..12
    BF(32, 4, 36, 12),   // 5   fourth merlon, x 32..36, rows 4..12
    BF(4, 12, 36, 16),   // 6   battlement bar, x 4..36, rows 12..16
    BF(12, 16, 28, 32),  // 7   body, x 12..28, rows 16..32
    L(9, 16, 11, 16),    // 8   left shoulder, row 16
    L(29, 16, 31, 16),   // 9   right shoulder, row 16
    L(10, 17, 11, 17),   // 10  left shoulder, row 17
    L(29, 17, 30, 17),   // 11  right shoulder, row 17
    P(11, 18),           // 12  left shoulder, row 18
    P(29, 18),           // 13  right shoulder, row 18
    L(9, 31, 11, 31),    // 14  left flare, row 31
    L(29, 31, 31, 31),   // 15  right flare, row 31
    L(10, 30, 11, 30),   // 16  left flare, row 30
    L(29, 30, 30, 30),   // 17  right flare, row 30
    P(11, 29),           // 18  left flare, row 29
    P(29, 29),           // 19  right flare, row 29
};

// An octagonal head on a narrow neck, over a cone widening into the base.
constexpr Prim PAWN_SHAPE[] = {
    BF(8, 36, 32, 32),                          // 1      base, x 8..32, rows 32..36
    BF(18, 32, 22, 4),                          // 2      neck, x 18..22, rows 4..32
    BF(12, 9, 28, 14),                          // 3      middle of the head, x 12..28, rows 9..14
    L(9, 31, 31, 31, step(+1, -1, -1, -1, 9)),  // 4-12   cone, rows 31 up to 23, in to 17..23
    L(17, 19, 23, 19,
      step(-1, -1, +1, -1, 5)),                // 13-17  lower head, rows 19 up to 15, out to 13..27
    L(13, 8, 27, 8, step(+1, -1, -1, -1, 5)),  // 18-22  upper head, rows 8 up to 4, in to 17..23
};

// A barrel with a knob at its left end, set in a swelling leaning left, on a stem.
constexpr Prim CANNON_SHAPE[] = {
    BF(8, 36, 32, 32),                           // 1      base, x 8..32, rows 32..36
    L(9, 31, 31, 31, step(+1, -1, -1, -1, 7)),   // 2-8    foot, rows 31 up to 25, in to 15..25
    BF(16, 24, 24, 4),                           // 9      stem, x 16..24, rows 4..24
    BF(6, 9, 36, 12),                            // 10     barrel, x 6..36, rows 9..12
    BF(4, 10, 6, 11),                            // 11     knob, x 4..6, rows 10..11
    L(14, 16, 25, 16, step(-2, -1, +1, -1, 4)),  // 12-15  swelling below, rows 16 up to 13
    L(8, 8, 28, 8, step(+2, -1, -1, -1, 5)),     // 16-20  swelling above, rows 8 up to 4
};

static_assert(figures::calls(KING_SHAPE) == 29, "KING makes 29 calls");
static_assert(figures::calls(QUEEN_SHAPE) == 26, "QUEEN makes 26 calls");
static_assert(figures::calls(BISHOP_SHAPE) == 13, "BISHOP makes 13 calls");
static_assert(figures::calls(KNIGHT_SHAPE) == 24, "KNIGHT makes 24 calls");
static_assert(figures::calls(ROOK_SHAPE) == 19, "ROOK makes 19 calls");
static_assert(figures::calls(PAWN_SHAPE) == 22, "PAWN makes 22 calls");
static_assert(figures::calls(CANNON_SHAPE) == 20, "CANNON makes 20 calls");

static_assert(figures::inside(KING_SHAPE, 4, 36), "KING leaves its figure box");
static_assert(figures::inside(QUEEN_SHAPE, 4, 36), "QUEEN leaves its figure box");
static_assert(figures::inside(BISHOP_SHAPE, 4, 36), "BISHOP leaves its figure box");
static_assert(figures::inside(KNIGHT_SHAPE, 4, 36), "KNIGHT leaves its figure box");
static_assert(figures::inside(ROOK_SHAPE, 4, 36), "ROOK leaves its figure box");
static_assert(figures::inside(PAWN_SHAPE, 4, 36), "PAWN leaves its figure box");
static_assert(figures::inside(CANNON_SHAPE, 4, 36), "CANNON leaves its figure box");

}  // namespace

void KING() { figures::draw_shape(KING_SHAPE, shared::X, shared::Y, shared::CF); }
void QUEEN() { figures::draw_shape(QUEEN_SHAPE, shared::X, shared::Y, shared::CF); }
void BISHOP() { figures::draw_shape(BISHOP_SHAPE, shared::X, shared::Y, shared::CF); }
void KNIGHT() { figures::draw_shape(KNIGHT_SHAPE, shared::X, shared::Y, shared::CF); }
void ROOK() { figures::draw_shape(ROOK_SHAPE, shared::X, shared::Y, shared::CF); }
void PAWN() { figures::draw_shape(PAWN_SHAPE, shared::X, shared::Y, shared::CF); }
void CANNON() { figures::draw_shape(CANNON_SHAPE, shared::X, shared::Y, shared::CF); }
