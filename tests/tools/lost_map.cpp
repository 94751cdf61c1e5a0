// A window manager that loses a map request, as one starting at the moment a
// window is first mapped may: it takes the root (SubstructureRedirect), so
// that every map request comes to it, drops the first one it is sent and
// grants every later one.
//
//   lost_map [--drop <n>]
//
// --drop <n> drops the first n map requests instead, and grants the later
// ones. Each one dropped is printed as it comes, "lost the map of <window>".
// It offers full screen and takes a window that asks for it as it is (the
// program makes its window as large as the screen), sets WM_STATE on the
// windows it maps and gives them the focus. Prints "ready" once it holds the
// root and publishes what it offers, then runs until killed.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// A window may be gone by the time it is granted its map or the focus.
int ignore_error(Display*, XErrorEvent*) { return 0; }

}  // namespace

int main(int argc, char** argv) {
    int drop = 1;
    if (argc == 3 && std::strcmp(argv[1], "--drop") == 0) {
        drop = std::atoi(argv[2]);
    } else if (argc != 1) {
        std::fprintf(stderr, "usage: lost_map [--drop <n>]\n");
        return 2;
    }
    XSetErrorHandler(ignore_error);
    Display* dpy = XOpenDisplay(nullptr);
    if (dpy == nullptr) {
        std::fprintf(stderr, "lost_map: cannot open the display\n");
        return 1;
    }
    const Window root = DefaultRootWindow(dpy);
    XSelectInput(dpy, root, SubstructureRedirectMask | SubstructureNotifyMask);
    const Atom offered[] = {XInternAtom(dpy, "_NET_WM_STATE", False),
                            XInternAtom(dpy, "_NET_WM_STATE_FULLSCREEN", False)};
    XChangeProperty(dpy, root, XInternAtom(dpy, "_NET_SUPPORTED", False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(offered), 2);
    const Atom wm_state = XInternAtom(dpy, "WM_STATE", False);
    XSync(dpy, False);
    std::printf("ready\n");
    std::fflush(stdout);
    int lost = 0;
    for (;;) {
        XEvent event;
        XNextEvent(dpy, &event);
        if (event.type == MapRequest) {
            const Window window = event.xmaprequest.window;
            if (lost < drop) {
                ++lost;
                std::printf("lost the map of 0x%lx\n", window);
                std::fflush(stdout);
                continue;
            }
            const long normal[2] = {NormalState, None};
            XChangeProperty(dpy, window, wm_state, wm_state, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(normal), 2);
            XMapWindow(dpy, window);
            XSync(dpy, False);
            XSetInputFocus(dpy, window, RevertToPointerRoot, CurrentTime);
            XFlush(dpy);
        } else if (event.type == ConfigureRequest) {
            const XConfigureRequestEvent& asked = event.xconfigurerequest;
            XWindowChanges changes{
                asked.x,     asked.y,     asked.width, asked.height, asked.border_width,
                asked.above, asked.detail};
            XConfigureWindow(dpy, asked.window, static_cast<unsigned>(asked.value_mask), &changes);
            XFlush(dpy);
        }
    }
}
