// A clipboard manager for the end-to-end tests: it keeps the CLIPBOARD text of
// a client that hands it over on the way out.
//
//   clipboard_manager          owns CLIPBOARD_MANAGER, then prints "ready". On
//                              a SAVE_TARGETS request it prints "asked", asks
//                              the CLIPBOARD owner for TARGETS, then for
//                              UTF8_STRING, takes CLIPBOARD itself, answers the
//                              requestor with its property (saved) and prints
//                              the text; from then on it serves CLIPBOARD
//                              (TARGETS, UTF8_STRING, STRING). A save it cannot
//                              make is answered with None and "refused" printed.
//   clipboard_manager slow     the same, but waits 300 ms after "asked", so that
//                              the requestor is still handing over meanwhile
//   clipboard_manager silent   prints "asked" on a SAVE_TARGETS request and
//                              answers nothing, ever
//
// It runs until killed. Status 1 when the display cannot be opened or
// CLIPBOARD_MANAGER cannot be taken.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Atoms {
    Atom clipboard, manager, save_targets, targets, utf8, stamp, incoming;
};

// A requestor gone before our answer must not end the manager.
int on_error(Display*, XErrorEvent* error) {
    std::fprintf(stderr, "clipboard_manager: X error %d on request %d\n", error->error_code,
                 error->request_code);
    return 0;
}

void say(const std::string& line) {
    std::puts(line.c_str());
    std::fflush(stdout);
}

Time server_time(Display* dpy, Window win, Atom stamp) {
    XChangeProperty(dpy, win, stamp, XA_STRING, 8, PropModeAppend, nullptr, 0);
    XEvent ev;
    XWindowEvent(dpy, win, PropertyChangeMask, &ev);
    return ev.xproperty.time;
}

bool take(Display* dpy, Window win, Atom selection, Atom stamp) {
    XSetSelectionOwner(dpy, selection, win, server_time(dpy, win, stamp));
    return XGetSelectionOwner(dpy, selection) == win;
}

struct Value {
    Atom type = None;
    int format = 0;
    std::vector<unsigned char> bytes;  // format 8
    std::vector<Atom> atoms;           // format 32
};

// Reads and deletes `property` on `win`; nothing when it is not set.
std::optional<Value> read_property(Display* dpy, Window win, Atom property, Bool remove) {
    Value value;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(dpy, win, property, 0, 1 << 16, remove, AnyPropertyType, &value.type,
                           &value.format, &count, &after, &data) != Success ||
        value.type == None) {
        return std::nullopt;
    }
    if (value.format == 8) {
        value.bytes.assign(data, data + count);
    } else if (value.format == 32) {
        const Atom* atoms = reinterpret_cast<const Atom*>(data);
        value.atoms.assign(atoms, atoms + count);
    }
    XFree(data);
    return value;
}

// Asks the CLIPBOARD owner for `target` and waits up to 2 s for its answer,
// leaving every other event queued.
std::optional<Value> fetch(Display* dpy, Window win, const Atoms& atoms, Atom target, Time time) {
    XConvertSelection(dpy, atoms.clipboard, target, atoms.incoming, win, time);
    XFlush(dpy);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    for (;;) {
        XEvent ev;
        if (XCheckTypedWindowEvent(dpy, win, SelectionNotify, &ev)) {
            if (ev.xselection.target != target || ev.xselection.property == None) {
                return std::nullopt;
            }
            return read_property(dpy, win, ev.xselection.property, True);
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return std::nullopt;
        }
        pollfd fd{ConnectionNumber(dpy), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(left.count()));
        XPending(dpy);  // reads what arrived into the queue
    }
}

bool listed(const std::vector<Atom>& list, Atom atom) {
    return std::find(list.begin(), list.end(), atom) != list.end();
}

