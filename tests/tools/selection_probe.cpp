// Asks the CLIPBOARD owner for a target the way clients that xclip does not
// imitate would.
//
//   selection_probe <target> <property>   ask, naming <property> ("None": name
//                                         none, as old clients do); prints the
//                                         property the answer names, then the
//                                         type and value found there (atom
//                                         names or numbers one per line, or
//                                         the text)
//   selection_probe --multiple [--unknown-property] <target>...
//                                         ask for all the targets in one
//                                         MULTIPLE request; prints the property
//                                         the answer names, then for each pair
//                                         its target and its property as the
//                                         owner left them (None: refused) and,
//                                         if neither is None, the type and
//                                         value there. A target after
//                                         --unknown-property is paired with an
//                                         atom that does not exist
//   selection_probe --vanish <target>     ask from a window that is destroyed
//                                         before the owner can answer
//   selection_probe --sent <target>       ask with a SelectionRequest sent
//                                         straight to the owner, naming as its
//                                         property an atom that does not exist
//                                         (the server refuses that from
//                                         XConvertSelection); prints the
//                                         property the answer names
//   selection_probe --time                print the server's time now
//
// An atom that does not exist is printed as "(no such atom)".
// Status 0 when answered with a property, 1 when refused (property None),
// 2 when no answer came within tools::PATIENCE (the harness's PATIENCE_S), the
// display could not be opened, or (for --sent) the clipboard has no owner.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "patience.h"

namespace {

// The largest atom an X server can hand out (atoms have 29 bits); no server
// of a test comes near it. Checked before use all the same.
constexpr Atom UNKNOWN_ATOM = 0x1FFFFFFF;

XErrorHandler g_xlib_handler = nullptr;

// The atoms this probe makes up do not exist: reading their name or a
// property of theirs fails, and says so. Any other error ends the probe as
// Xlib's own handler does.
int on_error(Display* dpy, XErrorEvent* error) {
    if (error->error_code == BadAtom &&
        (error->request_code == X_GetAtomName || error->request_code == X_GetProperty)) {
        return 0;
    }
    return g_xlib_handler(dpy, error);
}

void print_atom(Display* dpy, Atom atom) {
    if (atom == None) {
        std::puts("None");
        return;
    }
    char* name = XGetAtomName(dpy, atom);
    std::puts(name != nullptr ? name : "(no such atom)");
    if (name != nullptr) {
        XFree(name);
    }
}

// UNKNOWN_ATOM, once it is known not to exist.
Atom unknown_atom(Display* dpy) {
    char* name = XGetAtomName(dpy, UNKNOWN_ATOM);
    if (name != nullptr) {
        XFree(name);
        std::fputs("selection_probe: the atom meant not to exist does\n", stderr);
        std::exit(2);
    }
    return UNKNOWN_ATOM;
}

bool wait_notify(Display* dpy, Window win, XEvent& ev) {
    const auto deadline = std::chrono::steady_clock::now() + tools::PATIENCE;
    for (;;) {
        while (XPending(dpy) > 0) {
            XNextEvent(dpy, &ev);
            if (ev.type == SelectionNotify && ev.xselection.requestor == win) {
                return true;
            }
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return false;
        }
        pollfd fd{ConnectionNumber(dpy), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(left.count()));
    }
}

// Prints the type and value of `property` on `win` and deletes it.
void print_value(Display* dpy, Window win, Atom property) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(dpy, win, property, 0, 1 << 16, True, AnyPropertyType, &type, &format,
                       &count, &after, &data);
    print_atom(dpy, type);
    if (type == XA_ATOM && format == 32) {
        const Atom* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count; ++i) {
            print_atom(dpy, atoms[i]);
        }
    } else if (format == 32) {
        const long* numbers = reinterpret_cast<const long*>(data);
        for (unsigned long i = 0; i < count; ++i) {
            std::printf("%lu\n", static_cast<unsigned long>(numbers[i]) & 0xFFFFFFFFul);
        }
    } else if (data != nullptr && format == 8) {
        std::fwrite(data, 1, count, stdout);
        std::putchar('\n');
    }
    if (data != nullptr) {
        XFree(data);
    }
}

Window requestor(Display* dpy) {
    const Window win = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(dpy, win, PropertyChangeMask);
    return win;
}

// Asks for `target` into `property` on `win` and prints the property the
// answer names, also left in `answered`: 0 when there is one, 1 when refused,
// 2 when no answer came.
int request(Display* dpy, Window win, Atom clipboard, Atom target, Atom property, Atom& answered) {
    XConvertSelection(dpy, clipboard, target, property, win, CurrentTime);
    XFlush(dpy);
    XEvent ev;
    if (!wait_notify(dpy, win, ev)) {
        std::fputs("selection_probe: no answer\n", stderr);
        return 2;
    }
    answered = ev.xselection.property;
    print_atom(dpy, answered);
    return answered == None ? 1 : 0;
}

int ask(Display* dpy, Atom clipboard, Atom target, Atom property) {
    const Window win = requestor(dpy);
    Atom answered = None;
    const int status = request(dpy, win, clipboard, target, property, answered);
    if (status == 0) {
        print_value(dpy, win, answered);
    }
    return status;
}

