// The window's start. freeglut opens its X connection, reads the desktop and
// creates and maps its window inside glutInit and glutCreateWindow, through
// Xlib calls the program cannot reach otherwise. Four of them are answered by
// definitions of the program's own below, which the dynamic linker binds ahead
// of Xlib's; each acts only on freeglut's connection during the start, and
// passes everything else on to Xlib as it is:
//
//   XOpenDisplay        freeglut's connection, as glutInit opens it: the
//                       desktop is looked at there first (the atoms, the
//                       monitor the window is made over), so that the program
//                       opens no connection of its own before its window
//                       stands (a server resets when its last client leaves,
//                       and one with no other client would forget the atoms).
//                       When the display cannot be opened, the process ends
//                       with one line of its own and status 1, as freeglut's
//                       would end it with its own words.
//   XGetWindowProperty  freeglut's reads of _NET_SUPPORTING_WM_CHECK within
//                       glutInit, on the root and then on the window it names:
//                       freeglut ends the process when such a read fails (a
//                       window manager that ended leaves the name of a window
//                       that is gone, and one may end between the two reads),
//                       or reads past items of 8 or 16 bits, and takes window
//                       0 for a window. Such a read is answered as no property
//                       at all, so that freeglut takes no window manager to be
//                       there. That only decides how freeglut would ask for
//                       full screen, which the program asks for itself, and
//                       whether freeglut sets _NET_WM_PID on its window: in
//                       those cases the window goes without it.
//   XSetWMProperties    freeglut names its window with this call just before
//                       its first map: the class (which freeglut leaves out,
//                       and window managers and task bars read once, as they
//                       take a window on), the full-screen state (so that a
//                       window manager maps it full screen at once rather than
//                       framed at its first size and then resized) and a black
//                       background are added on the way.
//   XPeekIfEvent        freeglut's wait within glutCreateWindow for the
//                       window's first map, for as long as it takes. A window
//                       manager starting just then may lose the map request
//                       (it took the root before the request came and dropped
//                       it while it set itself up): while no window manager
//                       has taken the window on, the map is asked for again
//                       every half second. Once one has (it reparented the
//                       window or set its WM_STATE), the map was held back on
//                       purpose (the user's rules start the program minimised,
//                       or on another desktop), and the wait goes on without
//                       waking until it comes. A close meanwhile (the window
//                       manager's WM_DELETE_WINDOW, or the window destroyed by
//                       another client) ends the process at once.
//
// Nothing is grabbed at start: the GL library loads its driver inside
// glutInit, and a grab across that would stop every other client as long.
#include "screen/start_x11.h"

#include <GL/freeglut.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <dlfcn.h>
#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "screen/desktop_x11.h"
#include "screen/x_errors.h"

