// Plays another client of the X server while the program starts: makes one
// round trip after another (GetInputFocus, a request every server answers at
// once) until its standard input closes, then prints the longest wait for an
// answer in milliseconds and how many round trips it made. A client that
// holds the server grabbed stops every other client's requests for as long,
// and the wait shows it.
#include <X11/Xlib.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

int main() {
    Display* dpy = XOpenDisplay(nullptr);
    if (dpy == nullptr) {
        std::fprintf(stderr, "round_trips: cannot open the display\n");
        return 1;
    }
    // Ready: the caller starts what it measures once this line is read.
    std::printf("ready\n");
    std::fflush(stdout);
    using Clock = std::chrono::steady_clock;
    Clock::duration longest{};
    long count = 0;
    for (;;) {
        // A pause of 2 ms between round trips, and a look at standard input.
        pollfd in{STDIN_FILENO, POLLIN, 0};
        if (poll(&in, 1, 2) > 0) {
            char drain[64];
            if (read(STDIN_FILENO, drain, sizeof drain) <= 0) {
                break;
            }
        }
        Window focus = None;
        int revert = 0;
        const auto asked = Clock::now();
        XGetInputFocus(dpy, &focus, &revert);
        longest = std::max(longest, Clock::now() - asked);
        ++count;
    }
    const auto ms = std::chrono::duration<double, std::milli>(longest).count();
    std::printf("%.1f %ld\n", ms, count);
    XCloseDisplay(dpy);
    return 0;
}