int ask_multiple(Display* dpy, Atom clipboard, char** args, int count) {
    const Window win = requestor(dpy);
    std::vector<Atom> pairs;
    bool unknown = false;
    for (int i = 0; i < count; ++i) {
        if (std::strcmp(args[i], "--unknown-property") == 0) {
            unknown = true;
            continue;
        }
        pairs.push_back(XInternAtom(dpy, args[i], False));
        const std::string property = "KOSTREL_PAIR_" + std::to_string(pairs.size() / 2);
        pairs.push_back(unknown ? unknown_atom(dpy) : XInternAtom(dpy, property.c_str(), False));
        unknown = false;
    }
    const Atom multiple = XInternAtom(dpy, "KOSTREL_MULTIPLE", False);
    XChangeProperty(dpy, win, multiple, XInternAtom(dpy, "ATOM_PAIR", False), 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(pairs.data()),
                    static_cast<int>(pairs.size()));
    Atom answered = None;
    const int status =
        request(dpy, win, clipboard, XInternAtom(dpy, "MULTIPLE", False), multiple, answered);
    if (status != 0) {
        return status;
    }
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(dpy, win, answered, 0, 1 << 16, True, AnyPropertyType, &type, &format,
                       &items, &after, &data);
    if (data == nullptr || format != 32) {
        std::fputs("selection_probe: no pairs in the answer\n", stderr);
        return 2;
    }
    // The pairs as the owner left them: a refused one's property is None.
    const std::vector<Atom> left(reinterpret_cast<const Atom*>(data),
                                 reinterpret_cast<const Atom*>(data) + items);
    XFree(data);
    for (std::size_t i = 0; i + 1 < left.size(); i += 2) {
        print_atom(dpy, left[i]);
        print_atom(dpy, left[i + 1]);
        if (left[i] != None && left[i + 1] != None) {
            print_value(dpy, win, left[i + 1]);
        }
    }
    return 0;
}

// A request as a client that skips XConvertSelection could send it: an event
// of its own, which the server passes on unchecked.
int ask_sent(Display* dpy, Atom clipboard, Atom target) {
    const Window win = requestor(dpy);
    const Window owner = XGetSelectionOwner(dpy, clipboard);
    if (owner == None) {
        std::fputs("selection_probe: the clipboard has no owner\n", stderr);
        return 2;
    }
    XSelectionRequestEvent request{};
    request.type = SelectionRequest;
    request.owner = owner;
    request.requestor = win;
    request.selection = clipboard;
    request.target = target;
    request.property = unknown_atom(dpy);
    request.time = CurrentTime;
    XSendEvent(dpy, owner, False, NoEventMask, reinterpret_cast<XEvent*>(&request));
    XFlush(dpy);
    XEvent ev;
    if (!wait_notify(dpy, win, ev)) {
        std::fputs("selection_probe: no answer\n", stderr);
        return 2;
    }
    print_atom(dpy, ev.xselection.property);
    return ev.xselection.property == None ? 1 : 0;
}

// The server's time: a zero-length append to a window of our own yields a
// PropertyNotify that carries it.
int print_time(Display* dpy) {
    const Window win = requestor(dpy);
    XChangeProperty(dpy, win, XInternAtom(dpy, "KOSTREL_NOW", False), XA_STRING, 8, PropModeAppend,
                    nullptr, 0);
    XEvent ev;
    XWindowEvent(dpy, win, PropertyChangeMask, &ev);
    std::printf("%lu\n", static_cast<unsigned long>(ev.xproperty.time));
    return 0;
}

// The server is held while the request goes out and the window goes away, so
// the owner always finds the requestor gone when it answers.
int vanish(Display* dpy, Atom clipboard, Atom target) {
    const Window win = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 0, 0, 1, 1, 0, 0, 0);
    XGrabServer(dpy);
    XConvertSelection(dpy, clipboard, target, XInternAtom(dpy, "PROBE", False), win, CurrentTime);
    XDestroyWindow(dpy, win);
    XUngrabServer(dpy);
    XSync(dpy, False);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool multiple = argc >= 3 && std::strcmp(argv[1], "--multiple") == 0;
    const bool time = argc == 2 && std::strcmp(argv[1], "--time") == 0;
    if (argc != 3 && !multiple && !time) {
        std::fputs(
            "usage: selection_probe <target> <property>|None\n"
            "       selection_probe --multiple [--unknown-property] <target>...\n"
            "       selection_probe --vanish <target>\n"
            "       selection_probe --sent <target>\n"
            "       selection_probe --time\n",
            stderr);
        return 2;
    }
    Display* dpy = XOpenDisplay(nullptr);
    if (dpy == nullptr) {
        std::fputs("selection_probe: cannot open the display\n", stderr);
        return 2;
    }
    g_xlib_handler = XSetErrorHandler(on_error);
    const Atom clipboard = XInternAtom(dpy, "CLIPBOARD", False);
    int status;
    if (time) {
        status = print_time(dpy);
    } else if (multiple) {
        status = ask_multiple(dpy, clipboard, argv + 2, argc - 2);
    } else if (std::strcmp(argv[1], "--vanish") == 0) {
        status = vanish(dpy, clipboard, XInternAtom(dpy, argv[2], False));
    } else if (std::strcmp(argv[1], "--sent") == 0) {
        status = ask_sent(dpy, clipboard, XInternAtom(dpy, argv[2], False));
    } else {
        const Atom property =
            std::strcmp(argv[2], "None") == 0 ? None : XInternAtom(dpy, argv[2], False);
        status = ask(dpy, clipboard, XInternAtom(dpy, argv[1], False), property);
    }
    std::fflush(stdout);
    XCloseDisplay(dpy);
    return status;
}
