// The process's one X error handler. Xlib keeps a single handler for every
// connection; the window, the clipboard and the desktop reading each share
// this one, installed once at start by install_x_error_handler, before any
// connection is opened.
#pragma once

#include <X11/Xlib.h>

namespace screen {

// Installs the handler. On the connection named by keep_x_errors_on, no error
// ends the process (see there); elsewhere the BadWindow a BadWindowTrap of the
// same thread expects is noted there, and any other error is reported in one
// line on standard error (its error and request codes) and ends the process
// through `end_process(1)`, which must not return. Xlib's own handler would
// print several lines and call exit(), which runs the process's exit handlers
// while its other threads go on, and can race with the program's own ending.
void install_x_error_handler(void (*end_process)(int status));

// No error on `dpy` ends the process: the clipboard's connection, which answers
// other clients, and the program must not end for the clipboard. What a
// requestor can cause while it is answered (see RequestorAnswer) is dropped
// unreported; any other error, which would be the program's own, is reported
// on standard error (its error and request codes) the first time, and dropped.
void keep_x_errors_on(Display* dpy);

// While it lives, the requests sent on `dpy` on this thread answer the
// requestor `requestor`, which may be gone by then (a client killed mid-paste,
// or one that gave up waiting and ended before its answer came) or may have
// named atoms that do not exist (in a MULTIPLE list, or in a request it sent as
// an event of its own). A BadWindow about `requestor` and a BadAtom from
// ChangeProperty or GetProperty about an atom noted by named() are dropped
// unreported. Its end waits for the answer's requests to be answered, so their
// errors are all judged while it lives.
class RequestorAnswer {
  public:
    RequestorAnswer(Display* dpy, Window requestor);
    ~RequestorAnswer();
    RequestorAnswer(const RequestorAnswer&) = delete;
    RequestorAnswer& operator=(const RequestorAnswer&) = delete;

    // `atom` comes from the requestor (a property to write or read).
    void named(Atom atom);

    // Whether a request sent so far found that `atom`, noted by named(), does
    // not exist; waits for those requests to be answered.
    bool missing(Atom atom);
};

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
