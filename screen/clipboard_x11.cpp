// The clipboard owner. It keeps its own X connection and thread, so it answers
// other clients while the procedures are busy and never touches freeglut's
// connection. It starts with the first text offered. On the way out it asks a
// clipboard manager, where one runs, to take the notation over (SAVE_TARGETS),
// so that it can still be pasted once the program is gone.
#include "screen/clipboard_x11.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "screen/x_errors.h"

namespace screen {
namespace {

std::mutex g_mutex;
std::string g_text;        // what the clipboard offers, guarded by g_mutex
bool g_fresh = false;      // a new text waits to be taken on, guarded by g_mutex
int g_wake[2] = {-1, -1};  // written by offer_clipboard, read by the clipboard thread

// The hand-over to a clipboard manager, guarded by g_mutex. The first call of
// hand_over_clipboard asks for it and sets the limit every caller waits to; the
// clipboard thread sends the request and reports when it is over: answered,
// or nothing to hand over.
enum class Handover { none, asked, sent, over };
Handover g_handover = Handover::none;
std::chrono::steady_clock::time_point g_handover_limit;
bool g_serving = false;  // the clipboard thread runs (or is about to) with a connection
std::condition_variable g_handover_changed;
// A manager that never answers must not hold up the ending for long.
constexpr auto HANDOVER_LIMIT = std::chrono::milliseconds(500);

struct Atoms {
    Atom clipboard, targets, multiple, timestamp, text, utf8, compound, stamp;
    Atom manager, save_targets, save;  // the hand-over: selection, target, property
};
// The names of Atoms' members, in their order.
constexpr const char* ATOM_NAMES[] = {"CLIPBOARD",
                                      "TARGETS",
                                      "MULTIPLE",
                                      "TIMESTAMP",
                                      "TEXT",
                                      "UTF8_STRING",
                                      "COMPOUND_TEXT",
                                      "KOSTREL_TIMESTAMP",
                                      "CLIPBOARD_MANAGER",
                                      "SAVE_TARGETS",
                                      "KOSTREL_SAVE_TARGETS"};
constexpr int ATOM_COUNT = sizeof ATOM_NAMES / sizeof ATOM_NAMES[0];
static_assert(sizeof(Atoms) == ATOM_COUNT * sizeof(Atom));

// All of them in one round trip.
Atoms intern_atoms(Display* dpy) {
    Atom got[ATOM_COUNT] = {};
    XInternAtoms(dpy, const_cast<char**>(ATOM_NAMES), ATOM_COUNT, False, got);
    return Atoms{got[0], got[1], got[2], got[3], got[4], got[5],
                 got[6], got[7], got[8], got[9], got[10]};
}

Time server_time(Display* dpy, Window win, Atom stamp) {
    // A zero-length append to our own window yields a PropertyNotify carrying
    // the server's time, the timestamp selection ownership should use.
    XChangeProperty(dpy, win, stamp, XA_STRING, 8, PropModeAppend, nullptr, 0);
    XEvent ev;
    XWindowEvent(dpy, win, PropertyChangeMask, &ev);
    return ev.xproperty.time;
}

// Takes the selection and returns the time it was taken at.
Time take_ownership(Display* dpy, Window win, const Atoms& atoms, const std::string& text) {
    XStoreBytes(dpy, text.data(), static_cast<int>(text.size()));
    const Time now = server_time(dpy, win, atoms.stamp);
    XSetSelectionOwner(dpy, atoms.clipboard, win, now);
    XFlush(dpy);
    return now;
}

// Puts `target` into `property` on the requestor's window; false when it is
// not a target offered (MULTIPLE is answered by the caller).
bool convert(Display* dpy, Window requestor, Atom target, Atom property, const Atoms& atoms,
             Time owned_since) {
    if (target == atoms.targets) {
        const Atom offered[] = {atoms.targets, atoms.timestamp, atoms.multiple, atoms.utf8,
                                XA_STRING,     atoms.text,      atoms.compound};
        XChangeProperty(dpy, requestor, property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(offered), 7);
        return true;
    }
    if (target == atoms.timestamp) {
        const long since = static_cast<long>(owned_since);
        XChangeProperty(dpy, requestor, property, XA_INTEGER, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&since), 1);
        return true;
    }
    if (target == atoms.utf8 || target == XA_STRING || target == atoms.compound ||
        target == atoms.text) {
        // The notation is plain ASCII, which reads the same in all of them; TEXT
        // leaves the encoding to the owner, and the answer names STRING.
        std::string text;
        {
            std::lock_guard<std::mutex> lock(g_mutex);
            text = g_text;
        }
        XChangeProperty(dpy, requestor, property, target == atoms.text ? XA_STRING : target, 8,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(text.data()),
                        static_cast<int>(text.size()));
        return true;
    }
    return false;
}

// MULTIPLE: the requestor's `property` lists (target, property) pairs. Each is
// converted in turn and the list goes back where it was found: a pair that
// cannot be converted has its property replaced by None; one whose property
// atom does not exist, so that nothing could be written there, its target.
bool convert_multiple(Display* dpy, Window requestor, Atom property, const Atoms& atoms,
                      Time owned_since, RequestorAnswer& scope) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(dpy, requestor, property, 0, 1 << 16, False, AnyPropertyType, &type,
                           &format, &count, &after, &data) != Success) {
        return false;  // the requestor is gone
    }
    const bool pairs = data != nullptr && format == 32 && count % 2 == 0;
    if (pairs) {
        Atom* pair = reinterpret_cast<Atom*>(data);
        for (unsigned long i = 0; i < count; i += 2) {
            scope.named(pair[i + 1]);
            if (pair[i + 1] == None || pair[i] == atoms.multiple ||
                !convert(dpy, requestor, pair[i], pair[i + 1], atoms, owned_since)) {
                pair[i + 1] = None;
            }
        }
        for (unsigned long i = 0; i < count; i += 2) {
            if (pair[i + 1] != None && scope.missing(pair[i + 1])) {
                pair[i] = None;
            }
        }
        XChangeProperty(dpy, requestor, property, type, 32, PropModeReplace, data,
                        static_cast<int>(count));
    }
    if (data != nullptr) {
        XFree(data);
    }
    return pairs;
}

