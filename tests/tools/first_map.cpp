// Stands in for a window manager at a window's first map, which is when window
// managers and task bars read what a window is called:
//
//   first_map [<width>x<height> [framed]]
//
// Takes the root window's map requests, prints "ready", and at the first
// request prints the window's WM_NAME and WM_CLASS as they are at that moment
// ("WM_NAME <name>", "WM_CLASS <instance> <class>", "none" for one not set),
// maps the window and exits, which hands map requests back to the server.
// Status 2 when another client already takes them or no request comes within
// tools::PATIENCE (the harness's PATIENCE_S).
//
// With a size it plays a window manager that will not show that window full
// screen: it maps the window at that size in the top-left corner and stays on,
// refusing every later move or resize (and reading no full-screen request),
// until it is ended.
//
// With "framed" after the size it also sets the window in a frame of its own,
// as reparenting window managers do: a frame window of pure magenta (0xff00ff,
// a colour the program's palette lacks) at the top-left corner of the screen,
// FRAME_BORDER pixels wider on each side and FRAME_BORDER + FRAME_TITLE taller
// at the top, the window inside it at (FRAME_BORDER, FRAME_BORDER + FRAME_TITLE)
// at the given size. The frame is mapped first, then the window, so until the
// window draws anything it shows the frame's colour unless it has a
// background of its own.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "patience.h"

namespace {

constexpr int FRAME_BORDER = 4;
constexpr int FRAME_TITLE = 20;

bool g_refused = false;

int on_error(Display*, XErrorEvent*) {
    g_refused = true;
    return 0;
}

void print_names(Display* dpy, Window win) {
    char* name = nullptr;
    if (XFetchName(dpy, win, &name) != 0 && name != nullptr) {
        std::printf("WM_NAME %s\n", name);
        XFree(name);
    } else {
        std::puts("WM_NAME none");
    }
    XClassHint hint{};
    if (XGetClassHint(dpy, win, &hint) != 0) {
        std::printf("WM_CLASS %s %s\n", hint.res_name, hint.res_class);
        XFree(hint.res_name);
        XFree(hint.res_class);
    } else {
        std::puts("WM_CLASS none");
    }
}

// Sets `win` at `width` by `height` in a magenta frame and maps both, the
// frame first. The frame takes the window's map and configure requests from
// then on, as the root window does. The server is held meanwhile, so no
// other client sees the frame's colour where the window is about to be, only
// what the window shows once mapped.
void map_framed(Display* dpy, Window win, int width, int height) {
    XGrabServer(dpy);
    XColor magenta{};
    magenta.red = magenta.blue = 0xffff;
    XAllocColor(dpy, DefaultColormap(dpy, DefaultScreen(dpy)), &magenta);
    const Window frame = XCreateSimpleWindow(
        dpy, DefaultRootWindow(dpy), 0, 0, static_cast<unsigned>(width + 2 * FRAME_BORDER),
        static_cast<unsigned>(height + 2 * FRAME_BORDER + FRAME_TITLE), 0, magenta.pixel,
        magenta.pixel);
    XSelectInput(dpy, frame, SubstructureRedirectMask);
    XReparentWindow(dpy, win, frame, FRAME_BORDER, FRAME_BORDER + FRAME_TITLE);
    XResizeWindow(dpy, win, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XMapWindow(dpy, frame);
    XMapWindow(dpy, win);
    XUngrabServer(dpy);
    XFlush(dpy);
}

}  // namespace

int main(int argc, char** argv) {
    int width = 0, height = 0;
    const bool stay = argc > 1 && std::sscanf(argv[1], "%dx%d", &width, &height) == 2;
    const bool framed = stay && argc > 2 && std::string(argv[2]) == "framed";
    Display* dpy = XOpenDisplay(nullptr);
    if (dpy == nullptr) {
        std::fputs("first_map: cannot open the display\n", stderr);
        return 2;
    }
    XSetErrorHandler(on_error);
    XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureRedirectMask);
    XSync(dpy, False);
    if (g_refused) {
        std::fputs("first_map: another client takes the map requests\n", stderr);
        return 2;
    }
    std::puts("ready");
    std::fflush(stdout);
    const auto deadline = std::chrono::steady_clock::now() + tools::PATIENCE;
    for (;;) {
        while (XPending(dpy) > 0) {
            XEvent ev;
            XNextEvent(dpy, &ev);
            if (ev.type == ConfigureRequest && stay) {
                continue;  // refused: the window keeps the size it was mapped at
            }
            if (ev.type == ConfigureRequest) {
                const XConfigureRequestEvent& req = ev.xconfigurerequest;
                XWindowChanges changes{
                    req.x, req.y, req.width, req.height, req.border_width, req.above, req.detail};
                XConfigureWindow(dpy, req.window, static_cast<unsigned>(req.value_mask), &changes);
            } else if (ev.type == MapRequest) {
                print_names(dpy, ev.xmaprequest.window);
                if (framed) {
                    map_framed(dpy, ev.xmaprequest.window, width, height);
                    std::fflush(stdout);
                    continue;
                }
                if (stay) {
                    XMoveResizeWindow(dpy, ev.xmaprequest.window, 0, 0, width, height);
                    XMapWindow(dpy, ev.xmaprequest.window);
                    std::fflush(stdout);
                    continue;
                }
                XMapWindow(dpy, ev.xmaprequest.window);
                XSync(dpy, False);
                std::fflush(stdout);
                XCloseDisplay(dpy);
                return 0;
            }
        }
        pollfd fd{ConnectionNumber(dpy), POLLIN, 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (!stay && left.count() <= 0) {
            std::fputs("first_map: no map request\n", stderr);
            return 2;
        }
        poll(&fd, 1, stay ? -1 : static_cast<int>(left.count()));
    }
}
