// Where an ordinary window goes on the desktop, decided from what was read of
// it: plain arithmetic, no window system, so that every case can be tested
// from a table. The window backend reads the facts (desktop_x11.h) and carries
// out what comes back.
#pragma once

#include <optional>
#include <vector>

namespace screen {

struct Rect {
    int x, y, width, height;
    bool operator==(const Rect&) const = default;
};

// The frame a window manager puts around a window.
struct Extents {
    int left, right, top, bottom;
};

// The window with its frame: 640x480 or the largest whole multiple of it that
// fits in `area`, centred there. On an area too small even for 640x480 and the
// frame, the window takes what room there is. Returns the frame's top-left
// corner with the window's own size, as a configure request gives them.
Rect fitted_window(const Rect& area, const Extents& frame);

// The desktop as read from the X server, property values exactly as another
// client left them: nothing here is trusted until checked.
struct DesktopFacts {
    Rect screen;                        // the whole X screen
    std::vector<Rect> monitors;         // the active monitors, the primary first; may be none
    std::vector<long> work_areas;       // _NET_WORKAREA: x, y, width, height for each desktop
    std::vector<long> current_desktop;  // _NET_CURRENT_DESKTOP: one item when set
    std::vector<long> frame_extents;    // _NET_FRAME_EXTENTS: left, right, top, bottom
    Rect window;                        // the window on the screen, without its frame
    bool viewable = false;              // the window is mapped, and its ancestors are
};

// The monitor the window is on: the one holding its centre, else the one it
// overlaps most, else the first; the whole screen when none is known.
Rect window_monitor(const DesktopFacts& facts);

// The room for an ordinary window: the current desktop's work area (desktop
// 0's when the index names none; the screen when there is no work area) cut to
// the window's monitor, or that monitor when the work area misses it.
Rect fit_area(const DesktopFacts& facts);

// The window's frame; none when the extents are missing or out of reason.
Extents frame_of(const DesktopFacts& facts);

// True when the window with its frame lies inside its fit area and is not as
// large as its monitor (a window manager that restores a window at the
// monitor's full size leaves its own title bar off the screen).
bool window_fits(const DesktopFacts& facts);

// What to ask for so that the window fits: nothing when it already does.
std::optional<Rect> fit_request(const DesktopFacts& facts);

// True when the window itself lies exactly over its monitor.
bool covers_monitor(const DesktopFacts& facts);

// What the window backend does next about the window's place.
struct FitStep {
    enum Kind {
        none,       // nothing
        fit,        // drop the maximised states, then ask for `place`
        move_back,  // the size was refused: put the frame's top-left back at `place`
    };
    Kind kind = none;
    Rect place{};
};

// The window is fitted once each time full screen is left, and only when the
// window manager's own restore does not fit; the window manager and the user
// own its place the rest of the time. A window manager takes the full-screen
// state away first and restores the window's size and frame after, so the
// look that counts is the one after a quiet time with no change. Times are
// milliseconds of a steady clock.
class FitOnLeaving {
  public:
    static constexpr long long QUIET_MS = 250;

    // True while the window's place and frame matter (between full screen
    // left and the fit done); otherwise only the full-screen state does.
    bool watching() const;

    // A look at the window after a change, or at the time `due_ms` named.
    // Returns what to do.
    FitStep look(bool full_screen, const DesktopFacts& facts, long long now_ms);

    // When to look again if nothing changes before; -1 for never.
    long long due_ms() const { return due_ms_; }

  private:
    enum class Phase { full_screen, settling, asked, done };
    Phase phase_ = Phase::full_screen;
    long long due_ms_ = -1;
    Rect asked_{};
    Rect restored_{};  // the frame's top-left corner and the window's size the restore gave
};

// Some window managers (awesome) place a window mapped with its full-screen
// state already set below their panel, its bottom rows off the screen, though
// its state says full screen; taking full screen away and giving it back has
// them place it over its monitor. Each time the window becomes full screen,
// once the window manager has settled (QUIET_MS with no change) and the window
// is mapped, it is looked at once: when it does not cover its monitor, full
// screen is asked for again that way, once, so that a window manager that never
// complies is not asked again until the window next becomes full screen.
//
// The removal and the addition asked for are the program's own: however
// slowly the window manager carries them out, the state read off and then on
// again is neither full screen left nor full screen given. The request is
// over once the state has read off and on again, or once the window covers
// its monitor (a window manager that carried out both before the state was
// read); until then the window counts as full screen. A state that reads off
// for ADD_WAIT_MS on end was left for good (or the addition was dropped): the
// window no longer counts as full screen, and the addition, should it land
// later, still counts as the program's own. Times are milliseconds of a
// steady clock.
class FullScreenAgain {
  public:
    static constexpr long long QUIET_MS = FitOnLeaving::QUIET_MS;
    static constexpr long long ADD_WAIT_MS = 2000;

    // True while the window's place matters: from the window becoming full
    // screen until it has been looked at, and while the request is carried out.
    bool watching() const;

    // True from the request until it is over (see above): the window counts
    // as full screen meanwhile, whatever its state says on the way, so that
    // full screen taken away for a moment starts no fit.
    bool asking() const { return phase_ == Phase::asked; }

    // A look at the window after a change, or at the time `due_ms` named;
    // `full_screen` is true when its state says full screen under a window
    // manager that offers it. Returns true when full screen is to be taken
    // away and given back now.
    bool look(bool full_screen, const DesktopFacts& facts, long long now_ms);

    // When to look again if nothing changes before; -1 for never.
    long long due_ms() const { return due_ms_; }

  private:
    enum class Phase { other, settling, asked, done };
    Phase phase_ = Phase::other;
    long long due_ms_ = -1;
    bool removed_ = false;        // asked: the state has read off since the request
    bool addition_owed_ = false;  // the addition asked for has not been seen
};

}  // namespace screen
