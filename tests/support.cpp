#include "tests/support.h"

#include "main/main_program.h"
#include "main/shared.h"
#include "screen/headless.h"
#include "screen/screen.h"

namespace testing_support {

void fresh_program() {
    headless::reset();
    shared::reset_all();
    set_colours();
    fill_board_tables();
    open_screen();
}

void paint_screen(int colour) { fill_box(0, 0, 639, 479, colour); }

std::set<std::pair<int, int>> changed_pixels(int background, int x0, int y0, int x1, int y1) {
    std::set<std::pair<int, int>> out;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            if (headless::pixel(x, y) != background) {
                out.emplace(x, y);
            }
        }
    }
    return out;
}

int count_colour(int colour, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            n += headless::pixel(x, y) == colour ? 1 : 0;
        }
    }
    return n;
}

}  // namespace testing_support
