// The process's one X error handler. Xlib keeps a single handler for every
// connection and by default ends the process at any error; the window, the
// clipboard and the desktop reading each share this one, installed once at
// start by install_x_error_handler, before any connection is opened.
#pragma once

#include <X11/Xlib.h>

namespace screen {

// Installs the handler. An error on a connection named by drop_x_errors_on is
// dropped; the BadWindow a BadWindowTrap of the same thread expects is noted
// there; any other error goes on to Xlib's own handler, which reports it and
// ends the process.
void install_x_error_handler();

// Every error on `dpy` is dropped: the clipboard's connection, where a
// requestor may vanish before it is answered.
void drop_x_errors_on(Display* dpy);

// While it lives, a BadWindow about `window` on `dpy` on this thread is noted
// instead of ending the process: another client's window may be gone between
// two requests. `dpy` null takes the error on any connection (one a library
// opens itself); `window` None takes none. Earlier errors are flushed out
// first, so they are never taken for this one.
class BadWindowTrap {
  public:
    BadWindowTrap(Display* dpy, Window window);
    ~BadWindowTrap();
    BadWindowTrap(const BadWindowTrap&) = delete;
    BadWindowTrap& operator=(const BadWindowTrap&) = delete;

    // True once the window was found gone; waits for the requests sent so far
    // to be answered.
    bool caught();

  private:
    Display* dpy_;
};

}  // namespace screen