// Takes the text over from the CLIPBOARD owner and CLIPBOARD with it; nothing
// when the requestor's list of targets to save leaves out UTF8_STRING, the
// owner does not offer it, or the owner does not answer.
std::optional<std::string> save(Display* dpy, Window win, const Atoms& atoms,
                                const XSelectionRequestEvent& req) {
    if (req.property != None) {
        const auto wanted = read_property(dpy, req.requestor, req.property, False);
        if (wanted && wanted->type == XA_ATOM && !listed(wanted->atoms, atoms.utf8)) {
            return std::nullopt;
        }
    }
    const auto offered = fetch(dpy, win, atoms, atoms.targets, req.time);
    if (!offered || offered->type != XA_ATOM || !listed(offered->atoms, atoms.utf8)) {
        return std::nullopt;
    }
    const auto text = fetch(dpy, win, atoms, atoms.utf8, req.time);
    if (!text || text->type != atoms.utf8 || text->format != 8) {
        return std::nullopt;
    }
    if (!take(dpy, win, atoms.clipboard, atoms.stamp)) {
        return std::nullopt;
    }
    return std::string(text->bytes.begin(), text->bytes.end());
}

void notify(Display* dpy, const XSelectionRequestEvent& req, Atom property) {
    XSelectionEvent reply{};
    reply.type = SelectionNotify;
    reply.display = dpy;
    reply.requestor = req.requestor;
    reply.selection = req.selection;
    reply.target = req.target;
    reply.time = req.time;
    reply.property = property;
    XSendEvent(dpy, req.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
    XFlush(dpy);
}

// Answers a request for CLIPBOARD from what was saved.
void serve(Display* dpy, const Atoms& atoms, const XSelectionRequestEvent& req,
           const std::optional<std::string>& kept) {
    const Atom property = req.property != None ? req.property : req.target;
    if (kept && req.target == atoms.targets) {
        const Atom offered[] = {atoms.targets, atoms.utf8, XA_STRING};
        XChangeProperty(dpy, req.requestor, property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(offered), 3);
    } else if (kept && (req.target == atoms.utf8 || req.target == XA_STRING)) {
        XChangeProperty(dpy, req.requestor, property, req.target, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(kept->data()),
                        static_cast<int>(kept->size()));
    } else {
        notify(dpy, req, None);
        return;
    }
    notify(dpy, req, property);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (argc > 2 || (argc == 2 && mode != "slow" && mode != "silent")) {
        std::fputs("usage: clipboard_manager [slow|silent]\n", stderr);
        return 2;
    }
    Display* dpy = XOpenDisplay(nullptr);
    if (dpy == nullptr) {
        std::fputs("clipboard_manager: cannot open the display\n", stderr);
        return 1;
    }
    XSetErrorHandler(on_error);
    const Atoms atoms{
        XInternAtom(dpy, "CLIPBOARD", False),       XInternAtom(dpy, "CLIPBOARD_MANAGER", False),
        XInternAtom(dpy, "SAVE_TARGETS", False),    XInternAtom(dpy, "TARGETS", False),
        XInternAtom(dpy, "UTF8_STRING", False),     XInternAtom(dpy, "MANAGER_TIMESTAMP", False),
        XInternAtom(dpy, "MANAGER_INCOMING", False)};
    const Window win = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(dpy, win, PropertyChangeMask);
    if (!take(dpy, win, atoms.manager, atoms.stamp)) {
        std::fputs("clipboard_manager: CLIPBOARD_MANAGER is taken\n", stderr);
        return 1;
    }
    say("ready");
    std::optional<std::string> kept;  // the text saved, while CLIPBOARD is ours
    for (;;) {
        XEvent ev;
        XNextEvent(dpy, &ev);
        if (ev.type == SelectionClear && ev.xselectionclear.selection == atoms.clipboard) {
            kept.reset();
        }
        if (ev.type != SelectionRequest) {
            continue;
        }
        const XSelectionRequestEvent& req = ev.xselectionrequest;
        if (req.selection == atoms.clipboard) {
            serve(dpy, atoms, req, kept);
        } else if (req.selection == atoms.manager && req.target == atoms.save_targets) {
            say("asked");
            if (mode == "silent") {
                continue;
            }
            if (mode == "slow") {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
            }
            kept = save(dpy, win, atoms, req);
            notify(dpy, req, kept ? (req.property != None ? req.property : req.target) : None);
            say(kept ? *kept : "refused");
        } else if (mode != "silent") {
            notify(dpy, req, None);
        }
    }
}