namespace {

using Clock = std::chrono::steady_clock;

// How often a map that no window manager took on is asked for again.
constexpr auto MAP_AGAIN = std::chrono::milliseconds(500);

// The start's state, on the main thread: which of freeglut's calls is running.
struct Start {
    void (*end_process)(int status) = nullptr;
    bool opening = false;       // glutInit is about to open its connection
    Display* dpy = nullptr;     // that connection, once open
    bool initialising = false;  // within glutInit
    bool creating = false;      // within glutCreateWindow
    Window window = None;       // the window freeglut maps there
    screen::Rect monitor{};     // the monitor the window is made over
};
Start g_start;

template <typename Function>
Function xlib_function(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// What the queued events say while freeglut waits for the map.
struct MapWait {
    Bool (*predicate)(Display*, XEvent*, XPointer);
    XPointer arg;
    Atom protocols, delete_window, wm_state;
    bool mapped = false;    // an event freeglut waits for is queued
    bool closed = false;    // the window was closed or destroyed
    bool taken_on = false;  // a window manager took the window on
};

// Looks at a queued event and leaves it in the queue.
Bool note_event(Display* dpy, XEvent* event, XPointer data) {
    MapWait* wait = reinterpret_cast<MapWait*>(data);
    wait->mapped = wait->mapped || wait->predicate(dpy, event, wait->arg) != False;
    const Window window = g_start.window;
    switch (event->type) {
        case ClientMessage:
            wait->closed =
                wait->closed ||
                (event->xclient.window == window &&
                 event->xclient.message_type == wait->protocols && event->xclient.format == 32 &&
                 static_cast<Atom>(event->xclient.data.l[0]) == wait->delete_window);
            break;
        case DestroyNotify:
            wait->closed = wait->closed || event->xdestroywindow.window == window;
            break;
        case ReparentNotify:
            wait->taken_on = wait->taken_on || (event->xreparent.window == window &&
                                                event->xreparent.parent != DefaultRootWindow(dpy));
            break;
        case PropertyNotify:
            wait->taken_on = wait->taken_on || (event->xproperty.window == window &&
                                                event->xproperty.atom == wait->wm_state &&
                                                event->xproperty.state == PropertyNewValue);
            break;
        default:
            break;
    }
    return False;
}

// Whether a window manager has taken the window on, asked of the server: its
// parent is no longer the root, or its WM_STATE is set. Ends the process when
// the window is gone.
bool taken_on_now(Display* dpy, Window window) {
    screen::BadWindowTrap trap(dpy, window);
    Window root = None, parent = None, *children = nullptr;
    unsigned count = 0;
    const bool queried = XQueryTree(dpy, window, &root, &parent, &children, &count) != 0;
    if (children != nullptr) {
        XFree(children);
    }
    const bool taken_on = (queried && parent != root) || screen::taken_on(dpy, window);
    if (trap.caught()) {
        g_start.end_process(0);
    }
    return taken_on;
}

// Asks for the window's map again; ends the process when the window is gone.
void map_again(Display* dpy, Window window) {
    screen::BadWindowTrap trap(dpy, window);
    XMapWindow(dpy, window);
    if (trap.caught()) {
        g_start.end_process(0);
    }
}

// Waits until an event that `predicate` takes is queued (see XPeekIfEvent).
void wait_for_map(Display* dpy, Bool (*predicate)(Display*, XEvent*, XPointer), XPointer arg) {
    const Window window = g_start.window;
    const screen::DesktopAtoms& atoms = screen::desktop_atoms();
    MapWait wait{predicate, arg, XInternAtom(dpy, "WM_PROTOCOLS", False),
                 XInternAtom(dpy, "WM_DELETE_WINDOW", False), atoms.wm_state};
    {
        // freeglut follows the window's structure (its map, reparenting and
        // destruction); its WM_STATE is followed too from now on.
        screen::BadWindowTrap trap(dpy, window);
        XWindowAttributes attributes;
        if (XGetWindowAttributes(dpy, window, &attributes) != 0) {
            XSelectInput(dpy, window,
                         attributes.your_event_mask | StructureNotifyMask | PropertyChangeMask);
        }
        if (trap.caught()) {
            g_start.end_process(0);
        }
    }
    auto ask_at = Clock::now() + MAP_AGAIN;
    for (;;) {
        XEvent unused;
        XCheckIfEvent(dpy, &unused, note_event, reinterpret_cast<XPointer>(&wait));
        if (wait.closed) {
            g_start.end_process(0);
        }
        if (wait.mapped) {
            return;
        }
        const auto now = Clock::now();
        if (!wait.taken_on && now >= ask_at) {
            // Asked of the server too: a window manager may have taken the
            // window on before its WM_STATE was followed.
            wait.taken_on = taken_on_now(dpy, window);
            if (!wait.taken_on) {
                map_again(dpy, window);
            }
            XFlush(dpy);
            ask_at = now + MAP_AGAIN;
            continue;
        }
        int timeout = -1;
        if (!wait.taken_on) {
            timeout = static_cast<int>(
                std::chrono::ceil<std::chrono::milliseconds>(ask_at - now).count());
        }
        pollfd fd{ConnectionNumber(dpy), POLLIN, 0};
        poll(&fd, 1, timeout);
    }
}

// One line in the program's words, then the end, when the X display cannot be
// opened: the name Xlib tried (`name`, else the one the environment gives).
[[noreturn]] void no_display(const char* name) {
    const char* tried = XDisplayName(name);
    std::fprintf(stderr, "kostrel: cannot open the X display '%s'\n",
                 tried != nullptr && *tried != '\0' ? tried : "none set");
    g_start.end_process(1);
    std::abort();  // end_process does not return
}

}  // namespace

extern "C" Display* XOpenDisplay(const char* name) {
    using Open = Display* (*)(const char*);
    static const auto xlib = xlib_function<Open>("XOpenDisplay");
    Display* dpy = xlib(name);
    if (g_start.opening) {
        g_start.opening = false;
        if (dpy == nullptr) {
            no_display(name);
        }
        g_start.dpy = dpy;
        screen::learn_desktop(dpy);
        g_start.monitor = screen::home_monitor(dpy);
    }
    return dpy;
}

extern "C" int XGetWindowProperty(Display* dpy, Window window, Atom property, long offset,
                                  long length, Bool remove, Atom type, Atom* actual_type,
                                  int* actual_format, unsigned long* count,
                                  unsigned long* bytes_after, unsigned char** data) {
    using Get = int (*)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*, unsigned long*,
                        unsigned long*, unsigned char**);
    static const auto xlib = xlib_function<Get>("XGetWindowProperty");
    if (!g_start.initialising || dpy != g_start.dpy || property != screen::desktop_atoms().check ||
        property == None) {
        return xlib(dpy, window, property, offset, length, remove, type, actual_type, actual_format,
                    count, bytes_after, data);
    }
    bool read = false;
    if (window != None) {
        screen::BadWindowTrap trap(dpy, window);
        read = xlib(dpy, window, property, offset, length, remove, type, actual_type, actual_format,
                    count, bytes_after, data) == Success &&
               !trap.caught();
    }
    if (read && (*actual_type != XA_WINDOW || *actual_format == 32)) {
        return Success;
    }
    if (read && *data != nullptr) {
        XFree(*data);
    }
    *actual_type = None;
    *actual_format = 0;
    *count = 0;
    *bytes_after = 0;
    *data = nullptr;
    return Success;
}

