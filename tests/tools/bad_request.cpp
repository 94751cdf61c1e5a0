// Loaded into the program by an end-to-end test with LD_PRELOAD, never linked
// into it: at the first key freeglut reads (XLookupString), sends a request on
// the window's own connection about a window that does not exist (MapWindow,
// which fails with BadWindow) and waits for its answer, so that the program's
// X error handler meets an error of the program's own, at the moment the test
// chooses by pressing a key, while nothing else is happening.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>

namespace {

// Far above any window id a server hands a client, and never one of them.
constexpr Window NO_SUCH_WINDOW = 0x1FFFFFFF;

bool g_sent = false;

}  // namespace

extern "C" int XLookupString(XKeyEvent* event, char* buffer, int size, KeySym* keysym,
                             XComposeStatus* status) {
    using Lookup = int (*)(XKeyEvent*, char*, int, KeySym*, XComposeStatus*);
    static const auto xlib = reinterpret_cast<Lookup>(dlsym(RTLD_NEXT, "XLookupString"));
    if (event->type == KeyPress && !g_sent) {
        g_sent = true;
        XMapWindow(event->display, NO_SUCH_WINDOW);
        XSync(event->display, False);
    }
    return xlib(event, buffer, size, keysym, status);
}
