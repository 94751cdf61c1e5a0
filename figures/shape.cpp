// The one reader of the drawing tables.
#include "figures/shape.h"

#include "screen/screen.h"

namespace figures {

// Rows are drawn in table order and each row's calls in k order, so later calls draw over earlier
// ones; a row with run.n of zero draws nothing.
void draw_prims(const Prim* shape, std::size_t count, int ox, int oy, int colour) {
    for (std::size_t i = 0; i < count; ++i) {
        const Prim& p = shape[i];
        for (int k = 0; k < p.run.n; ++k) {
            // For L(12, 31, 28, 31, step(+1, -1, -1, -1, 4)), the call k = 3 joins (15, 28) to
            // (25, 28) before ox, oy are added.
            const int x1 = ox + p.x1 + k * p.run.d1;
            const int y1 = oy + p.y1 + k * p.run.d2;
            const int x2 = ox + p.x2 + k * p.run.d3;
            const int y2 = oy + p.y2 + k * p.run.d4;
            switch (p.op) {
                case Op::fill:
                    fill_box(x1, y1, x2, y2, colour);
                    break;
                case Op::line:
                    draw_line(x1, y1, x2, y2, colour);
                    break;
                case Op::point:
                    // Only the first point is used.
                    plot_point(x1, y1, colour);
                    break;
                case Op::box:
                    draw_box(x1, y1, x2, y2, colour);
                    break;
            }
        }
    }
}

}  // namespace figures