extern "C" void XSetWMProperties(Display* dpy, Window window, XTextProperty* name,
                                 XTextProperty* icon_name, char** argv, int argc,
                                 XSizeHints* normal_hints, XWMHints* wm_hints,
                                 XClassHint* class_hints) {
    using Set = void (*)(Display*, Window, XTextProperty*, XTextProperty*, char**, int, XSizeHints*,
                         XWMHints*, XClassHint*);
    static const auto xlib = xlib_function<Set>("XSetWMProperties");
    char res_name[] = "kostrel";
    char res_class[] = "Kostrel";
    XClassHint ours{res_name, res_class};
    if (g_start.creating) {
        g_start.window = window;
    }
    screen::set_full_screen_state(dpy, window);
    // freeglut leaves the window without a background, so until the first
    // picture is swapped it would show whatever lies beneath it (a window
    // manager's coloured frame, say); pixel 0 is black in every true-colour visual.
    XSetWindowBackground(dpy, window, 0);
    xlib(dpy, window, name, icon_name, argv, argc, normal_hints, wm_hints,
         class_hints != nullptr ? class_hints : &ours);
}

extern "C" int XPeekIfEvent(Display* dpy, XEvent* event,
                            Bool (*predicate)(Display*, XEvent*, XPointer), XPointer arg) {
    using PeekIf = int (*)(Display*, XEvent*, Bool(*)(Display*, XEvent*, XPointer), XPointer);
    static const auto xlib = xlib_function<PeekIf>("XPeekIfEvent");
    if (g_start.creating && dpy == g_start.dpy && g_start.window != None) {
        wait_for_map(dpy, predicate, arg);
    }
    return xlib(dpy, event, predicate, arg);
}

namespace screen {

StartedWindow start_window(const char* name, void (*end_process)(int status)) {
    g_start.end_process = end_process;
    int argc = 1;
    char program[] = "kostrel";
    char* argv[] = {program, nullptr};
    g_start.opening = true;
    g_start.initialising = true;
    glutInit(&argc, argv);
    g_start.initialising = false;
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE);
    // The window is made as large as its monitor, over it, and asks to be
    // full screen before it is first mapped, so nothing is resized at start:
    // the first frame is drawn at the size it is shown.
    Rect monitor = g_start.monitor;
    if (monitor.width <= 0 || monitor.height <= 0) {
        monitor = {0, 0, glutGet(GLUT_SCREEN_WIDTH), glutGet(GLUT_SCREEN_HEIGHT)};
    }
    glutInitWindowSize(monitor.width, monitor.height);
    glutInitWindowPosition(monitor.x, monitor.y);
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_CONTINUE_EXECUTION);
    g_start.creating = true;
    glutCreateWindow(name);
    g_start.creating = false;
    return {g_start.dpy, g_start.window, monitor.width, monitor.height};
}

}  // namespace screen
