// The desktop as the window backend sees it. Every call here runs on the
// window thread, on the window's own connection (or, at start, on a
// connection of its own), and returns at once.
#include "screen/desktop_x11.h"

#include <X11/Xatom.h>
#include <X11/extensions/Xrandr.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "screen/core.h"

namespace screen {

namespace {

struct Atoms {
    Atom state, full_screen, frame_extents, work_area, current_desktop, check, manager_selection;
};
Atoms g_atoms{};
bool g_monitors_known = false;  // the server speaks RandR 1.5 or later

// An X error on the thread that set `t_trapping` is noted there instead of
// ending the process (Xlib's default): a window another client owns may be
// gone between two requests. Errors elsewhere go to the handler before.
thread_local bool t_trapping = false;
thread_local bool t_trapped = false;
XErrorHandler g_next_handler = nullptr;

int on_error(Display* dpy, XErrorEvent* error) {
    if (t_trapping) {
        t_trapped = true;
        return 0;
    }
    return g_next_handler(dpy, error);
}

// The 32-bit items of a property, empty when it is missing or of another type.
std::vector<long> property(Display* dpy, Window window, Atom name, Atom type) {
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<long> items;
    if (XGetWindowProperty(dpy, window, name, 0, 1024, False, type, &actual, &format, &count,
                           &after, &data) == Success &&
        actual == type && format == 32) {
        const long* values = reinterpret_cast<const long*>(data);
        items.assign(values, values + count);
    }
    if (data != nullptr) {
        XFree(data);
    }
    return items;
}

// The window named by a WINDOW property, None when there is none.
Window window_property(Display* dpy, Window window, Atom name) {
    const std::vector<long> items = property(dpy, window, name, XA_WINDOW);
    return items.empty() ? None : static_cast<Window>(items[0]);
}

Rect root_rect(Display* dpy) {
    Window root = None;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    XGetGeometry(dpy, DefaultRootWindow(dpy), &root, &x, &y, &width, &height, &border, &depth);
    return {0, 0, static_cast<int>(width), static_cast<int>(height)};
}

// The active monitors, the primary first; empty without RandR 1.5.
std::vector<Rect> monitors(Display* dpy) {
    std::vector<Rect> out;
    if (!g_monitors_known) {
        return out;
    }
    int count = 0;
    XRRMonitorInfo* info = XRRGetMonitors(dpy, DefaultRootWindow(dpy), True, &count);
    for (int i = 0; i < count; ++i) {
        const Rect rect{info[i].x, info[i].y, info[i].width, info[i].height};
        if (info[i].primary) {
            out.insert(out.begin(), rect);
        } else {
            out.push_back(rect);
        }
    }
    if (info != nullptr) {
        XRRFreeMonitors(info);
    }
    return out;
}

Rect intersection(const Rect& a, const Rect& b) {
    const int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.width, b.x + b.width);
    const int bottom = std::min(a.y + a.height, b.y + b.height);
    return {left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

bool inside(const Rect& inner, const Rect& outer) { return intersection(inner, outer) == inner; }

}  // namespace

Rect fitted_window(const Rect& area, const Extents& frame) {
    const int room_width = area.width - frame.left - frame.right;
    const int room_height = area.height - frame.top - frame.bottom;
    const int times = std::min(room_width / WIDTH, room_height / HEIGHT);
    int width = WIDTH * times, height = HEIGHT * times;
    if (times < 1) {
        width = std::clamp(room_width, 1, WIDTH);
        height = std::clamp(room_height, 1, HEIGHT);
    }
    return {area.x + (area.width - (width + frame.left + frame.right)) / 2,
            area.y + (area.height - (height + frame.top + frame.bottom)) / 2, width, height};
}

int learn_desktop(Display* dpy) {
    auto atom = [dpy](const char* name) { return XInternAtom(dpy, name, False); };
    char selection[32];
    std::snprintf(selection, sizeof selection, "WM_S%d", DefaultScreen(dpy));
    g_atoms = {
        atom("_NET_WM_STATE"), atom("_NET_WM_STATE_FULLSCREEN"), atom("_NET_FRAME_EXTENTS"),
        atom("_NET_WORKAREA"), atom("_NET_CURRENT_DESKTOP"),     atom("_NET_SUPPORTING_WM_CHECK"),
        atom(selection)};
    if (g_next_handler == nullptr) {
        g_next_handler = XSetErrorHandler(on_error);
    }
    int event_base = 0, error_base = 0, major = 0, minor = 0;
    if (!XRRQueryExtension(dpy, &event_base, &error_base) ||
        !XRRQueryVersion(dpy, &major, &minor)) {
        return 0;
    }
    g_monitors_known = major > 1 || (major == 1 && minor >= 5);
    return event_base + RRScreenChangeNotify;
}

int watch_desktop(Display* dpy) {
    const int screen_change = learn_desktop(dpy);
    if (screen_change != 0) {
        XRRSelectInput(dpy, DefaultRootWindow(dpy), RRScreenChangeNotifyMask);
    }
    return screen_change;
}

bool window_manager_runs(Display* dpy) {
    const Window root = DefaultRootWindow(dpy);
    XWindowAttributes attributes;
    if (XGetWindowAttributes(dpy, root, &attributes) != 0 &&
        (attributes.all_event_masks & SubstructureRedirectMask) != 0) {
        return true;
    }
    if (XGetSelectionOwner(dpy, g_atoms.manager_selection) != None) {
        return true;
    }
    // The check window must name itself: a window manager that ended may
    // have left the root's property behind, naming a window that is gone.
    const Window check = window_property(dpy, root, g_atoms.check);
    if (check == None) {
        return false;
    }
    t_trapping = true;
    t_trapped = false;
    const Window named = window_property(dpy, check, g_atoms.check);
    XSync(dpy, False);
    t_trapping = false;
    return !t_trapped && named == check;
}

Rect home_monitor(Display* dpy) {
    const std::vector<Rect> found = monitors(dpy);
    return found.empty() ? root_rect(dpy) : found.front();
}

bool full_screen_state(Display* dpy, Window window) {
    for (const long state : property(dpy, window, g_atoms.state, XA_ATOM)) {
        if (static_cast<Atom>(state) == g_atoms.full_screen) {
            return true;
        }
    }
    return false;
}

Fit fit_in_work_area(Display* dpy, Window window) {
    const Window root = DefaultRootWindow(dpy);
    XWindowAttributes attributes;
    Window child = None;
    int x = 0, y = 0;
    if (XGetWindowAttributes(dpy, window, &attributes) == 0 ||
        XTranslateCoordinates(dpy, window, root, 0, 0, &x, &y, &child) == 0) {
        return {false, {}};
    }
    Extents frame{0, 0, 0, 0};
    const std::vector<long> extents = property(dpy, window, g_atoms.frame_extents, XA_CARDINAL);
    if (extents.size() == 4) {
        frame = {static_cast<int>(extents[0]), static_cast<int>(extents[1]),
                 static_cast<int>(extents[2]), static_cast<int>(extents[3])};
    }
    // The work area of the current desktop; the window manager gives one
    // for the whole X screen, so it is cut to the monitor the window is on.
    Rect area = root_rect(dpy);
    const std::vector<long> desktop = property(dpy, root, g_atoms.current_desktop, XA_CARDINAL);
    const std::vector<long> areas = property(dpy, root, g_atoms.work_area, XA_CARDINAL);
    const std::size_t at = desktop.empty() ? 0 : static_cast<std::size_t>(desktop[0]) * 4;
    if (at + 4 <= areas.size()) {
        area = {static_cast<int>(areas[at]), static_cast<int>(areas[at + 1]),
                static_cast<int>(areas[at + 2]), static_cast<int>(areas[at + 3])};
    }
    // The monitor holding the window's centre, else the home monitor.
    const Rect centre{x + attributes.width / 2, y + attributes.height / 2, 1, 1};
    std::vector<Rect> found = monitors(dpy);
    if (found.empty()) {
        found.push_back(root_rect(dpy));
    }
    const auto holding =
        std::find_if(found.begin(), found.end(), [&](const Rect& m) { return inside(centre, m); });
    const Rect monitor = holding != found.end() ? *holding : found.front();
    const Rect on_monitor = intersection(area, monitor);
    if (on_monitor.width > 0 && on_monitor.height > 0) {
        area = on_monitor;
    }
    const Rect framed{x - frame.left, y - frame.top, attributes.width + frame.left + frame.right,
                      attributes.height + frame.top + frame.bottom};
    if (inside(framed, area)) {
        return {false, {}};
    }
    return {true, fitted_window(area, frame)};
}

bool is_fit_property(Atom atom) { return atom == g_atoms.state || atom == g_atoms.frame_extents; }

}  // namespace screen
