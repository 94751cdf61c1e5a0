// Loaded into the program by an end-to-end test with LD_PRELOAD, never linked
// into it: holds every key freeglut reads for a while before handing it back.
// freeglut reads each KeyPress with XLookupString and calls the program's key
// function at once after it, so a pass over several waiting keys now lasts long
// enough for the procedures' thread to act between two of them, if the window
// gave them over one at a time; keys handed over together after the pass reach
// the procedures together all the same. Each key held, and the program's
// ending, are named on standard error as they happen, so the test sees that
// the hold took effect and which key the program ended after.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

// Far longer than the procedures need to answer a key, even under a sanitizer
// on a loaded machine.
constexpr auto HOLD = std::chrono::milliseconds(400);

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
        std::this_thread::sleep_for(HOLD);
    }
    return length;
}

// The window backend ends the program through _exit, whichever way it ends.
extern "C" [[noreturn]] void _exit(int status) {
    using Exit = void (*)(int);
    const auto libc = reinterpret_cast<Exit>(dlsym(RTLD_NEXT, "_exit"));
    say("_exit(" + std::to_string(status) + ")");
    libc(status);
    __builtin_unreachable();
}
