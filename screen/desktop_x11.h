// The desktop as the window backend reads it from the X server: whether a
// window manager runs, the monitors, and the facts an ordinary window's place
// is decided from (desktop.h). It brings Xlib's macros, so only the window
// backend includes it.
#pragma once

#include <X11/Xlib.h>

#include "screen/desktop.h"

namespace screen {

// The atoms the desktop is read and asked through, interned once.
struct DesktopAtoms {
    Atom state, full_screen, maximised_vert, maximised_horz, frame_extents, work_area,
        current_desktop, check, wm_state, supported, move_resize, manager_selection, active_window;
};
const DesktopAtoms& desktop_atoms();

// Interns the atoms (the first time) and asks which RandR the server speaks;
// returns the event type of a screen change (0 without RandR). On the
// window's connection, before the calls below: atoms are the server's and
// last until it resets, which it does not while that connection stays open.
int learn_desktop(Display* dpy);

// As learn_desktop, and selects the root's RandR screen changes, so that
// they arrive as events of the type returned. Only changes of the screen
// (its size, its outputs) are followed: monitors set up within an unchanged
// screen (xrandr --setmonitor) send no event at all, and are seen at the next
// screen change.
int watch_desktop(Display* dpy);

// A window manager runs when some client holds the root (below); its live
// check window, when it has one, is watched for its end.

// True when some client holds SubstructureRedirect on the root or owns
// WM_S<screen>.
bool manager_holds_root(Display* dpy);

// The live check window of the window manager, one that names itself; None
// when there is none.
Window manager_check_window(Display* dpy);

// The monitor a window with no window manager covers: the primary, else the
// first; the whole X screen where RandR names none.
Rect home_monitor(Display* dpy);

// True while the window's _NET_WM_STATE holds the full-screen state.
bool full_screen_state(Display* dpy, Window window);

// Sets the window's _NET_WM_STATE to full screen, as only the window itself
// may while no window manager runs, so that one that comes takes it on full
// screen.
void set_full_screen_state(Display* dpy, Window window);

// What the running window manager offers, from the root's _NET_SUPPORTED.
struct ManagerOffers {
    bool full_screen = false;  // _NET_WM_STATE_FULLSCREEN
    bool move_resize = false;  // _NET_MOVERESIZE_WINDOW
};
ManagerOffers manager_offers(Display* dpy);

// Asks the window manager to add or remove states of the window (the second
// may be None).
void ask_state(Display* dpy, Window window, bool add, Atom first, Atom second);

// Asks for the window's frame to have its top-left corner at `place`'s x, y
// and the window to be `place`'s size: through _NET_MOVERESIZE_WINDOW, whose
// corner is the frame's in every window manager that offers it, else through
// a configure request, which some window managers read as the window's own
// corner. With `size` false, only the corner is asked for.
void move_resize(Display* dpy, Window window, const ManagerOffers& offers, const Rect& place,
                 bool size);

// True once a window manager has taken the window on (its WM_STATE is set).
bool taken_on(Display* dpy, Window window);

// Asks the window manager to make the window the active one, with the focus.
void ask_activation(Display* dpy, Window window);

// The facts the ordinary window's place is decided from.
DesktopFacts read_desktop(Display* dpy, Window window);

}  // namespace screen
