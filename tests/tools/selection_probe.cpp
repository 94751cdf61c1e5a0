// Asks the CLIPBOARD owner for a target the way clients that xclip does not
// imitate would.
//
//   selection_probe <target> <property>   ask, naming <property> ("None": name
//                                         none, as old clients do); prints the
//                                         property the answer names, then the
//                                         value found there (atom names one
//                                         per line, or the text)
//   selection_probe --vanish <target>     ask from a window that is destroyed
//                                         before the owner can answer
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

int ask(Display* dpy, Atom clipboard, Atom target, Atom property) {
    const Window win = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 0, 0, 1, 1, 0, 0, 0);
    XConvertSelection(dpy, clipboard, target, property, win, CurrentTime);
    XFlush(dpy);
    XEvent ev;
    if (!wait_notify(dpy, win, ev)) {
        std::fputs("selection_probe: no answer\n", stderr);
        return 2;
    }
    print_atom(dpy, ev.xselection.property);
    if (ev.xselection.property == None) {
        return 1;
    }
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(dpy, win, ev.xselection.property, 0, 1 << 16, True, AnyPropertyType, &type,
                       &format, &count, &after, &data);
    if (type == XA_ATOM && format == 32) {
        const Atom* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count; ++i) {
            print_atom(dpy, atoms[i]);
        }
    } else if (data != nullptr && format == 8) {
        std::fwrite(data, 1, count, stdout);
        std::putchar('\n');
    }
    if (data != nullptr) {
        XFree(data);
    }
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
    if (argc != 3) {
        std::fputs("usage: selection_probe <target> <property>|None\n"
                   "       selection_probe --vanish <target>\n",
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
    if (std::strcmp(argv[1], "--vanish") == 0) {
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
