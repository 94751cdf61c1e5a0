// Where an ordinary window goes when full screen is left: 640x480 or the
// largest whole multiple of it that fits with the window manager's frame in
// the work area, centred; the frame's top-left corner and the window's size.
#include <gtest/gtest.h>

#include <ostream>

#include "screen/desktop_x11.h"

namespace screen {
void PrintTo(const Rect& r, std::ostream* out) {
    *out << r.width << "x" << r.height << "+" << r.x << "+" << r.y;
}
}  // namespace screen

namespace {

struct FitCase {
    const char* desktop;
    screen::Rect area;
    screen::Extents frame;
    screen::Rect want;
};

// Worked by hand: room = area less the frame; times = the smaller of
// room width / 640 and room height / 480; the frame centred, halves rounded down.
constexpr FitCase FIT_CASES[] = {
    {"1920x1080, a thin frame", {0, 0, 1920, 1080}, {1, 1, 20, 5}, {319, 47, 1280, 960}},
    {"1920x1080 less a panel", {0, 0, 1920, 1054}, {5, 5, 24, 5}, {315, 32, 1280, 960}},
    {"no frame known yet", {0, 0, 1920, 1054}, {0, 0, 0, 0}, {320, 47, 1280, 960}},
    {"800x600", {0, 0, 800, 600}, {1, 1, 20, 5}, {79, 47, 640, 480}},
    {"the right-hand monitor", {1920, 0, 1920, 1080}, {0, 0, 0, 0}, {2240, 60, 1280, 960}},
    {"1366x768, a panel at the top", {0, 30, 1366, 738}, {4, 4, 27, 4}, {359, 143, 640, 480}},
    {"2560x1440, three times", {0, 0, 2560, 1440}, {0, 0, 0, 0}, {320, 0, 1920, 1440}},
    {"too small for 640x480", {0, 0, 640, 480}, {1, 1, 20, 5}, {0, 0, 638, 455}},
};

TEST(DesktopFit, LargestWholeMultipleCentredInTheWorkArea) {
    for (const FitCase& c : FIT_CASES) {
        EXPECT_EQ(screen::fitted_window(c.area, c.frame), c.want) << c.desktop;
    }
}

}  // namespace
