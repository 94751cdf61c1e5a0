// The window's start: freeglut's connection opened, the desktop looked at on
// it, and freeglut's window created over its monitor and mapped, with the
// stand-ins for Xlib calls that freeglut makes on the way (start_x11.cpp).
// It brings Xlib's macros, so only the window backend includes it.
#pragma once

#include <X11/Xlib.h>

namespace screen {

struct StartedWindow {
    Display* dpy;       // freeglut's connection, the window's
    Window window;      // freeglut's window, mapped and current
    int width, height;  // the size it was created with, its monitor's
};

// Starts freeglut and creates its window, named `name`, double-buffered RGB,
// as large as its monitor and over it, full screen from its first map; returns
// once the window is mapped. Ends the process through `end_process` (which
// must not return): with status 1 and one line on standard error when the X
// display cannot be opened, and with status 0 when the window is closed or
// destroyed while it waits for its first map.
StartedWindow start_window(const char* name, void (*end_process)(int status));

}  // namespace screen
