// Drawings held as data: one row per drawing call (or run of like calls), in
// drawing order, read by one small function. Overlaps and the order of calls
// matter, so a table is never sorted or merged.
//
//   constexpr Prim NUMBER2_SHAPE[] = {
//       BF(1, 10, 10, 9, step(0, -4, 0, -4, 3)),  // three bars, 4 rows apart
//       BF(1, 8, 2, 7),
//   };
//   draw_shape(NUMBER2_SHAPE, shared::X, shared::Y, shared::CN);
#pragma once

#include <cstddef>
#include <cstdint>

namespace figures {

enum class Op : std::uint8_t { fill, line, point, box };

// A run of calls: the k-th (k = 0..n-1) has the points moved by
// (k*d1, k*d2) and (k*d3, k*d4).
struct Step {
    std::int16_t d1 = 0, d2 = 0, d3 = 0, d4 = 0, n = 1;
};

struct Prim {
    Op op;
    std::int16_t x1, y1, x2, y2;  // offsets from the origin, points in the order passed
    Step run;
};

constexpr Step step(int d1, int d2, int d3, int d4, int n) {
    return Step{static_cast<std::int16_t>(d1), static_cast<std::int16_t>(d2),
                static_cast<std::int16_t>(d3), static_cast<std::int16_t>(d4),
                static_cast<std::int16_t>(n)};
}
constexpr Prim make_prim(Op op, int x1, int y1, int x2, int y2, Step run) {
    return Prim{op,
                static_cast<std::int16_t>(x1),
                static_cast<std::int16_t>(y1),
                static_cast<std::int16_t>(x2),
                static_cast<std::int16_t>(y2),
                run};
}
// fill_box
constexpr Prim BF(int x1, int y1, int x2, int y2, Step run = {}) {
    return make_prim(Op::fill, x1, y1, x2, y2, run);
}
// draw_line
constexpr Prim L(int x1, int y1, int x2, int y2, Step run = {}) {
    return make_prim(Op::line, x1, y1, x2, y2, run);
}
// plot_point
constexpr Prim P(int x, int y, Step run = {}) { return make_prim(Op::point, x, y, x, y, run); }
// draw_box
constexpr Prim B(int x1, int y1, int x2, int y2, Step run = {}) {
    return make_prim(Op::box, x1, y1, x2, y2, run);
}

// Draws every call of `shape` in order, moved by (ox, oy), in `colour`.
void draw_prims(const Prim* shape, std::size_t count, int ox, int oy, int colour);

template <std::size_t N>
void draw_shape(const Prim (&shape)[N], int ox, int oy, int colour) {
    draw_prims(shape, N, ox, oy, colour);
}

// Number of drawing calls a table makes (runs counted call by call).
template <std::size_t N>
constexpr int calls(const Prim (&shape)[N]) {
    int total = 0;
    for (const Prim& p : shape) {
        total += p.run.n;
    }
    return total;
}

// Whether every point of every call lies within lo..hi on both axes.
template <std::size_t N>
constexpr bool inside(const Prim (&shape)[N], int lo, int hi) {
    for (const Prim& p : shape) {
        for (int k = 0; k < p.run.n; ++k) {
            const int xs[] = {p.x1 + k * p.run.d1, p.x2 + k * p.run.d3};
            const int ys[] = {p.y1 + k * p.run.d2, p.y2 + k * p.run.d4};
            for (int i = 0; i < 2; ++i) {
                if (xs[i] < lo || xs[i] > hi || ys[i] < lo || ys[i] > hi) {
                    return false;
                }
            }
        }
    }
    return true;
}

}  // namespace figures
