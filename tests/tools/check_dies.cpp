// Loaded into the program by an end-to-end test with LD_PRELOAD, never linked
// into it: plays a window manager that ends at the worst moment of the
// program's start. When the GL window library (freeglut) first reads the
// root's _NET_SUPPORTING_WM_CHECK, another process destroys the window that
// property names, and the library's read waits until that is done before it
// goes ahead, so that the library then reads a window that is gone. Names on
// standard error what it saw: "check_dies: destroyed before the read" once the
// destroying process has ended, having destroyed the window, or "check_dies:
// held back" when that process was still not done after tools::PATIENCE (the
// harness's PATIENCE_S: some client holds the server grabbed across the read,
// and every other client waits), or failed.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "patience.h"

namespace {

// Longer than a destruction takes on a busy machine; a grab held across the
// read would hold it back for as long as the read waits.
constexpr auto WAIT = tools::PATIENCE;

void say(const std::string& what) {
    const std::string line = "check_dies: " + what + "\n";
    (void)!write(STDERR_FILENO, line.data(), line.size());
}

// Destroys `check` from a process of its own, as the window manager's ending
// would; true when that was done within WAIT.
bool destroyed_soon(Window check) {
    const pid_t child = fork();
    if (child == 0) {
        Display* dpy = XOpenDisplay(nullptr);
        if (dpy != nullptr) {
            XDestroyWindow(dpy, check);
            XSync(dpy, False);
        }
        _exit(dpy != nullptr ? 0 : 1);
    }
    const auto deadline = std::chrono::steady_clock::now() + WAIT;
    while (child > 0 && std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// True when the GL window library is among the callers: the program itself
// may stand between the library and Xlib.
bool called_by_glut() {
    void* frames[32];
    const int count = backtrace(frames, 32);
    for (int i = 1; i < count; ++i) {
        Dl_info caller{};
        if (dladdr(frames[i], &caller) != 0 && caller.dli_fname != nullptr &&
            std::strstr(caller.dli_fname, "libglut") != nullptr) {
            return true;
        }
    }
    return false;
}

}  // namespace

extern "C" int XGetWindowProperty(Display* dpy, Window window, Atom property, long offset,
                                  long length, Bool remove, Atom type, Atom* actual_type,
                                  int* actual_format, unsigned long* count,
                                  unsigned long* bytes_after, unsigned char** data) {
    using Get = int (*)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*, unsigned long*,
                        unsigned long*, unsigned char**);
    static const auto xlib = reinterpret_cast<Get>(dlsym(RTLD_NEXT, "XGetWindowProperty"));
    static bool struck = false;
    if (!struck && window == DefaultRootWindow(dpy) && type == XA_WINDOW &&
        property == XInternAtom(dpy, "_NET_SUPPORTING_WM_CHECK", True) && called_by_glut()) {
        struck = true;
        Atom found_type = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* value = nullptr;
        if (xlib(dpy, window, property, 0, 1, False, XA_WINDOW, &found_type, &format, &items,
                 &after, &value) == Success &&
            value != nullptr && items == 1) {
            const Window check = static_cast<Window>(*reinterpret_cast<long*>(value));
            say(destroyed_soon(check) ? "destroyed before the read" : "held back");
        }
        if (value != nullptr) {
            XFree(value);
        }
    }
    return xlib(dpy, window, property, offset, length, remove, type, actual_type, actual_format,
                count, bytes_after, data);
}
