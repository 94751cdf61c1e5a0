// The clipboard owner. It keeps its own X connection and thread, so it answers
// other clients while the procedures are busy and never touches freeglut's
// connection. It starts with the first text offered.
#include "screen/clipboard_x11.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace screen {
namespace {

std::mutex g_mutex;
std::string g_text;       // what the clipboard offers, guarded by g_mutex
bool g_fresh = false;     // a new text waits to be taken on, guarded by g_mutex
int g_wake[2] = {-1, -1}; // written by offer_clipboard, read by the clipboard thread

// Xlib's error handler is one for the whole process, and its default ends it.
// A requestor may be gone by the time we answer (a client killed or timed out
// mid-paste, or simply racing us), and writing to its window then fails with
// BadWindow: that must not end the program, so errors on the clipboard's own
// connection are dropped. Errors on freeglut's connection still go to the
// handler that was there before.
std::atomic<Display*> g_display{nullptr};
std::atomic<XErrorHandler> g_earlier_handler{nullptr};

int on_error(Display* dpy, XErrorEvent* error) {
    if (dpy == g_display.load()) {
        return 0;
    }
    const XErrorHandler earlier = g_earlier_handler.load();
    return earlier != nullptr ? earlier(dpy, error) : 0;
}

struct Atoms {
    Atom clipboard, targets, utf8, compound, stamp;
};

Time server_time(Display* dpy, Window win, Atom stamp) {
    // A zero-length append to our own window yields a PropertyNotify carrying
    // the server's time, the timestamp selection ownership should use.
    XChangeProperty(dpy, win, stamp, XA_STRING, 8, PropModeAppend, nullptr, 0);
    XEvent ev;
    XWindowEvent(dpy, win, PropertyChangeMask, &ev);
    return ev.xproperty.time;
}

void take_ownership(Display* dpy, Window win, const Atoms& atoms, const std::string& text) {
    XStoreBytes(dpy, text.data(), static_cast<int>(text.size()));
    XSetSelectionOwner(dpy, atoms.clipboard, win, server_time(dpy, win, atoms.stamp));
    XFlush(dpy);
}

void answer(Display* dpy, const XSelectionRequestEvent& req, const Atoms& atoms, Window win) {
    XSelectionEvent reply{};
    reply.type = SelectionNotify;
    reply.display = dpy;
    reply.requestor = req.requestor;
    reply.selection = req.selection;
    reply.target = req.target;
    reply.time = req.time;
    // Old clients name no property: the answer then goes on the target atom.
    const Atom property = req.property != None ? req.property : req.target;
    reply.property = None;
    if (req.selection == atoms.clipboard && XGetSelectionOwner(dpy, atoms.clipboard) == win) {
        if (req.target == atoms.targets) {
            const Atom offered[] = {atoms.targets, atoms.utf8, XA_STRING, atoms.compound};
            XChangeProperty(dpy, req.requestor, property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(offered), 4);
            reply.property = property;
        } else if (req.target == atoms.utf8 || req.target == XA_STRING ||
                   req.target == atoms.compound) {
            // The notation is plain ASCII, which reads the same in all three.
            std::string text;
            {
                std::lock_guard<std::mutex> lock(g_mutex);
                text = g_text;
            }
            XChangeProperty(dpy, req.requestor, property, req.target, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(text.data()),
                            static_cast<int>(text.size()));
            reply.property = property;
        }
    }
    XSendEvent(dpy, req.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
    XFlush(dpy);
}

void serve() {
    Display* dpy = XOpenDisplay(nullptr);
    if (dpy == nullptr) {
        return;  // no X server: nothing can paste from us anyway
    }
    g_display.store(dpy);
    const Window win = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(dpy, win, PropertyChangeMask);
    const Atoms atoms{XInternAtom(dpy, "CLIPBOARD", False), XInternAtom(dpy, "TARGETS", False),
                      XInternAtom(dpy, "UTF8_STRING", False),
                      XInternAtom(dpy, "COMPOUND_TEXT", False),
                      XInternAtom(dpy, "KOSTREL_TIMESTAMP", False)};
    pollfd fds[2] = {{ConnectionNumber(dpy), POLLIN, 0}, {g_wake[0], POLLIN, 0}};
    for (;;) {
        std::string fresh;
        bool has_fresh = false;
        {
            std::lock_guard<std::mutex> lock(g_mutex);
            if (g_fresh) {
                fresh = g_text;
                g_fresh = false;
                has_fresh = true;
            }
        }
        if (has_fresh) {
            take_ownership(dpy, win, atoms, fresh);
        }
        while (XPending(dpy) > 0) {
            XEvent ev;
            XNextEvent(dpy, &ev);
            if (ev.type == SelectionRequest) {
                answer(dpy, ev.xselectionrequest, atoms, win);
            }
        }
        fds[0].revents = fds[1].revents = 0;
        poll(fds, 2, -1);
        if ((fds[1].revents & POLLIN) != 0) {
            char drain[64];
            (void)!read(g_wake[0], drain, sizeof drain);
        }
    }
}

}  // namespace

void offer_clipboard(const std::string& text) {
    static std::once_flag started;
    std::call_once(started, [] {
        // XSetErrorHandler returns the default when none was set, never null;
        // only an error in the instant before the store would be dropped.
        g_earlier_handler.store(XSetErrorHandler(on_error));
        if (pipe(g_wake) == 0) {
            std::thread(serve).detach();
        }
    });
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        g_text = text;
        g_fresh = true;
    }
    const char one = 1;
    (void)!write(g_wake[1], &one, 1);
}

}  // namespace screen
