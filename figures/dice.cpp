// Die faces DICE1..DICE12: a green 41x41 face at X, Y with n blue
// 9x9 pips. Each face is its list of pips, named by their top-left offsets, in
// drawing order; one small function draws any of them.
#include <cstddef>
#include <cstdint>

#include "figures/figures.h"
#include "main/shared.h"
#include "screen/screen.h"

namespace {

// A pip covers the offsets px..px+8 by py..py+8.
struct Pip {
    std::int8_t px, py;
};
constexpr int PIP_SIZE = 9;
constexpr int FACE_LAST = 40;  // the face covers offsets 0..40 both ways

constexpr Pip DICE1_PIPS[] = {{16, 16}};
constexpr Pip DICE2_PIPS[] = {{28, 4}, {4, 28}};
constexpr Pip DICE3_PIPS[] = {{28, 4}, {16, 16}, {4, 28}};
constexpr Pip DICE4_PIPS[] = {{4, 4}, {28, 4}, {4, 28}, {28, 28}};
constexpr Pip DICE5_PIPS[] = {{4, 4}, {28, 4}, {16, 16}, {4, 28}, {28, 28}};
constexpr Pip DICE6_PIPS[] = {{4, 4}, {28, 4}, {4, 16}, {28, 16}, {4, 28}, {28, 28}};
constexpr Pip DICE7_PIPS[] = {{4, 4}, {28, 4}, {4, 16}, {16, 16}, {28, 16}, {4, 28}, {28, 28}};
constexpr Pip DICE8_PIPS[] = {{4, 4},   {16, 4}, {28, 4},  {4, 16},
                              {28, 16}, {4, 28}, {16, 28}, {28, 28}};
constexpr Pip DICE9_PIPS[] = {{4, 4},   {16, 4}, {28, 4},  {4, 16}, {16, 16},
                              {28, 16}, {4, 28}, {16, 28}, {28, 28}};
// 10: left and right columns of three, then a middle column of four.
constexpr Pip DICE10_PIPS[] = {{4, 4},   {28, 4}, {4, 16},  {28, 16}, {4, 28},
                               {28, 28}, {16, 1}, {16, 11}, {16, 21}, {16, 31}};
// 11: a left column of four, a middle column of three, a right column of four.
constexpr Pip DICE11_PIPS[] = {{4, 1},   {4, 11}, {4, 21},  {4, 31},  {16, 4}, {16, 16},
                               {16, 28}, {28, 1}, {28, 11}, {28, 21}, {28, 31}};
// 12: three columns of four.
constexpr Pip DICE12_PIPS[] = {{4, 1},   {4, 11},  {4, 21}, {4, 31},  {16, 1},  {16, 11},
                               {16, 21}, {16, 31}, {28, 1}, {28, 11}, {28, 21}, {28, 31}};

// Face n has exactly n pips, none overlapping another, all within x 4..36 and
// y 1..39, so the outermost ring of the face keeps the face colour.
template <std::size_t N>
constexpr bool well_formed(const Pip (&pips)[N], std::size_t n) {
    if (N != n) {
        return false;
    }
    for (std::size_t i = 0; i < N; ++i) {
        const Pip& a = pips[i];
        if (a.px < 4 || a.px + PIP_SIZE - 1 > 36 || a.py < 1 || a.py + PIP_SIZE - 1 > 39) {
            return false;
        }
        for (std::size_t j = i + 1; j < N; ++j) {
            const Pip& b = pips[j];
            const bool apart_x = a.px + PIP_SIZE <= b.px || b.px + PIP_SIZE <= a.px;
            const bool apart_y = a.py + PIP_SIZE <= b.py || b.py + PIP_SIZE <= a.py;
            if (!apart_x && !apart_y) {
                return false;
            }
        }
    }
    return true;
}
static_assert(well_formed(DICE1_PIPS, 1));
static_assert(well_formed(DICE2_PIPS, 2));
static_assert(well_formed(DICE3_PIPS, 3));
static_assert(well_formed(DICE4_PIPS, 4));
static_assert(well_formed(DICE5_PIPS, 5));
static_assert(well_formed(DICE6_PIPS, 6));
static_assert(well_formed(DICE7_PIPS, 7));
static_assert(well_formed(DICE8_PIPS, 8));
static_assert(well_formed(DICE9_PIPS, 9));
static_assert(well_formed(DICE10_PIPS, 10));
static_assert(well_formed(DICE11_PIPS, 11));
static_assert(well_formed(DICE12_PIPS, 12));

// n + 1 fill_box calls: the face in CD1, then each pip in CD2, top-left corner first.
template <std::size_t N>
void draw_face(const Pip (&pips)[N]) {
    const int x = shared::X;
    const int y = shared::Y;
    fill_box(x, y, x + FACE_LAST, y + FACE_LAST, shared::CD1);
    for (const Pip& p : pips) {
        fill_box(x + p.px, y + p.py, x + p.px + PIP_SIZE - 1, y + p.py + PIP_SIZE - 1, shared::CD2);
    }
}

}  // namespace

void DICE1() { draw_face(DICE1_PIPS); }
void DICE2() { draw_face(DICE2_PIPS); }
void DICE3() { draw_face(DICE3_PIPS); }
void DICE4() { draw_face(DICE4_PIPS); }
void DICE5() { draw_face(DICE5_PIPS); }
void DICE6() { draw_face(DICE6_PIPS); }
void DICE7() { draw_face(DICE7_PIPS); }
void DICE8() { draw_face(DICE8_PIPS); }
void DICE9() { draw_face(DICE9_PIPS); }
void DICE10() { draw_face(DICE10_PIPS); }
void DICE11() { draw_face(DICE11_PIPS); }
void DICE12() { draw_face(DICE12_PIPS); }
