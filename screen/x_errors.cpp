// The process's one X error handler and the trap for windows that vanish.
#include "screen/x_errors.h"

#include <X11/Xproto.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <vector>

namespace screen {

namespace {

void (*g_end_process)(int) = nullptr;   // ends the process; set once at start
std::atomic<Display*> g_kept{nullptr};  // the clipboard's connection
std::atomic<bool> g_reported{false};    // an error of the program's own was reported there

struct Trap {
    bool set = false;
    Display* dpy = nullptr;
    Window window = None;
    bool caught = false;
};
thread_local Trap t_trap;

struct Answer {
    bool open = false;
    Display* dpy = nullptr;
    Window requestor = None;
    unsigned long first_serial = 0;  // the answer's first request
    std::vector<Atom> named;         // atoms the requestor named
    std::vector<Atom> missing;       // those of them found not to exist
};
thread_local Answer t_answer;

// Whether `error`, on the kept connection, is one the requestor being answered
// caused: its window gone (or never a window), or an atom of its own that does
// not exist, which is noted as missing.
bool requestors_doing(Display* dpy, const XErrorEvent* error) {
    Answer& answer = t_answer;
    if (!answer.open || answer.dpy != dpy || error->serial < answer.first_serial) {
        return false;
    }
    if (error->error_code == BadWindow) {
        return error->resourceid == answer.requestor;
    }
    if (error->error_code == BadAtom &&
        (error->request_code == X_ChangeProperty || error->request_code == X_GetProperty) &&
        std::find(answer.named.begin(), answer.named.end(), error->resourceid) !=
            answer.named.end()) {
        answer.missing.push_back(error->resourceid);
        return true;
    }
    return false;
}

int on_error(Display* dpy, XErrorEvent* error) {
    if (dpy == g_kept.load()) {
        if (!requestors_doing(dpy, error) && !g_reported.exchange(true)) {
            std::fprintf(stderr,
                         "kostrel: X error %d on request %d (minor %d) on the clipboard's "
                         "connection, dropped; later ones are dropped unreported\n",
                         error->error_code, error->request_code, error->minor_code);
        }
        return 0;
    }
    if (t_trap.set && t_trap.window != None && (t_trap.dpy == nullptr || t_trap.dpy == dpy) &&
        error->error_code == BadWindow && error->resourceid == t_trap.window) {
        t_trap.caught = true;
        return 0;
    }
    // A request of the program's own failed: one line, in a single write, and
    // the process ends with status 1, whatever else its threads are doing.
    char line[128];
    const int length =
        std::snprintf(line, sizeof line, "kostrel: X error %d on request %d (minor %d)\n",
                      error->error_code, error->request_code, error->minor_code);
    (void)!write(STDERR_FILENO, line, static_cast<std::size_t>(length));
    if (g_end_process != nullptr) {
        g_end_process(1);
    }
    _exit(1);
}

}  // namespace

void install_x_error_handler(void (*end_process)(int status)) {
    if (g_end_process == nullptr) {
        g_end_process = end_process;
        XSetErrorHandler(on_error);
    }
}

void keep_x_errors_on(Display* dpy) { g_kept.store(dpy); }

RequestorAnswer::RequestorAnswer(Display* dpy, Window requestor) {
    // Errors of requests sent before (serials below the first) are not the
    // requestor's, whenever they arrive.
    t_answer.open = true;
    t_answer.dpy = dpy;
    t_answer.requestor = requestor;
    t_answer.first_serial = NextRequest(dpy);
    t_answer.named.clear();
    t_answer.missing.clear();
}

RequestorAnswer::~RequestorAnswer() {
    XSync(t_answer.dpy, False);
    t_answer.open = false;
    t_answer.named.clear();
    t_answer.missing.clear();
}

void RequestorAnswer::named(Atom atom) { t_answer.named.push_back(atom); }

bool RequestorAnswer::missing(Atom atom) {
    // A round trip only when some request may still be unanswered: a MULTIPLE
    // answer asks this for every pair in turn.
    if (LastKnownRequestProcessed(t_answer.dpy) + 1 != NextRequest(t_answer.dpy)) {
        XSync(t_answer.dpy, False);
    }
    return std::find(t_answer.missing.begin(), t_answer.missing.end(), atom) !=
           t_answer.missing.end();
}

BadWindowTrap::BadWindowTrap(Display* dpy, Window window) : dpy_(dpy) {
    if (dpy_ != nullptr) {
        XSync(dpy_, False);
    }
    t_trap = {true, dpy, window, false};
}

BadWindowTrap::~BadWindowTrap() {
    if (dpy_ != nullptr) {
        XSync(dpy_, False);
    }
    t_trap = {};
}

bool BadWindowTrap::caught() {
    if (dpy_ != nullptr) {
        XSync(dpy_, False);
    }
    return t_trap.caught;
}

}  // namespace screen
