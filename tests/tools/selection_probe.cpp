// Asks the CLIPBOARD owner for a target the way clients that xclip does not
// imitate would.
//
//   selection_probe <target> <property>   ask, naming <property> ("None": name
//                                         none, as old clients do); prints the
//                                         property the answer names, then the
//                                         type and value found there (atom
//                                         names or numbers one per line, or
//                                         the text)
//   selection_probe --multiple <target>...
//                                         ask for all the targets in one
//                                         MULTIPLE request; prints the property
//                                         the answer names, then for each pair
//                                         its target, its property as the owner
//                                         left it (None: refused) and, if not
//                                         None, the type and value there
//   selection_probe --vanish <target>     ask from a window that is destroyed
//                                         before the owner can answer
//   selection_probe --time                print the server's time now
//
// Status 0 when answered with a property, 1 when refused (property None),
// 2 when no answer came within 5 s or the display could not be opened.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

void print_atom(Display* dpy, Atom atom) {
    if (atom == None) {
        std::puts("None");
        return;
    }
    char* name = XGetAtomName(dpy, atom);
    std::puts(name);
    XFree(name);
}

bool wait_notify(Display* dpy, Window win, XEvent& ev) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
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

int ask_multiple(Display* dpy, Atom clipboard, char** targets, int count) {
    const Window win = requestor(dpy);
    std::vector<Atom> pairs;
    for (int i = 0; i < count; ++i) {
        pairs.push_back(XInternAtom(dpy, targets[i], False));
        pairs.push_back(XInternAtom(dpy, ("KOSTREL_PAIR_" + std::to_string(i)).c_str(), False));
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
        if (left[i + 1] != None) {
            print_value(dpy, win, left[i + 1]);
        }
    }
    return 0;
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
            "       selection_probe --multiple <target>...\n"
            "       selection_probe --vanish <target>\n"
            "       selection_probe --time\n",
            stderr);
        return 2;
    }
    Display* dpy = XOpenDisplay(nullptr);
    if (dpy == nullptr) {
        std::fputs("selection_probe: cannot open the display\n", stderr);
        return 2;
    }
    const Atom clipboard = XInternAtom(dpy, "CLIPBOARD", False);
    int status;
    if (time) {
        status = print_time(dpy);
    } else if (multiple) {
        status = ask_multiple(dpy, clipboard, argv + 2, argc - 2);
    } else if (std::strcmp(argv[1], "--vanish") == 0) {
        status = vanish(dpy, clipboard, XInternAtom(dpy, argv[2], False));
    } else {
        const Atom property =
            std::strcmp(argv[2], "None") == 0 ? None : XInternAtom(dpy, argv[2], False);
        status = ask(dpy, clipboard, XInternAtom(dpy, argv[1], False), property);
    }
    std::fflush(stdout);
    XCloseDisplay(dpy);
    return status;
}
