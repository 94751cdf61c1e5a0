// The process's one X error handler and the trap for windows that vanish.
#include "screen/x_errors.h"

#include <atomic>

namespace screen {

namespace {

XErrorHandler g_xlib_handler = nullptr;  // Xlib's own, which ends the process
std::atomic<Display*> g_dropped{nullptr};

struct Trap {
    bool set = false;
    Display* dpy = nullptr;
    Window window = None;
    bool caught = false;
};
thread_local Trap t_trap;

int on_error(Display* dpy, XErrorEvent* error) {
    if (dpy == g_dropped.load()) {
        return 0;
    }
    if (t_trap.set && t_trap.window != None && (t_trap.dpy == nullptr || t_trap.dpy == dpy) &&
        error->error_code == BadWindow && error->resourceid == t_trap.window) {
        t_trap.caught = true;
        return 0;
    }
    return g_xlib_handler(dpy, error);
}

}  // namespace

void install_x_error_handler() {
    if (g_xlib_handler == nullptr) {
        // Before any connection, the handler in place is Xlib's default.
        g_xlib_handler = XSetErrorHandler(on_error);
    }
}

void drop_x_errors_on(Display* dpy) { g_dropped.store(dpy); }

BadWindowTrap::BadWindowTrap(Display* dpy, Window window) : dpy_(dpy) {
    if (dpy_ != nullptr) {
        XSync(dpy_, False);
    }
    t_trap = {true, dpy, window, false};
}

BadWindowTrap::~BadWindowTrap() {
    if (dpy_ != nullptr) {
        XSync(dpy_, False);
    }
    t_trap = {};
}

bool BadWindowTrap::caught() {
    if (dpy_ != nullptr) {
        XSync(dpy_, False);
    }
    return t_trap.caught;
}

}  // namespace screen
