// The ordinary window's place, from the facts read of the desktop.
#include "screen/desktop.h"

#include <algorithm>
#include <cstdint>

#include "screen/core.h"

namespace screen {

namespace {

// When the rectangles miss each other the result has zero width or height but keeps the larger
// origins: {0,0,10,10} and {20,0,5,5} give {20,0,0,5}.
Rect intersection(const Rect& a, const Rect& b) {
    const int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.width, b.x + b.width);
    const int bottom = std::min(a.y + a.height, b.y + b.height);
    return {left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

// Holds exactly when clipping leaves `inner` unchanged; a 1x1 point on a monitor's right or bottom
// edge, x equal to m.x + m.width, is outside.
bool inside(const Rect& inner, const Rect& outer) { return intersection(inner, outer) == inner; }

bool empty(const Rect& r) { return r.width <= 0 || r.height <= 0; }

long long area_of(const Rect& r) { return static_cast<long long>(r.width) * r.height; }

// A rectangle from four property items, empty when any lies outside what a
// screen coordinate can be.
Rect rect_of(const long* items) {
    // Beyond ±65536 the items are rejected as a whole, and the all-zero rectangle returned is
    // empty, so fit_area falls back to the monitor; this also keeps the long-to-int casts in
    // range.
    constexpr long LIMIT = 1 << 16;
    for (int i = 0; i < 4; ++i) {
        if (items[i] < -LIMIT || items[i] > LIMIT) {
            return {};
        }
    }
    return {static_cast<int>(items[0]), static_cast<int>(items[1]), static_cast<int>(items[2]),
            static_cast<int>(items[3])};
}

Rect framed(const Rect& window, const Extents& frame) {
    return {window.x - frame.left, window.y - frame.top, window.width + frame.left + frame.right,
            window.height + frame.top + frame.bottom};
}

}  // namespace

Rect fitted_window(const Rect& area, const Extents& frame) {
    const int room_width = area.width - frame.left - frame.right;
    const int room_height = area.height - frame.top - frame.bottom;
    // The largest whole scale that fits the room: a 1920x1080 area with a 30-pixel title bar
    // leaves 1920x1050, so times is min(3, 2) = 2 and the window is 1280x960.
    const int times = std::min(room_width / WIDTH, room_height / HEIGHT);
    int width = WIDTH * times, height = HEIGHT * times;
    if (times < 1) {
        // The lower bound of 1 keeps the size positive even when the frame alone is larger than
        // the area.
        width = std::clamp(room_width, 1, WIDTH);
        height = std::clamp(room_height, 1, HEIGHT);
    }
    // Centres the framed window: for the example above, x is area.x + 320 and y is area.y + (1080
    // - 990) / 2 = area.y + 45.
    return {area.x + (area.width - (width + frame.left + frame.right)) / 2,
            area.y + (area.height - (height + frame.top + frame.bottom)) / 2, width, height};
}

Rect window_monitor(const DesktopFacts& facts) {
    if (facts.monitors.empty()) {
        return facts.screen;
    }
    // The first monitor holding the centre wins, so monitors that overlap resolve to the one
    // listed earliest.
    const Rect centre{facts.window.x + facts.window.width / 2,
                      facts.window.y + facts.window.height / 2, 1, 1};
    const auto holding = std::find_if(facts.monitors.begin(), facts.monitors.end(),
                                      [&](const Rect& m) { return inside(centre, m); });
    if (holding != facts.monitors.end()) {
        return *holding;
    }
    // max_element keeps the first of equals: the primary when none is overlapped.
    return *std::max_element(
        facts.monitors.begin(), facts.monitors.end(), [&](const Rect& a, const Rect& b) {
            return area_of(intersection(a, facts.window)) < area_of(intersection(b, facts.window));
        });
}

Rect fit_area(const DesktopFacts& facts) {
    const Rect monitor = window_monitor(facts);
    // Four longs per desktop; a trailing partial group is ignored.
    const std::size_t desktops = facts.work_areas.size() / 4;
    if (desktops == 0) {
        return monitor;
    }
    // A CARDINAL of 32 bits, whatever sign the long it came in carries.
    std::size_t desktop = 0;
    if (!facts.current_desktop.empty()) {
        desktop = static_cast<std::uint32_t>(facts.current_desktop[0]);
    }
    // A current desktop naming none (a negative long arrives here as a large CARDINAL) falls back
    // to desktop 0.
    if (desktop >= desktops) {
        desktop = 0;
    }
    const Rect on_monitor = intersection(rect_of(&facts.work_areas[desktop * 4]), monitor);
    return empty(on_monitor) ? monitor : on_monitor;
}

Extents frame_of(const DesktopFacts& facts) {
    if (facts.frame_extents.size() != 4) {
        return {0, 0, 0, 0};
    }
    const Rect monitor = window_monitor(facts);
    const auto& e = facts.frame_extents;
    // Each item must be non-negative, and left plus right and top plus bottom must each be less
    // than the monitor's width and height; otherwise the frame counts as none.
    const bool sane = std::all_of(e.begin(), e.end(), [](long v) { return v >= 0; }) &&
                      e[0] + e[1] < monitor.width && e[2] + e[3] < monitor.height;
    if (!sane) {
        return {0, 0, 0, 0};
    }
    return {static_cast<int>(e[0]), static_cast<int>(e[1]), static_cast<int>(e[2]),
            static_cast<int>(e[3])};
}

bool window_fits(const DesktopFacts& facts) {
    const Rect outer = framed(facts.window, frame_of(facts));
    const Rect monitor = window_monitor(facts);
    // A frame exactly the monitor's size counts as not fitting even when the fit area is that
    // whole monitor.
    const bool as_large_as_monitor = outer.width >= monitor.width && outer.height >= monitor.height;
    return inside(outer, fit_area(facts)) && !as_large_as_monitor;
}

std::optional<Rect> fit_request(const DesktopFacts& facts) {
    if (window_fits(facts)) {
        return std::nullopt;
    }
    return fitted_window(fit_area(facts), frame_of(facts));
}

bool covers_monitor(const DesktopFacts& facts) { return facts.window == window_monitor(facts); }

bool FitOnLeaving::watching() const { return phase_ == Phase::settling || phase_ == Phase::asked; }

FitStep FitOnLeaving::look(bool full_screen, const DesktopFacts& facts, long long now_ms) {
    if (full_screen) {
        // Any full-screen look puts the phase back and drops a pending quiet time, so full screen
        // given back mid-settle cancels the fit.
        phase_ = Phase::full_screen;
        due_ms_ = -1;
        return {};
    }
    switch (phase_) {
        case Phase::full_screen:
            // Nothing is judged on the first look after leaving, since the window manager restores
            // size and frame after taking the state away.
            phase_ = Phase::settling;
            due_ms_ = now_ms + QUIET_MS;
            return {};
        case Phase::done:
            return {};
        case Phase::settling:
        case Phase::asked:
            break;
    }
    // Still changing: wait for the window manager to be done.
    if (now_ms < due_ms_) {
        // A look before the due time means something changed, so the quiet time starts over: a
        // change at 100 ms after one at 0 moves the look to 350.
        due_ms_ = now_ms + QUIET_MS;
        return {};
    }
    const Extents frame = frame_of(facts);
    const Rect outer = framed(facts.window, frame);
    if (phase_ == Phase::settling) {
        const std::optional<Rect> request = fit_request(facts);
        if (!request) {
            phase_ = Phase::done;
            due_ms_ = -1;
            return {};
        }
        phase_ = Phase::asked;
        due_ms_ = now_ms + QUIET_MS;
        asked_ = *request;
        // Kept in the same form as a move_back place, frame corner with window size, so it can be
        // handed back as it is.
        restored_ = {outer.x, outer.y, facts.window.width, facts.window.height};
        return {FitStep::fit, *request};
    }
    // Asked: a window manager that kept the size it restored but moved the
    // window may have left it worse off than before; put it back.
    phase_ = Phase::done;
    due_ms_ = -1;
    const bool size_refused =
        facts.window.width != asked_.width || facts.window.height != asked_.height;
    const bool moved = outer.x != restored_.x || outer.y != restored_.y;
    // Moved back only when the size asked for was refused, the frame moved, and where it now
    // stands does not fit.
    if (size_refused && moved && !window_fits(facts)) {
        return {FitStep::move_back, restored_};
    }
    return {};
}

bool FullScreenAgain::watching() const {
    return phase_ == Phase::settling || phase_ == Phase::asked;
}

bool FullScreenAgain::look(bool full_screen, const DesktopFacts& facts, long long now_ms) {
    if (phase_ == Phase::asked) {
        if (!full_screen) {
            // The first read of the state off starts the ADD_WAIT_MS wait; later off reads leave
            // the deadline where it is.
            if (!removed_) {
                removed_ = true;
                due_ms_ = now_ms + ADD_WAIT_MS;
            } else if (now_ms >= due_ms_) {
                // Off for good: left, or the addition dropped or still to come.
                phase_ = Phase::other;
                due_ms_ = -1;
                addition_owed_ = true;
            }
            return false;
        }
        // On again after reading off, or already over its monitor, ends the request.
        if (removed_ || covers_monitor(facts)) {
            phase_ = Phase::done;
            due_ms_ = -1;
        }
        return false;
    }
    if (!full_screen) {
        phase_ = Phase::other;
        due_ms_ = -1;
        return false;
    }
    if (phase_ == Phase::other) {
        // The addition asked for, landing late, is no new full screen.
        phase_ = addition_owed_ ? Phase::done : Phase::settling;
        due_ms_ = addition_owed_ ? -1 : now_ms + QUIET_MS;
        addition_owed_ = false;
        return false;
    }
    if (phase_ == Phase::done) {
        return false;
    }
    // Settling: still changing, or waiting for the window manager to map the
    // window (with no time set, the next change starts the quiet time).
    if (due_ms_ < 0 || now_ms < due_ms_) {
        due_ms_ = now_ms + QUIET_MS;
        return false;
    }
    // Not mapped yet: no time is kept, and the next change, the mapping itself, starts a new quiet
    // time.
    if (!facts.viewable) {
        due_ms_ = -1;
        return false;
    }
    due_ms_ = -1;
    if (covers_monitor(facts)) {
        phase_ = Phase::done;
        return false;
    }
    phase_ = Phase::asked;
    // The caller takes full screen away and gives it back; removed_ starts false so the off read
    // that follows is awaited afresh.
    removed_ = false;
    return true;
}

}  // namespace screen
