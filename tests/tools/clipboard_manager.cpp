// A clipboard manager for the end-to-end tests: it keeps the CLIPBOARD text of
// a client that hands it over on the way out.
//
//   clipboard_manager          owns CLIPBOARD_MANAGER, then prints "ready". On
//                              a SAVE_TARGETS request it prints "asked <ms>",
//                              asks the CLIPBOARD owner for TARGETS, then for
//                              UTF8_STRING, takes CLIPBOARD itself, answers the
//                              requestor with its property (saved) and prints
//                              "saved <ms> <text>"; from then on it serves
//                              CLIPBOARD (TARGETS, UTF8_STRING, STRING). A save
//                              it cannot make is answered with None, and
//                              "refused <ms>" printed.
//   clipboard_manager slow     the same, but waits 300 ms after "asked", so that
//                              the requestor is still handing over meanwhile
//   clipboard_manager silent   prints "asked <ms>" on a SAVE_TARGETS request and
//                              answers nothing, ever
//   clipboard_manager refuse   prints "asked <ms>", answers at once with None
//                              and prints "refused <ms>"
//   clipboard_manager dies     prints "asked <ms>", asks the CLIPBOARD owner for
//                              TARGETS with the server grabbed, prints "dies"
//                              and exits (status 0) without answering, so that
//                              the owner's answer goes to a window gone
//   clipboard_manager multiple first asks the CLIPBOARD owner for MULTIPLE with
//                              two pairs: UTF8_STRING into an atom that does
//                              not exist, then UTF8_STRING into a property of
//                              its own, and prints "multiple <text>" (what the
//                              second pair brought, "None" for nothing); then
//                              saves as without a mode
//
// <ms> is the time of CLOCK_MONOTONIC in milliseconds when the request came or
// the answer was sent. It runs until killed. Status 1 when the display cannot
// be opened or CLIPBOARD_MANAGER cannot be taken.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "patience.h"

namespace {

struct Atoms {
    Atom clipboard, manager, save_targets, targets, utf8, stamp, incoming;
    Atom multiple, atom_pair, pair;
};

// An atom no client interned: atoms are numbered from 1 up as they are made,
// and the protocol leaves the top three bits of one clear.
constexpr Atom NO_SUCH_ATOM = 0x1FFFFFFF;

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

// "<what> <ms>": CLOCK_MONOTONIC now, in milliseconds.
std::string stamped(const char* what) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    char line[64];
    std::snprintf(line, sizeof line, "%s %.3f", what,
                  static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6);
    return line;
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

// Asks the CLIPBOARD owner for `target` into `property` and waits for its
// answer, leaving every other event queued: until it comes, the owner is gone
// (an owner that ends before it answers never will, and the server tells the
// requestor nothing), or tools::PATIENCE (the harness's PATIENCE_S) has passed.
// false when refused or unanswered.
bool convert(Display* dpy, Window win, const Atoms& atoms, Atom target, Atom property, Time time) {
    const Window owner = XGetSelectionOwner(dpy, atoms.clipboard);
    XConvertSelection(dpy, atoms.clipboard, target, property, win, time);
    XFlush(dpy);
    const auto deadline = std::chrono::steady_clock::now() + tools::PATIENCE;
    auto answered = [&] {
        XEvent ev;
        if (XCheckTypedWindowEvent(dpy, win, SelectionNotify, &ev)) {
            return std::optional<bool>(ev.xselection.target == target &&
                                       ev.xselection.property == property);
        }
        return std::optional<bool>();
    };
    for (;;) {
        if (const auto answer = answered()) {
            return *answer;
        }
        // A round trip: an answer the owner sent before it went is queued by
        // the time the reply comes.
        if (XGetSelectionOwner(dpy, atoms.clipboard) != owner) {
            return answered().value_or(false);
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return false;
        }
        // A look at the owner every 50 ms meanwhile.
        pollfd fd{ConnectionNumber(dpy), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(std::min<long long>(left.count(), 50)));
        XPending(dpy);  // reads what arrived into the queue
    }
}

// The CLIPBOARD owner's `target`, or nothing.
std::optional<Value> fetch(Display* dpy, Window win, const Atoms& atoms, Atom target, Time time) {
    if (!convert(dpy, win, atoms, target, atoms.incoming, time)) {
        return std::nullopt;
    }
    return read_property(dpy, win, atoms.incoming, True);
}

// A MULTIPLE request whose first pair names an atom that does not exist; the
// text the second pair brought, or "None".
std::string fetch_multiple(Display* dpy, Window win, const Atoms& atoms, Time time) {
    const Atom pairs[] = {atoms.utf8, NO_SUCH_ATOM, atoms.utf8, atoms.pair};
    XChangeProperty(dpy, win, atoms.incoming, atoms.atom_pair, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(pairs), 4);
    XDeleteProperty(dpy, win, atoms.pair);
    if (!convert(dpy, win, atoms, atoms.multiple, atoms.incoming, time)) {
        return "None";
    }
    XDeleteProperty(dpy, win, atoms.incoming);
    const auto text = read_property(dpy, win, atoms.pair, True);
    if (!text || text->type != atoms.utf8 || text->format != 8) {
        return "None";
    }
    return std::string(text->bytes.begin(), text->bytes.end());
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
    if (argc > 2 || (argc == 2 && mode != "slow" && mode != "silent" && mode != "refuse" &&
                     mode != "dies" && mode != "multiple")) {
        std::fputs("usage: clipboard_manager [slow|silent|refuse|dies|multiple]\n", stderr);
        return 2;
    }
    Display* dpy = XOpenDisplay(nullptr);
    if (dpy == nullptr) {
        std::fputs("clipboard_manager: cannot open the display\n", stderr);
        return 1;
    }
    XSetErrorHandler(on_error);
    const Atoms atoms{
        XInternAtom(dpy, "CLIPBOARD", False),        XInternAtom(dpy, "CLIPBOARD_MANAGER", False),
        XInternAtom(dpy, "SAVE_TARGETS", False),     XInternAtom(dpy, "TARGETS", False),
        XInternAtom(dpy, "UTF8_STRING", False),      XInternAtom(dpy, "MANAGER_TIMESTAMP", False),
        XInternAtom(dpy, "MANAGER_INCOMING", False), XInternAtom(dpy, "MULTIPLE", False),
        XInternAtom(dpy, "ATOM_PAIR", False),        XInternAtom(dpy, "MANAGER_PAIR", False)};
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
            say(stamped("asked"));
            if (mode == "silent") {
                continue;
            }
            if (mode == "dies") {
                // With the server grabbed, the owner's answer is held back until
                // this client is gone, window and all.
                XGrabServer(dpy);
                XConvertSelection(dpy, atoms.clipboard, atoms.targets, atoms.incoming, win,
                                  req.time);
                XSync(dpy, False);
                say("dies");
                _exit(0);
            }
            if (mode == "slow") {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
            }
            if (mode == "multiple") {
                say("multiple " + fetch_multiple(dpy, win, atoms, req.time));
            }
            if (mode != "refuse") {
                kept = save(dpy, win, atoms, req);
            }
            notify(dpy, req, kept ? (req.property != None ? req.property : req.target) : None);
            say(kept ? stamped("saved") + " " + *kept : stamped("refused"));
        } else if (mode != "silent") {
            notify(dpy, req, None);
        }
    }
}
