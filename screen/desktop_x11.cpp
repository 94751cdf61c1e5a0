// The desktop as the window backend sees it. Every call here runs on the
// window's own connection: at start inside the GL library's initialisation,
// then on the window thread. Each is a request or a few round trips; none
// waits on another client.
#include "screen/desktop_x11.h"

#include <X11/Xatom.h>
#include <X11/extensions/Xrandr.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "screen/x_errors.h"

namespace screen {

namespace {

DesktopAtoms g_atoms{};
bool g_monitors_known = false;  // the server speaks RandR 1.5 or later

// The 32-bit items of a property, empty when it is missing or of another type.
std::vector<long> property(Display* dpy, Window window, Atom name, Atom type) {
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<long> items;
    if (XGetWindowProperty(dpy, window, name, 0, 1024, False, type, &actual, &format, &count,
                           &after, &data) == Success &&
        actual == type && format == 32 && data != nullptr) {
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

// The window a root's check property names, when it still exists and names
// itself as a window manager's check window does.
bool live_check_window(Display* dpy, Window check) {
    BadWindowTrap trap(dpy, check);
    const Window named = window_property(dpy, check, g_atoms.check);
    return !trap.caught() && named == check;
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

// A request to the window manager about `window`: a client message of
// `type` sent to the root, where the window manager listens.
void ask_window_manager(Display* dpy, Window window, Atom type, const std::array<long, 5>& items) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = type;
    event.xclient.format = 32;
    std::copy(items.begin(), items.end(), event.xclient.data.l);
    XSendEvent(dpy, DefaultRootWindow(dpy), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

}  // namespace

const DesktopAtoms& desktop_atoms() { return g_atoms; }

int learn_desktop(Display* dpy) {
    if (g_atoms.state == None) {
        char selection[32];
        std::snprintf(selection, sizeof selection, "WM_S%d", DefaultScreen(dpy));
        const char* names[] = {"_NET_WM_STATE",
                               "_NET_WM_STATE_FULLSCREEN",
                               "_NET_WM_STATE_MAXIMIZED_VERT",
                               "_NET_WM_STATE_MAXIMIZED_HORZ",
                               "_NET_FRAME_EXTENTS",
                               "_NET_WORKAREA",
                               "_NET_CURRENT_DESKTOP",
                               "_NET_SUPPORTING_WM_CHECK",
                               "WM_STATE",
                               "_NET_SUPPORTED",
                               "_NET_MOVERESIZE_WINDOW",
                               selection,
                               "_NET_ACTIVE_WINDOW"};
        constexpr int COUNT = sizeof names / sizeof names[0];
        Atom atoms[COUNT];
        XInternAtoms(dpy, const_cast<char**>(names), COUNT, False, atoms);
        g_atoms = {atoms[0], atoms[1], atoms[2], atoms[3],  atoms[4],  atoms[5], atoms[6],
                   atoms[7], atoms[8], atoms[9], atoms[10], atoms[11], atoms[12]};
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

bool manager_holds_root(Display* dpy) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(dpy, DefaultRootWindow(dpy), &attributes) != 0 &&
        (attributes.all_event_masks & SubstructureRedirectMask) != 0) {
        return true;
    }
    return XGetSelectionOwner(dpy, g_atoms.manager_selection) != None;
}

Window manager_check_window(Display* dpy) {
    // A window manager that ended may have left the root's property behind,
    // naming a window that is gone or, by now, some other client's.
    const Window check = window_property(dpy, DefaultRootWindow(dpy), g_atoms.check);
    return check != None && live_check_window(dpy, check) ? check : None;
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

void set_full_screen_state(Display* dpy, Window window) {
    XChangeProperty(dpy, window, g_atoms.state, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&g_atoms.full_screen), 1);
}

ManagerOffers manager_offers(Display* dpy) {
    ManagerOffers offers;
    for (const long item : property(dpy, DefaultRootWindow(dpy), g_atoms.supported, XA_ATOM)) {
        const Atom atom = static_cast<Atom>(item);
        offers.full_screen = offers.full_screen || atom == g_atoms.full_screen;
        offers.move_resize = offers.move_resize || atom == g_atoms.move_resize;
    }
    return offers;
}

void ask_state(Display* dpy, Window window, bool add, Atom first, Atom second) {
    // _NET_WM_STATE_ADD or _NET_WM_STATE_REMOVE; 1: asked by an application.
    ask_window_manager(dpy, window, g_atoms.state,
                       {add ? 1 : 0, static_cast<long>(first), static_cast<long>(second), 1, 0});
}

void move_resize(Display* dpy, Window window, const ManagerOffers& offers, const Rect& place,
                 bool size) {
    if (!offers.move_resize) {
        if (size) {
            XMoveResizeWindow(dpy, window, place.x, place.y, static_cast<unsigned>(place.width),
                              static_cast<unsigned>(place.height));
        } else {
            XMoveWindow(dpy, window, place.x, place.y);
        }
        return;
    }
    // North-west gravity, x and y given (and width and height with `size`),
    // asked by an application.
    const long flags = NorthWestGravity | 1L << 8 | 1L << 9 | (size ? 3L << 10 : 0) | 1L << 12;
    ask_window_manager(dpy, window, g_atoms.move_resize,
                       {flags, place.x, place.y, place.width, place.height});
}

bool taken_on(Display* dpy, Window window) {
    return !property(dpy, window, g_atoms.wm_state, g_atoms.wm_state).empty();
}

void ask_activation(Display* dpy, Window window) {
    // 1: asked by an application; no time of a user's action to give.
    ask_window_manager(dpy, window, g_atoms.active_window, {1, CurrentTime, None, 0, 0});
}

DesktopFacts read_desktop(Display* dpy, Window window) {
    const Window root = DefaultRootWindow(dpy);
    DesktopFacts facts{};
    facts.screen = root_rect(dpy);
    facts.monitors = monitors(dpy);
    facts.work_areas = property(dpy, root, g_atoms.work_area, XA_CARDINAL);
    facts.current_desktop = property(dpy, root, g_atoms.current_desktop, XA_CARDINAL);
    facts.frame_extents = property(dpy, window, g_atoms.frame_extents, XA_CARDINAL);
    XWindowAttributes attributes;
    Window child = None;
    int x = 0, y = 0;
    if (XGetWindowAttributes(dpy, window, &attributes) != 0 &&
        XTranslateCoordinates(dpy, window, root, 0, 0, &x, &y, &child) != 0) {
        facts.window = {x, y, attributes.width, attributes.height};
        facts.viewable = attributes.map_state == IsViewable;
    }
    return facts;
}

}  // namespace screen
