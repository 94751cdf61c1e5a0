// What the window backend needs to know of the desktop it runs on: whether a
// window manager runs, the monitors of the X screen, and where an ordinary
// (not full-screen) window fits. It brings Xlib's macros, so only the window
// backend and its own test include it.
#pragma once

#include <X11/Xlib.h>

namespace screen {

struct Rect {
    int x, y, width, height;
    bool operator==(const Rect&) const = default;
};

// The frame a window manager puts around a window: _NET_FRAME_EXTENTS.
struct Extents {
    int left, right, top, bottom;
};

// The window with its frame: 640x480 or the largest whole multiple of it that
// fits in `area`, centred there. On an area too small even for 640x480 and the
// frame, the window takes what room there is. Returns the frame's top-left
// corner with the window's own size, as a configure request gives them.
Rect fitted_window(const Rect& area, const Extents& frame);

// Interns the atoms the calls below read and asks which RandR the server
// speaks; returns the event type of a screen change (0 without RandR). Once
// per connection, before the calls below.
int learn_desktop(Display* dpy);

// As learn_desktop, and selects the root's RandR screen changes, so that
// they arrive as events of the type returned.
int watch_desktop(Display* dpy);

// True when some client manages the windows of the display's screen: it holds
// SubstructureRedirect on the root, owns WM_S<screen>, or names a live
// check window in _NET_SUPPORTING_WM_CHECK.
bool window_manager_runs(Display* dpy);

// The monitor a window with no window manager covers: the primary, else the
// first; the whole X screen where RandR names none.
Rect home_monitor(Display* dpy);

// True unless a window manager that runs has taken the full-screen state off
// the window (or never set it).
bool full_screen_state(Display* dpy, Window window);

// Where the window must go so that it fits, with its frame, in the window
// manager's work area on its monitor; `needed` false when it already does.
struct Fit {
    bool needed;
    Rect request;
};
Fit fit_in_work_area(Display* dpy, Window window);

// The atoms whose change on the window calls for a new look at its fit.
bool is_fit_property(Atom atom);

}  // namespace screen
