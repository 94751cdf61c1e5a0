// Loaded into the program by an end-to-end test with LD_PRELOAD, never linked
// into it: holds every key freeglut reads for a while before handing it back.
// freeglut reads each KeyPress with XLookupString and calls the program's key
// function at once after it, so a pass over several waiting keys now lasts long
// enough for the procedures' thread to act between two of them, if the window
// gave them over one at a time; keys handed over together after the pass reach
// the procedures together all the same. Each key held, and the program's
// ending, are named on standard error as they happen, so the test sees that
// the hold took effect and which key the program ended after.
//
// SLOW_KEYS_HOLD_MS sets the hold (400 by default); 0 holds nothing, leaving
// the record alone. The ending's line carries the moment _exit was called, in
// milliseconds of CLOCK_MONOTONIC: when the program chose to end, which the
// kernel's teardown of the process after it (its threads, its memory), slow
// on a loaded machine, does not stretch.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

// SLOW_KEYS_HOLD_MS, else 400 ms: far longer than the procedures need to
// answer a key, even under a sanitizer on a loaded machine.
std::chrono::milliseconds hold() {
    static const char* const set = std::getenv("SLOW_KEYS_HOLD_MS");
    static const std::chrono::milliseconds ms(set != nullptr ? std::atoi(set) : 400);
    return ms;
}

// One line to standard error in a single write, so that lines from the two
// threads never mix.
void say(const std::string& what) {
    const std::string line = "slow_keys: " + what + "\n";
    (void)!write(STDERR_FILENO, line.data(), line.size());
}

}  // namespace

extern "C" int XLookupString(XKeyEvent* event, char* buffer, int size, KeySym* keysym,
                             XComposeStatus* status) {
    using Lookup = int (*)(XKeyEvent*, char*, int, KeySym*, XComposeStatus*);
    static const auto xlib = reinterpret_cast<Lookup>(dlsym(RTLD_NEXT, "XLookupString"));
    KeySym looked_up = NoSymbol;
    const int length = xlib(event, buffer, size, &looked_up, status);
    if (keysym != nullptr) {
        *keysym = looked_up;
    }
    if (event->type == KeyPress) {
        const char* name = XKeysymToString(looked_up);
        say(std::string("held ") + (name != nullptr ? name : "?"));
        std::this_thread::sleep_for(hold());
    }
    return length;
}

// The window backend ends the program through _exit, whichever way it ends:
// "_exit(<status>) at <ms>".
extern "C" [[noreturn]] void _exit(int status) {
    using Exit = void (*)(int);
    const auto libc = reinterpret_cast<Exit>(dlsym(RTLD_NEXT, "_exit"));
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    char at[32];
    std::snprintf(at, sizeof at, "%.3f",
                  static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6);
    say("_exit(" + std::to_string(status) + ") at " + at);
    libc(status);
    __builtin_unreachable();
}