void answer(Display* dpy, const XSelectionRequestEvent& req, const Atoms& atoms, Window win,
            Time owned_since) {
    XSelectionEvent reply{};
    reply.type = SelectionNotify;
    reply.display = dpy;
    reply.requestor = req.requestor;
    reply.selection = req.selection;
    reply.target = req.target;
    reply.time = req.time;
    reply.property = None;
    // The requestor's window may be gone by now, and the atoms it named may not
    // exist: the errors that brings are dropped, no other.
    RequestorAnswer scope(dpy, req.requestor);
    scope.named(req.property != None ? req.property : req.target);
    if (req.selection == atoms.clipboard && XGetSelectionOwner(dpy, atoms.clipboard) == win) {
        if (req.target == atoms.multiple) {
            // A MULTIPLE request must name the property that holds its pairs.
            if (req.property != None &&
                convert_multiple(dpy, req.requestor, req.property, atoms, owned_since, scope)) {
                reply.property = req.property;
            }
        } else {
            // Old clients name no property: the answer then goes on the target atom.
            const Atom property = req.property != None ? req.property : req.target;
            if (convert(dpy, req.requestor, req.target, property, atoms, owned_since)) {
                reply.property = property;
            }
        }
    }
    // Sent, with all before it, as the scope ends, which takes the errors the
    // answer brings.
    XSendEvent(dpy, req.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
}

void end_handover() {
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        g_handover = Handover::over;
    }
    g_handover_changed.notify_all();
}

// Asks the clipboard manager to take the clipboard's text targets; false when
// there is nothing to hand over: CLIPBOARD is another client's, or no manager
// runs. The manager then asks us for them, as any requestor does, and answers
// with a SelectionNotify for SAVE_TARGETS.
bool ask_clipboard_manager(Display* dpy, Window win, const Atoms& atoms) {
    if (XGetSelectionOwner(dpy, atoms.clipboard) != win ||
        XGetSelectionOwner(dpy, atoms.manager) == None) {
        return false;
    }
    const Time now = server_time(dpy, win, atoms.stamp);
    const Atom saved[] = {atoms.utf8, XA_STRING, atoms.text, atoms.compound};
    XChangeProperty(dpy, win, atoms.save, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(saved), 4);
    XConvertSelection(dpy, atoms.manager, atoms.save_targets, atoms.save, win, now);
    XFlush(dpy);
    return true;
}

void serve() {
    Display* dpy = XOpenDisplay(nullptr);
    if (dpy == nullptr) {
        // No X server: nothing can paste from us anyway, nor take anything over.
        {
            std::lock_guard<std::mutex> lock(g_mutex);
            g_serving = false;
        }
        g_handover_changed.notify_all();
        return;
    }
    // The clipboard must not end the program: what a requestor can cause is
    // dropped as each is answered, anything else reported once.
    keep_x_errors_on(dpy);
    const Window win = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(dpy, win, PropertyChangeMask);
    const Atoms atoms = intern_atoms(dpy);
    Time owned_since = CurrentTime;
    pollfd fds[2] = {{ConnectionNumber(dpy), POLLIN, 0}, {g_wake[0], POLLIN, 0}};
    for (;;) {
        std::string fresh;
        bool has_fresh = false;
        bool hand_over = false;
        {
            std::lock_guard<std::mutex> lock(g_mutex);
            if (g_fresh) {
                fresh = g_text;
                g_fresh = false;
                has_fresh = true;
            }
            if (g_handover == Handover::asked) {
                g_handover = Handover::sent;
                hand_over = true;
            }
        }
        if (has_fresh) {
            owned_since = take_ownership(dpy, win, atoms, fresh);
        }
        if (hand_over && !ask_clipboard_manager(dpy, win, atoms)) {
            end_handover();
        }
        while (XPending(dpy) > 0) {
            XEvent ev;
            XNextEvent(dpy, &ev);
            if (ev.type == SelectionRequest) {
                answer(dpy, ev.xselectionrequest, atoms, win, owned_since);
            } else if (ev.type == SelectionNotify && ev.xselection.selection == atoms.manager &&
                       ev.xselection.target == atoms.save_targets) {
                end_handover();  // saved, or refused: either way the manager is done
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
        if (pipe(g_wake) == 0) {
            {
                std::lock_guard<std::mutex> lock(g_mutex);
                g_serving = true;
            }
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

void hand_over_clipboard() {
    std::unique_lock<std::mutex> lock(g_mutex);
    if (!g_serving) {
        return;  // nothing was ever offered, or there is no connection
    }
    if (g_handover == Handover::none) {
        g_handover = Handover::asked;
        g_handover_limit = std::chrono::steady_clock::now() + HANDOVER_LIMIT;
        lock.unlock();
        const char one = 1;
        (void)!write(g_wake[1], &one, 1);
        lock.lock();
    }
    // A second caller (the window closed while the procedures end, say) waits
    // for the same hand-over, to the same limit.
    g_handover_changed.wait_until(lock, g_handover_limit,
                                  [] { return g_handover == Handover::over || !g_serving; });
}

}  // namespace screen
