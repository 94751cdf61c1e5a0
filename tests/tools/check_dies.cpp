// Loaded into the program by an end-to-end test with LD_PRELOAD, never linked
// into it: plays a window manager that ends at the worst moment of the
// program's start. When the GL window library (freeglut) first reads the
// root's _NET_SUPPORTING_WM_CHECK, another process destroys the window that
// property names, and the read waits for that to be done, or half a second,
// before it goes ahead. A start that let
// other clients change the desktop between its own look at the property and
// the library's read would then have the library read a window that is gone
// and end the process; a start that keeps the server grabbed meanwhile has the
// destruction wait until the library is done. Names on standard error whether
// the window was destroyed before the read, as "check_dies: destroyed before
// the read" or "check_dies: read first".
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

namespace {

constexpr auto WAIT = std::chrono::milliseconds(500);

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

}  // namespace

extern "C" int XGetWindowProperty(Display* dpy, Window window, Atom property, long offset,
                                  long length, Bool remove, Atom type, Atom* actual_type,
                                  int* actual_format, unsigned long* count,
                                  unsigned long* bytes_after, unsigned char** data) {
    using Get = int (*)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*, unsigned long*,
                        unsigned long*, unsigned char**);
    static const auto xlib = reinterpret_cast<Get>(dlsym(RTLD_NEXT, "XGetWindowProperty"));
    static bool struck = false;
    Dl_info caller{};
    if (!struck && window == DefaultRootWindow(dpy) && type == XA_WINDOW &&
        dladdr(__builtin_return_address(0), &caller) != 0 && caller.dli_fname != nullptr &&
        std::strstr(caller.dli_fname, "libglut") != nullptr &&
        property == XInternAtom(dpy, "_NET_SUPPORTING_WM_CHECK", True)) {
        struck = true;
        Atom found_type = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* value = nullptr;
        if (xlib(dpy, window, property, 0, 1, False, XA_WINDOW, &found_type, &format, &items,
                 &after, &value) == Success &&
            value != nullptr && items == 1) {
            const Window check = static_cast<Window>(*reinterpret_cast<long*>(value));
            say(destroyed_soon(check) ? "destroyed before the read" : "read first");
        }
        if (value != nullptr) {
            XFree(value);
        }
    }
    return xlib(dpy, window, property, offset, length, remove, type, actual_type, actual_format,
                count, bytes_after, data);
}
