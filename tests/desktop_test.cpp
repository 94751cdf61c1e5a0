// Where an ordinary window goes on the desktop: 640x480 or the largest whole
// multiple of it that fits with the window manager's frame in the work area,
// centred (the frame's top-left corner and the window's size); what is read
// of other clients' properties checked before use; the fit made once, after
// the window manager's restore has settled, when full screen is left; and full
// screen asked for once more when the window manager places a full-screen
// window off its monitor.
#include "screen/desktop.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace screen {
void PrintTo(const Rect& r, std::ostream* out) {
    *out << r.width << "x" << r.height << "+" << r.x << "+" << r.y;
}
}  // namespace screen

namespace {

using screen::DesktopFacts;
using screen::FitStep;
using screen::Rect;

struct FitCase {
    const char* desktop;
    Rect area;
    screen::Extents frame;
    Rect want;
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

constexpr Rect SCREEN{0, 0, 1920, 1080};
constexpr Rect LEFT{0, 0, 1920, 1080}, RIGHT{1920, 0, 1920, 1080};
// Two desktops: the first less a panel at the bottom, the second less one at the top.
const std::vector<long> TWO_DESKTOPS{0, 0, 1920, 1040, 0, 30, 1920, 1000};
const std::vector<long> THIN_FRAME{1, 1, 20, 5};
// Left at the screen's full size by a restore, the frame past the bottom edge.
constexpr Rect RESTORED{1, 20, 1920, 1080};

struct RequestCase {
    const char* desktop;
    DesktopFacts facts;
    std::optional<Rect> want;
};

// Each case as read from the server, the properties as another client left
// them; the answers worked by hand as above.
const RequestCase REQUEST_CASES[] = {
    {"current desktop 1",
     {SCREEN, {SCREEN}, TWO_DESKTOPS, {1}, THIN_FRAME, RESTORED},
     Rect{319, 37, 1280, 960}},
    {"current desktop 4294967295, read back as -1",
     {SCREEN, {SCREEN}, TWO_DESKTOPS, {-1}, THIN_FRAME, RESTORED},
     Rect{319, 27, 1280, 960}},
    {"current desktop 4294967295, held as a positive long",
     {SCREEN, {SCREEN}, TWO_DESKTOPS, {4294967295L}, THIN_FRAME, RESTORED},
     Rect{319, 27, 1280, 960}},
    {"current desktop beyond the list",
     {SCREEN, {SCREEN}, TWO_DESKTOPS, {2}, THIN_FRAME, RESTORED},
     Rect{319, 27, 1280, 960}},
    {"a work area list cut short",
     {SCREEN, {SCREEN}, {0, 0, 1920}, {0}, THIN_FRAME, RESTORED},
     Rect{319, 47, 1280, 960}},
    {"a work area out of reason",
     {SCREEN, {SCREEN}, {0, 0, 99999999, 1040}, {0}, {}, RESTORED},
     Rect{320, 60, 1280, 960}},
    {"frame extents out of reason",
     {SCREEN, {SCREEN}, {}, {}, {-5, 1, 20, 5}, RESTORED},
     Rect{320, 60, 1280, 960}},
    {"frame extents cut short",
     {SCREEN, {SCREEN}, {}, {}, {1, 1, 20}, RESTORED},
     Rect{320, 60, 1280, 960}},
    {"frame extents wider than the monitor",
     {SCREEN, {SCREEN}, {}, {}, {1, 2000, 20, 5}, RESTORED},
     Rect{320, 60, 1280, 960}},
    {"frame extents as wide as the monitor, no room left for the window",
     {SCREEN, {SCREEN}, {}, {}, {960, 960, 20, 5}, RESTORED},
     Rect{320, 60, 1280, 960}},
    {"frame extents taller than the monitor",
     {SCREEN, {SCREEN}, {}, {}, {1, 1, 2000, 5}, RESTORED},
     Rect{320, 60, 1280, 960}},
    {"no monitors known: the screen",
     {SCREEN, {}, {}, {}, THIN_FRAME, RESTORED},
     Rect{319, 47, 1280, 960}},
    {"the centre on the second monitor, not the primary",
     {{0, 0, 3840, 1080}, {LEFT, RIGHT}, {}, {}, {}, {1930, 10, 1920, 1080}},
     Rect{2240, 60, 1280, 960}},
    {"the centre outside every monitor: the one overlapped most",
     {{0, 0, 3840, 1080}, {LEFT, RIGHT}, {}, {}, {}, {1700, 900, 600, 400}},
     Rect{2240, 60, 1280, 960}},
    {"a work area that misses the monitor: the monitor",
     {{0, 0, 3840, 1080}, {LEFT, RIGHT}, {0, 0, 1920, 1050}, {0}, {}, {2000, 100, 1920, 1080}},
     Rect{2240, 60, 1280, 960}},
    {"a work area over both monitors, cut to the window's",
     {{0, 0, 3840, 1080}, {LEFT, RIGHT}, {0, 0, 3840, 1040}, {0}, {}, {2000, 100, 1920, 1080}},
     Rect{2240, 40, 1280, 960}},
    {"as large as the monitor, nothing published (the title bar off the screen)",
     {SCREEN, {SCREEN}, {}, {}, {}, {0, 0, 1920, 1080}},
     Rect{320, 60, 1280, 960}},
    {"as large as the monitor with its frame",
     {SCREEN, {SCREEN}, {}, {}, {0, 0, 37, 0}, {0, 37, 1920, 1043}},
     Rect{320, 41, 1280, 960}},
    {"a restore that already fits",
     {SCREEN, {SCREEN}, TWO_DESKTOPS, {0}, THIN_FRAME, {101, 120, 800, 600}},
     std::nullopt},
    {"a restore that fits the work area to the pixel",
     {SCREEN, {SCREEN}, {0, 0, 1920, 1055}, {0}, {4, 4, 27, 4}, {4, 27, 1912, 1024}},
     std::nullopt},
};

TEST(DesktopFit, RequestFromWhatWasRead) {
    for (const RequestCase& c : REQUEST_CASES) {
        EXPECT_EQ(screen::fit_request(c.facts), c.want) << c.desktop;
    }
}

// A window manager's moves as the backend would see them, one look at a time.
class DesktopFitOnLeaving : public ::testing::Test {
  protected:
    static DesktopFacts at(Rect window) {
        return {SCREEN, {SCREEN}, {0, 0, 1920, 1080}, {0}, THIN_FRAME, window};
    }
    FitStep look(bool full_screen, Rect window, long long now_ms) {
        return fit.look(full_screen, at(window), now_ms);
    }
    screen::FitOnLeaving fit;
};

constexpr Rect FULL{0, 0, 1920, 1080};
constexpr Rect FITTED_PLACE{319, 47, 1280, 960};  // the frame's corner
constexpr Rect FITTED{320, 67, 1280, 960};        // the window inside it
constexpr long long QUIET = screen::FitOnLeaving::QUIET_MS;

TEST_F(DesktopFitOnLeaving, WaitsForTheRestoreThenFitsOnceAndLeavesTheUserAlone) {
    EXPECT_EQ(look(true, FULL, 0).kind, FitStep::none);
    EXPECT_FALSE(fit.watching());
    // The state goes first, the window still full size: no fit yet.
    EXPECT_EQ(look(false, FULL, 1000).kind, FitStep::none);
    EXPECT_EQ(fit.due_ms(), 1000 + QUIET);
    // The restore arrives, overflowing: the quiet time starts again.
    EXPECT_EQ(look(false, RESTORED, 1010).kind, FitStep::none);
    EXPECT_EQ(fit.due_ms(), 1010 + QUIET);
    const FitStep step = look(false, RESTORED, 1010 + QUIET);
    EXPECT_EQ(step.kind, FitStep::fit);
    EXPECT_EQ(step.place, FITTED_PLACE);
    EXPECT_EQ(look(false, FITTED, 1010 + QUIET + 5).kind, FitStep::none);
    EXPECT_EQ(look(false, FITTED, 1010 + 2 * QUIET + 5).kind, FitStep::none);
    EXPECT_FALSE(fit.watching());
    EXPECT_EQ(fit.due_ms(), -1);
    // The user drags it partly off the screen: it stays there.
    EXPECT_EQ(look(false, {1500, 900, 1280, 960}, 5000).kind, FitStep::none);
    EXPECT_EQ(fit.due_ms(), -1);
}

TEST_F(DesktopFitOnLeaving, ARestoreThatFitsIsLeftAsItIs) {
    look(true, FULL, 0);
    look(false, FULL, 100);
    look(false, {101, 120, 800, 600}, 110);
    EXPECT_EQ(look(false, {101, 120, 800, 600}, 110 + QUIET).kind, FitStep::none);
    EXPECT_FALSE(fit.watching());
}

TEST_F(DesktopFitOnLeaving, EachLeavingFitsAgainAndFullScreenIsNeverTouched) {
    for (long long t : {0LL, 10000LL}) {
        look(true, FULL, t);
        look(false, FULL, t + 1);
        EXPECT_EQ(look(false, FULL, t + 1 + QUIET).kind, FitStep::fit) << t;
        look(false, FITTED, t + 1 + 2 * QUIET);
    }
    // Full screen given back while the restore settles: no fit.
    look(true, FULL, 20000);
    look(false, FULL, 20001);
    EXPECT_EQ(look(true, FULL, 20001 + QUIET).kind, FitStep::none);
    EXPECT_EQ(fit.due_ms(), -1);
}

TEST_F(DesktopFitOnLeaving, ASizeRefusedPutsTheMovedWindowBack) {
    // A window manager that keeps the window maximised (its frame as large as
    // the monitor) moves it but keeps its size: the window would hang off the
    // screen, worse than its restore.
    constexpr Rect MAXIMISED{1, 20, 1918, 1055};
    look(true, FULL, 0);
    look(false, MAXIMISED, 1);
    ASSERT_EQ(look(false, MAXIMISED, 1 + QUIET).kind, FitStep::fit);
    look(false, {320, 67, 1918, 1055}, 2 + QUIET);
    const FitStep step = look(false, {320, 67, 1918, 1055}, 2 + 2 * QUIET);
    EXPECT_EQ(step.kind, FitStep::move_back);
    EXPECT_EQ(step.place, (Rect{0, 0, 1918, 1055}));
    // Refused outright, not moved: nothing more to do.
    look(true, FULL, 5000);
    look(false, MAXIMISED, 5001);
    ASSERT_EQ(look(false, MAXIMISED, 5001 + QUIET).kind, FitStep::fit);
    EXPECT_EQ(look(false, MAXIMISED, 5001 + 2 * QUIET).kind, FitStep::none);
}

TEST_F(DesktopFitOnLeaving, ASizeRefusedButMovedToWhereItFitsStaysThere) {
    // The restore hangs off the bottom: its frame, (899, 380) 1002x725, ends at
    // row 1105. The window manager keeps 1000x700 but moves the frame to the
    // corner asked for, where it ends at (1321, 772): inside, so it stays.
    constexpr Rect OFF_THE_BOTTOM{900, 400, 1000, 700};
    look(true, FULL, 0);
    look(false, OFF_THE_BOTTOM, 1);
    const FitStep asked = look(false, OFF_THE_BOTTOM, 1 + QUIET);
    ASSERT_EQ(asked.kind, FitStep::fit);
    ASSERT_EQ(asked.place, FITTED_PLACE);
    look(false, {320, 67, 1000, 700}, 2 + QUIET);
    EXPECT_EQ(look(false, {320, 67, 1000, 700}, 2 + 2 * QUIET).kind, FitStep::none);
    EXPECT_FALSE(fit.watching());
}

struct CoverCase {
    const char* desktop;
    DesktopFacts facts;
    bool covers;
};

const CoverCase COVER_CASES[] = {
    {"the whole screen", {SCREEN, {SCREEN}, {}, {}, {}, SCREEN}, true},
    {"below a 21-pixel panel, the bottom rows off the screen",
     {SCREEN, {SCREEN}, {}, {}, {0, 0, 21, 0}, {0, 21, 1920, 1080}},
     false},
    {"one row short", {SCREEN, {SCREEN}, {}, {}, {}, {0, 0, 1920, 1079}}, false},
    {"no monitors known: the screen", {SCREEN, {}, {}, {}, {}, SCREEN}, true},
    {"the right-hand monitor of two", {{0, 0, 3840, 1080}, {LEFT, RIGHT}, {}, {}, {}, RIGHT}, true},
    {"the left-hand monitor, the right one primary",
     {{0, 0, 3840, 1080}, {RIGHT, LEFT}, {}, {}, {}, LEFT},
     true},
    {"across both monitors",
     {{0, 0, 3840, 1080}, {LEFT, RIGHT}, {}, {}, {}, {0, 0, 3840, 1080}},
     false},
};

TEST(DesktopFullScreen, CoversItsMonitor) {
    for (const CoverCase& c : COVER_CASES) {
        EXPECT_EQ(screen::covers_monitor(c.facts), c.covers) << c.desktop;
    }
}

// A window manager's moves after the window becomes full screen, one look at
// a time: `full_screen` is what the window's state says.
class DesktopFullScreenAgain : public ::testing::Test {
  protected:
    static DesktopFacts at(Rect window, bool viewable = true) {
        DesktopFacts facts{SCREEN, {SCREEN}, {}, {}, {}, window};
        facts.viewable = viewable;
        return facts;
    }
    bool look(bool full_screen, Rect window, long long now_ms, bool viewable = true) {
        return again.look(full_screen, at(window, viewable), now_ms);
    }
    screen::FullScreenAgain again;
};

// Where awesome places a window mapped full screen: below its 21-pixel panel.
constexpr Rect BELOW_PANEL{0, 21, 1920, 1080};
constexpr long long AGAIN_QUIET = screen::FullScreenAgain::QUIET_MS;
constexpr long long ADD_WAIT = screen::FullScreenAgain::ADD_WAIT_MS;

TEST_F(DesktopFullScreenAgain, AWindowOffItsMonitorIsAskedForOnceEachTimeItBecomesFullScreen) {
    // Made full screen, not mapped yet; then placed below the panel.
    EXPECT_FALSE(look(true, FULL, 0, false));
    EXPECT_TRUE(again.watching());
    EXPECT_FALSE(look(true, BELOW_PANEL, 100));
    EXPECT_EQ(again.due_ms(), 100 + AGAIN_QUIET);
    EXPECT_FALSE(again.asking());
    EXPECT_TRUE(look(true, BELOW_PANEL, 100 + AGAIN_QUIET));
    // The state taken away and given back: the window counts as full screen
    // until the addition lands.
    EXPECT_TRUE(again.asking());
    EXPECT_FALSE(look(false, BELOW_PANEL, 110 + AGAIN_QUIET));
    EXPECT_TRUE(again.asking());
    EXPECT_FALSE(look(true, FULL, 120 + AGAIN_QUIET));
    EXPECT_FALSE(again.asking());
    EXPECT_FALSE(again.watching());
    EXPECT_EQ(again.due_ms(), -1);
    // Left and given back, placed below the panel again: asked again, once.
    EXPECT_FALSE(look(false, {320, 70, 1280, 960}, 5000));
    EXPECT_FALSE(look(true, BELOW_PANEL, 6000));
    EXPECT_TRUE(look(true, BELOW_PANEL, 6000 + AGAIN_QUIET));
}

TEST_F(DesktopFullScreenAgain, AWindowThatCoversItsMonitorIsLeftAlone) {
    EXPECT_FALSE(look(true, FULL, 0, false));
    EXPECT_FALSE(look(true, FULL, 50));
    EXPECT_FALSE(look(true, FULL, 50 + AGAIN_QUIET));
    EXPECT_FALSE(again.watching());
    EXPECT_EQ(again.due_ms(), -1);
    // Moved off it later, still full screen: the user's or the window
    // manager's doing, left as it is.
    EXPECT_FALSE(look(true, BELOW_PANEL, 5000));
    EXPECT_EQ(again.due_ms(), -1);
}

TEST_F(DesktopFullScreenAgain, AnUnmappedWindowWaitsForTheNextChangeWithNoTimer) {
    // Not mapped once quiet: covering or not, its place says nothing yet.
    EXPECT_FALSE(look(true, FULL, 0, false));
    EXPECT_FALSE(look(true, FULL, AGAIN_QUIET, false));
    EXPECT_TRUE(again.watching());
    EXPECT_EQ(again.due_ms(), -1);
    // Mapped late, below the panel: the quiet time starts from that change.
    EXPECT_FALSE(look(true, BELOW_PANEL, 5000));
    EXPECT_EQ(again.due_ms(), 5000 + AGAIN_QUIET);
    EXPECT_TRUE(look(true, BELOW_PANEL, 5000 + AGAIN_QUIET));
}

TEST_F(DesktopFullScreenAgain, AWindowManagerThatNeverCompliesIsAskedOnce) {
    look(true, BELOW_PANEL, 0);
    ASSERT_TRUE(look(true, BELOW_PANEL, AGAIN_QUIET));
    // Both carried out before the state was read, the window placed low again.
    for (long long t : {10 + AGAIN_QUIET, 10 + 2 * AGAIN_QUIET, 5000LL, 10000LL}) {
        EXPECT_FALSE(look(true, BELOW_PANEL, t)) << t;
    }
    EXPECT_EQ(again.due_ms(), -1);
    // Full screen taken away and kept away: once the addition has been waited
    // for, the window no longer counts as full screen, so that the fit on
    // leaving full screen takes it over.
    look(false, {320, 70, 1280, 960}, 20000);
    EXPECT_TRUE(again.asking());
    EXPECT_EQ(again.due_ms(), 20000 + ADD_WAIT);
    EXPECT_FALSE(look(false, {320, 70, 1280, 960}, 20000 + ADD_WAIT));
    EXPECT_FALSE(again.asking());
    EXPECT_FALSE(again.watching());
    // Given back and placed low: taken for the addition asked for, not asked
    // again; left and given back once more: asked again, once.
    EXPECT_FALSE(look(true, BELOW_PANEL, 30000));
    EXPECT_FALSE(look(true, BELOW_PANEL, 30000 + AGAIN_QUIET));
    EXPECT_FALSE(again.watching());
    look(false, {320, 70, 1280, 960}, 40000);
    look(true, BELOW_PANEL, 41000);
    EXPECT_TRUE(look(true, BELOW_PANEL, 41000 + AGAIN_QUIET));
}

// A window manager that carries out one state request at a time, 300 ms
// apart, the removal and the addition each landing after the quiet time.
TEST_F(DesktopFullScreenAgain, ASlowWindowManagersRemovalAndAdditionAreTheProgramsOwn) {
    look(true, BELOW_PANEL, 0);
    ASSERT_TRUE(look(true, BELOW_PANEL, AGAIN_QUIET));
    EXPECT_EQ(again.due_ms(), -1);
    const long long asked = AGAIN_QUIET;
    EXPECT_FALSE(look(false, {0, 21, 1920, 1080}, asked + 300));
    EXPECT_TRUE(again.asking());
    EXPECT_FALSE(look(false, {0, 21, 1920, 1080}, asked + 300 + AGAIN_QUIET));
    EXPECT_TRUE(again.asking());
    EXPECT_FALSE(look(true, BELOW_PANEL, asked + 600));
    EXPECT_FALSE(again.asking());
    for (long long t : {asked + 600 + AGAIN_QUIET, asked + 5000}) {
        EXPECT_FALSE(look(true, BELOW_PANEL, t)) << t;
    }
    EXPECT_FALSE(again.watching());
    EXPECT_EQ(again.due_ms(), -1);
    // Slower still: the addition lands after the removal has been waited for.
    again = screen::FullScreenAgain{};
    look(true, BELOW_PANEL, 0);
    ASSERT_TRUE(look(true, BELOW_PANEL, asked));
    look(false, {0, 21, 1920, 1080}, asked + 3000);
    EXPECT_FALSE(look(false, {0, 21, 1920, 1080}, asked + 3000 + ADD_WAIT));
    EXPECT_FALSE(again.asking());
    for (long long t : {asked + 6000, asked + 6000 + AGAIN_QUIET, asked + 9000}) {
        EXPECT_FALSE(look(true, BELOW_PANEL, t)) << t;
    }
    EXPECT_EQ(again.due_ms(), -1);
}

TEST_F(DesktopFullScreenAgain, FullScreenLeftWhileSettlingAsksNothing) {
    look(true, BELOW_PANEL, 0);
    EXPECT_FALSE(look(false, BELOW_PANEL, 100));
    EXPECT_FALSE(look(false, BELOW_PANEL, 100 + AGAIN_QUIET));
    EXPECT_FALSE(again.watching());
    EXPECT_EQ(again.due_ms(), -1);
}

}  // namespace
