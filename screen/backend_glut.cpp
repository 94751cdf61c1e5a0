// The window backend: freeglut owns the process's main thread and shows the
// picture; the program's procedures run on a thread of their own and reach the
// window only through flags this file hands across.
//
// The picture is a 640x480 texture, nearest filtering and no mipmaps (averaged
// texels would show colours outside the palette), stretched over the whole
// window. Both threads sleep while nothing changes: the procedures' thread in
// poll_key until a key arrives, the window thread in poll() on the X connection
// and a wake-up pipe, which the drawing side writes when a picture begins to
// change and again when it is complete (the procedures wait for a key). A
// complete picture is shown at once; one still being drawn is shown as it
// grows, about 30 times a second, but for the first, shown only once complete.
// The window is started (freeglut's connection, the window created over its
// monitor and mapped) in start_x11.cpp; this file keeps the picture, the loop,
// the keys and the watch on the window manager, the window's place and focus.
#include <GL/glew.h>
// glew.h must come before the GL headers freeglut pulls in.
#include <GL/freeglut.h>
#include <GL/glu.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "screen/clipboard_x11.h"
#include "screen/core.h"
#include "screen/desktop_x11.h"
#include "screen/screen.h"
#include "screen/start_x11.h"
#include "screen/x_errors.h"
// For XESetWireToEvent; it defines min and max as macros, so it comes last.
#include <X11/Xlibint.h>
#undef min
#undef max
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

using Clock = std::chrono::steady_clock;
// How often a picture still being drawn is shown.
constexpr auto FRAME = std::chrono::milliseconds(33);
// The name the window has from its creation on, so that window managers never
// see it unnamed; set_window_title may change it later.
constexpr char WINDOW_NAME[] = "Kostrel";

// The wake-up pipe: written by the procedures' thread, read by the window thread.
int g_wake[2] = {-1, -1};
// The procedures wait for a key: what they drew is complete and shown at once.
std::atomic<bool> g_complete{false};

// Requests from the procedures' thread, carried out on the freeglut thread.
std::mutex g_mutex;
std::condition_variable g_window_ready;
bool g_window_exists = false;
std::string g_title;
bool g_title_pending = false;
bool g_full_screen_pending = false;

// Freeglut thread only.
void (*g_program)() = nullptr;
Window g_window = 0;
bool g_shown = false;  // a picture has been uploaded
// The GL library reads the window's size when the window is bound at its
// creation, and afresh after every swap, but not on a resize alone: until the
// first swap, frames are drawn at the size the window was created with.
bool g_swapped = false;
int g_created_width = 0, g_created_height = 0;
GLuint g_texture = 0;
// Noted as events are read (see on_wire_event), acted on by the window loop.
int g_screen_change_type = 0;    // RandR's screen change event; 0 without RandR
bool g_screen_changed = false;   // the screen's size or monitors changed
bool g_state_changed = true;     // the window's state changed; at start too
bool g_place_changed = false;    // the window's place, size or frame changed
bool g_manager_changed = false;  // a window manager may have come or gone
// The window manager as last seen, and its check window, watched so that its
// end is seen when it comes.
bool g_manager_runs = false;
Window g_manager_check = None;
screen::ManagerOffers g_manager_offers;
bool g_taken_on = false;  // a window manager has taken the window on (WM_STATE)
// Looks again while a window manager is ending: its check window is gone but
// its hold on the root lasts until its connection closes.
constexpr auto MANAGER_LOOK = std::chrono::milliseconds(100);
constexpr int MANAGER_LOOKS = 20;
int g_manager_looks_left = 0;
Clock::time_point g_manager_look_at = Clock::time_point::max();
screen::FitOnLeaving g_fit;
// Keys read in one step of freeglut's loop, handed to the key queue together
// once the step is over: keys that reached the window at once are waiting at
// once, so a burst typed ahead of the end prompt is let go whole, never a key
// at a time as the drawing side wakes between them.
std::vector<std::string> g_keys_read;

std::array<std::uint8_t, screen::WIDTH * screen::HEIGHT> g_indices;
std::array<std::uint8_t, screen::WIDTH * screen::HEIGHT * 3> g_rgb;

// The local time of day is read once; a monotonic clock carries it on, so the
// clock never jumps when the wall clock is set.
struct DayClock {
    long long start_ms;
    std::chrono::steady_clock::time_point start;
};
const DayClock& day_clock() {
    static const DayClock clock = [] {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        tm local{};
        localtime_r(&now.tv_sec, &local);
        const long long ms = ((local.tm_hour * 60LL + local.tm_min) * 60 + local.tm_sec) * 1000 +
                             now.tv_nsec / 1000000;
        return DayClock{ms, std::chrono::steady_clock::now()};
    }();
    return clock;
}

// Built with AddressSanitizer, looks for leaks now, as _exit skips the look
// LeakSanitizer takes at exit: a leak is reported on standard error and ends
// the process at once with a failing status.
void check_leaks() {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_do_leak_check();
#endif
}

// Ends the process. A normal ending (status 0) first hands the notation to a
// clipboard manager, where one runs, so that it outlives the program. Leaks
// are looked for before that, so that the look never delays the ending once
// the manager has answered.
[[noreturn]] void end_process(int status) {
    check_leaks();
    if (status == 0) {
        screen::hand_over_clipboard();
    }
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(status);
}

void upload_picture() {
    screen::read_picture(g_indices);
    for (std::size_t i = 0; i < g_indices.size(); ++i) {
        const std::uint8_t* rgb = screen::PALETTE[g_indices[i] & 15];
        g_rgb[i * 3] = rgb[0];
        g_rgb[i * 3 + 1] = rgb[1];
        g_rgb[i * 3 + 2] = rgb[2];
    }
    glBindTexture(GL_TEXTURE_2D, g_texture);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, screen::WIDTH, screen::HEIGHT, GL_RGB, GL_UNSIGNED_BYTE,
                    g_rgb.data());
}

void on_display() {
    // Until the program's first picture is there, an exposed window waits for
    // it rather than costing a frame of black on the way.
    if (!g_shown) {
        return;
    }
    glClear(GL_COLOR_BUFFER_BIT);
    glBindTexture(GL_TEXTURE_2D, g_texture);
    glEnable(GL_TEXTURE_2D);
    // Row 0 of the picture is its top: texture row 0 goes to the window's top.
    glBegin(GL_QUADS);
    glTexCoord2f(0, 1);
    glVertex2f(0, 0);
    glTexCoord2f(1, 1);
    glVertex2f(1, 0);
    glTexCoord2f(1, 0);
    glVertex2f(1, 1);
    glTexCoord2f(0, 0);
    glVertex2f(0, 1);
    glEnd();
    glutSwapBuffers();
    g_swapped = true;
}

void on_reshape(int width, int height) {
    // Resized before anything was swapped (a window manager that would not
    // map the window full screen at once): the first picture would be drawn
    // for the new size into buffers of the old one, and shown cut. One black
    // frame swapped now, while nothing is shown yet, makes the next frame read
    // the new size.
    if (!g_swapped && (width != g_created_width || height != g_created_height)) {
        glClear(GL_COLOR_BUFFER_BIT);
        glutSwapBuffers();
        g_swapped = true;
    }
    glViewport(0, 0, width, height);
    glutPostRedisplay();
}

void wake_window() {
    const char one = 1;
    (void)!write(g_wake[1], &one, 1);  // a full pipe already wakes the window
}

// The procedures' thread is about to wait for a key: whatever it drew since the
// picture was last shown is the whole answer to the last key.
void picture_complete() {
    if (screen::picture_changed()) {
        g_complete.store(true, std::memory_order_release);
        wake_window();
    }
}

// A window manager that ended, killed, may leave the input focus on no window
// at all, where every key typed is lost: with none running to give it, the
// window takes the focus then. A focus that some window has, or that follows
// the pointer, is left where it is.
void take_lost_focus(Display* dpy) {
    Window focus = None;
    int revert = 0;
    XGetInputFocus(dpy, &focus, &revert);
    XWindowAttributes attributes;
    if (focus == None && XGetWindowAttributes(dpy, g_window, &attributes) != 0 &&
        attributes.map_state == IsViewable) {
        XSetInputFocus(dpy, g_window, RevertToPointerRoot, CurrentTime);
    }
}

// With no window manager the window covers its monitor, the primary or else
// the first, and nothing else does it: it follows that monitor when the
// screen changes. Its state says full screen, as it is, so that a window
// manager that comes later takes it on full screen. A window manager places
// windows itself.
void cover_home_monitor(Display* dpy) {
    if (g_manager_runs) {
        return;
    }
    const screen::Rect monitor = screen::home_monitor(dpy);
    XMoveResizeWindow(dpy, g_window, monitor.x, monitor.y, static_cast<unsigned>(monitor.width),
                      static_cast<unsigned>(monitor.height));
    if (!screen::full_screen_state(dpy, g_window)) {
        screen::set_full_screen_state(dpy, g_window);
    }
    take_lost_focus(dpy);
}

// A window manager that starts while the window is shown takes it on as it
// finds it, and may then leave the focus nowhere: on no window, on the root
// (or following the pointer), or on its own check window, where every key
// typed would be lost. So once each time a window manager takes the window
// on, it is asked to make the window active, but only from those: a focus on
// any other window, the program's or another client's, is left alone. One
// that gives a new window the focus anyway is only asked for what it does.
void ask_for_focus(Display* dpy) {
    Window focus = None;
    int revert = 0;
    XGetInputFocus(dpy, &focus, &revert);
    if (focus == None || focus == PointerRoot || focus == DefaultRootWindow(dpy) ||
        focus == g_manager_check) {
        screen::ask_activation(dpy, g_window);
    }
}

// Whether a window manager runs, looked at afresh; its check window is
// watched so that its end is seen. When the window manager has gone, the
// window covers its monitor. One that is ending may still hold the root for a
// moment after its check window went: it is looked at again shortly, a few
// times.
void look_at_manager(Display* dpy) {
    Window check = screen::manager_check_window(dpy);
    if (check != g_manager_check && check != None) {
        screen::BadWindowTrap trap(dpy, check);
        XSelectInput(dpy, check, StructureNotifyMask);
        if (trap.caught()) {
            // Gone since the look: the window manager is ending. Look again.
            check = None;
            g_manager_changed = true;
        }
    }
    const bool ran = g_manager_runs, offered_full_screen = g_manager_offers.full_screen;
    // A check window alone is no window manager: one may be left standing by
    // a window manager handing over, or published by some other tool.
    g_manager_runs = screen::manager_holds_root(dpy);
    g_manager_offers = g_manager_runs ? screen::manager_offers(dpy) : screen::ManagerOffers{};
    g_manager_check = check;
    g_manager_look_at = Clock::time_point::max();
    const bool taken_on = g_manager_runs && screen::taken_on(dpy, g_window);
    if (taken_on && !g_taken_on) {
        ask_for_focus(dpy);
    }
    g_taken_on = taken_on;
    // Whether the window counts as full screen may have changed with it.
    g_state_changed = g_state_changed || !g_manager_runs || !ran ||
                      offered_full_screen != g_manager_offers.full_screen;
    if (!g_manager_runs) {
        g_manager_looks_left = 0;
        cover_home_monitor(dpy);
    } else if (check == None && g_manager_looks_left > 0) {
        --g_manager_looks_left;
        g_manager_look_at = Clock::now() + MANAGER_LOOK;
    }
}

long long steady_ms(Clock::time_point at) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count();
}

screen::FullScreenAgain g_full_screen_again;

// Whether the window's place is looked at on every change, and when it is
// next looked at with none (-1 for never): for the fit when full screen is
// left and for full screen asked again.
bool place_watched() { return g_fit.watching() || g_full_screen_again.watching(); }

long long place_due_ms() {
    const long long fit = g_fit.due_ms(), again = g_full_screen_again.due_ms();
    return fit < 0 ? again : again < 0 ? fit : std::min(fit, again);
}

// When full screen is left, the window is fitted once (see FitOnLeaving): a
// window manager may leave it as large as the screen (it was made that large)
// with its frame falling off the edges. Maximised states are dropped first,
// as some window managers keep the window maximised when full screen goes and
// refuse a new size until it is not. A window manager that offers no full
// screen frames the window as it was made, as large as its monitor, and its
// bottom rows off the screen: the window is fitted the same way there. Each
// time the window becomes full screen, a window manager that places it off
// its monitor all the same is asked once more (see FullScreenAgain), by
// taking full screen away and giving it back; the fit takes no notice of the
// state on the way.
void look_at_place(Display* dpy) {
    if (g_manager_runs && !g_manager_offers.full_screen) {
        // One that has just started may take the window on before it says
        // what it offers.
        g_manager_offers = screen::manager_offers(dpy);
    }
    const bool state_full_screen =
        g_manager_runs && g_manager_offers.full_screen && screen::full_screen_state(dpy, g_window);
    const screen::DesktopFacts facts =
        place_watched() ? screen::read_desktop(dpy, g_window) : screen::DesktopFacts{};
    const long long now_ms = steady_ms(Clock::now());
    const screen::DesktopAtoms& atoms = screen::desktop_atoms();
    if (g_full_screen_again.look(state_full_screen, facts, now_ms)) {
        screen::ask_state(dpy, g_window, false, atoms.full_screen, None);
        screen::ask_state(dpy, g_window, true, atoms.full_screen, None);
    }
    const bool full_screen = !g_manager_runs || state_full_screen || g_full_screen_again.asking();
    const screen::FitStep step = g_fit.look(full_screen, facts, now_ms);
    const screen::Rect& place = step.place;
    if (step.kind == screen::FitStep::fit) {
        screen::ask_state(dpy, g_window, false, atoms.maximised_vert, atoms.maximised_horz);
        screen::move_resize(dpy, g_window, g_manager_offers, place, true);
    } else if (step.kind == screen::FitStep::move_back) {
        screen::move_resize(dpy, g_window, g_manager_offers, place, false);
    }
}

// The window covers its monitor from its first map (see XSetWMProperties
// below); this asks once more, for a window manager that came later or framed
// it anyway. A window manager reads the full-screen request (_NET_WM_STATE_ADD
// leaves a window that is already full screen as it is); with none running,
// the window is moved over its monitor.
void request_full_screen() {
    Display* dpy = glXGetCurrentDisplay();
    const screen::DesktopAtoms& atoms = screen::desktop_atoms();
    screen::ask_state(dpy, g_window, true, atoms.full_screen, None);
    cover_home_monitor(dpy);
    XFlush(dpy);
}

void carry_out_requests() {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_title_pending) {
        glutSetWindowTitle(g_title.c_str());
        g_title_pending = false;
    }
    if (g_full_screen_pending) {
        request_full_screen();
        g_full_screen_pending = false;
    }
}

// The window thread's loop, in place of glutMainLoop: freeglut's single step
// handles the X events that wait and redraws what needs it, then the thread
// sleeps until the X server, the drawing side or a frame of a growing picture
// needs it.
[[noreturn]] void run_window() {
    Display* dpy = glXGetCurrentDisplay();
    pollfd fds[2] = {{ConnectionNumber(dpy), POLLIN, 0}, {g_wake[0], POLLIN, 0}};
    // When the picture being drawn is next shown; NEVER while nothing changes.
    constexpr Clock::time_point NEVER = Clock::time_point::max();
    Clock::time_point show_at = NEVER;
    for (;;) {
        carry_out_requests();
        const bool complete = g_complete.exchange(false, std::memory_order_acquire);
        if (screen::picture_changed()) {
            const auto now = Clock::now();
            // The first picture is shown only once it is complete, so that the
            // window never opens on a half-drawn title, however slow the
            // drawing; later ones are shown as they grow.
            if (show_at == NEVER && g_shown) {
                show_at = now + FRAME;
            }
            if (complete || now >= show_at) {
                screen::take_changed();
                upload_picture();
                g_shown = true;
                glutPostRedisplay();
                show_at = NEVER;
            }
        } else {
            show_at = NEVER;
        }
        glutMainLoopEvent();
        if (!g_keys_read.empty()) {
            screen::press_keys(g_keys_read);
            g_keys_read.clear();
        }
        const auto now = Clock::now();
        if (g_manager_changed || now >= g_manager_look_at) {
            if (g_manager_changed) {
                g_manager_looks_left = MANAGER_LOOKS;
            }
            g_manager_changed = false;
            look_at_manager(dpy);
        }
        if (g_screen_changed) {
            // With no window manager, the window covers its monitor afresh.
            g_screen_changed = false;
            look_at_manager(dpy);
        }
        const bool place_due = place_due_ms() >= 0 && steady_ms(now) >= place_due_ms();
        // Cleared before the look, so that a change read during its own round
        // trips is looked at next time round.
        const bool state_changed = g_state_changed, place_changed = g_place_changed;
        g_state_changed = g_place_changed = false;
        if (state_changed || (place_changed && place_watched()) || place_due) {
            look_at_place(dpy);
        }
        // Xlib may have read events off the connection while drawing or
        // looking, and noted changes on the way.
        if (XPending(dpy) > 0 || g_state_changed || g_manager_changed || g_screen_changed ||
            (g_place_changed && place_watched())) {
            continue;
        }
        // Asleep until an event, but for a picture growing, a look at the
        // window's place waiting for quiet, or a window manager that is ending.
        Clock::time_point wake_at = std::min(show_at, g_manager_look_at);
        if (place_due_ms() >= 0) {
            wake_at =
                std::min(wake_at, Clock::time_point(std::chrono::milliseconds(place_due_ms())));
        }
        int timeout = -1;
        if (wake_at != NEVER) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(wake_at - Clock::now());
            timeout = static_cast<int>(std::max<long long>(left.count(), 0));
        }
        fds[0].revents = fds[1].revents = 0;
        poll(fds, 2, timeout);
        if ((fds[1].revents & POLLIN) != 0) {
            char drain[64];
            while (read(g_wake[0], drain, sizeof drain) > 0) {
            }
        }
    }
}

void on_key(unsigned char key, int, int) { g_keys_read.emplace_back(1, static_cast<char>(key)); }

// Keys without a character arrive as code 0 and their PC scan code; modifier
// keys alone, and every key not listed here, add nothing.
struct SpecialKey {
    int glut;
    unsigned char scan;
};
constexpr SpecialKey SPECIAL_KEYS[] = {
    {GLUT_KEY_F1, 59},     {GLUT_KEY_F2, 60},  {GLUT_KEY_F3, 61},      {GLUT_KEY_F4, 62},
    {GLUT_KEY_F5, 63},     {GLUT_KEY_F6, 64},  {GLUT_KEY_F7, 65},      {GLUT_KEY_F8, 66},
    {GLUT_KEY_F9, 67},     {GLUT_KEY_F10, 68}, {GLUT_KEY_F11, 133},    {GLUT_KEY_F12, 134},
    {GLUT_KEY_HOME, 71},   {GLUT_KEY_UP, 72},  {GLUT_KEY_PAGE_UP, 73}, {GLUT_KEY_LEFT, 75},
    {GLUT_KEY_RIGHT, 77},  {GLUT_KEY_END, 79}, {GLUT_KEY_DOWN, 80},    {GLUT_KEY_PAGE_DOWN, 81},
    {GLUT_KEY_INSERT, 82},
};

void on_special(int key, int, int) {
    for (const SpecialKey& special : SPECIAL_KEYS) {
        if (special.glut == key) {
            g_keys_read.push_back(std::string{'\0', static_cast<char>(special.scan)});
            return;
        }
    }
}

void on_close() { end_process(0); }

// freeglut reads every event off its connection and keeps only those it
// knows, so the events the window needs beyond those are seen as Xlib converts
// them, by whichever call reads them: this converter runs first and notes
// them, and the window thread acts on the notes after freeglut's step (Xlib
// takes no requests inside a converter). Another client may destroy the
// window outright (XDestroyWindow) rather than ask it to close; freeglut takes
// no notice of that, and the program would run on with no window.
using WireToEvent = Bool (*)(Display*, XEvent*, xEvent*);
std::array<WireToEvent, 128> g_converters{};

Bool on_wire_event(Display* dpy, XEvent* event, xEvent* wire) {
    const Bool kept = g_converters[wire->u.u.type & 0x7f](dpy, event, wire);
    const screen::DesktopAtoms& atoms = screen::desktop_atoms();
    switch (event->type) {
        case DestroyNotify:
            if (event->xdestroywindow.window == g_window) {
                end_process(0);
            }
            // The window manager's check window: it is ending.
            g_manager_changed =
                g_manager_changed || event->xdestroywindow.window == g_manager_check;
            break;
        case ReparentNotify:
            // Taken into a window manager's frame, or given back to the root by
            // the server as one ends.
            g_manager_changed = g_manager_changed || event->xreparent.window == g_window;
            break;
        case ConfigureNotify:
            g_place_changed = g_place_changed || event->xconfigure.window == g_window;
            break;
        case FocusIn:
            // The focus went to no window: the window manager that gave it
            // may have ended unseen (it had neither check window nor frame).
            g_manager_changed =
                g_manager_changed || (event->xfocus.detail == NotifyDetailNone &&
                                      event->xfocus.window == DefaultRootWindow(dpy));
            break;
        case PropertyNotify:
            if (event->xproperty.window == g_window) {
                const Atom name = event->xproperty.atom;
                g_state_changed = g_state_changed || name == atoms.state;
                g_place_changed = g_place_changed || name == atoms.frame_extents;
                // Every window manager sets WM_STATE on the windows it takes on.
                g_manager_changed = g_manager_changed || name == atoms.wm_state;
            }
            break;
        default:
            if (event->type == g_screen_change_type && g_screen_change_type != 0) {
                g_screen_changed = true;
            }
    }
    return kept;
}

// Sees the events the window follows as they are read: its destruction, its
// moves and resizes, its state and frame, its window manager coming and going,
// and RandR's screen changes.
void watch_events(Display* dpy) {
    g_screen_change_type = screen::watch_desktop(dpy);
    for (const int type : {DestroyNotify, ReparentNotify, ConfigureNotify, PropertyNotify, FocusIn,
                           g_screen_change_type}) {
        if (type != 0) {
            g_converters[static_cast<std::size_t>(type)] =
                XESetWireToEvent(dpy, type, on_wire_event);
        }
    }
    XWindowAttributes attributes;
    XGetWindowAttributes(dpy, g_window, &attributes);
    XSelectInput(dpy, g_window, attributes.your_event_mask | PropertyChangeMask);
    // The root is told when the focus goes to no window (see on_wire_event).
    const Window root = DefaultRootWindow(dpy);
    XGetWindowAttributes(dpy, root, &attributes);
    XSelectInput(dpy, root, attributes.your_event_mask | FocusChangeMask);
    look_at_manager(dpy);
}

// A lost X server connection ends the process rather than leaving it hung,
// with one line saying why. Both connections (freeglut's and the clipboard's)
// come here, perhaps at once: only the first says it.
int on_io_error(Display* dpy) {
    static std::atomic<bool> said{false};
    if (!said.exchange(true)) {
        std::fprintf(stderr, "kostrel: lost the connection to the X display %s\n",
                     DisplayString(dpy));
        end_process(1);
    }
    for (;;) {
        pause();
    }
}

void create_window() {
    const screen::StartedWindow started = screen::start_window(WINDOW_NAME, end_process);
    g_created_width = started.width;
    g_created_height = started.height;
    glewInit();
    g_window = started.window;
    watch_events(started.dpy);

    glGenTextures(1, &g_texture);
    glBindTexture(GL_TEXTURE_2D, g_texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, screen::WIDTH, screen::HEIGHT, 0, GL_RGB,
                 GL_UNSIGNED_BYTE, nullptr);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0, 1, 0, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0, 0, 0, 1);

    glutDisplayFunc(on_display);
    glutReshapeFunc(on_reshape);
    glutKeyboardFunc(on_key);
    glutSpecialFunc(on_special);
    glutCloseFunc(on_close);
}

}  // namespace

void run_program(void (*program)()) {
    screen::install_x_error_handler(end_process);
    XSetIOErrorHandler(on_io_error);
    day_clock();
    g_program = program;
    if (pipe2(g_wake, O_NONBLOCK | O_CLOEXEC) != 0) {
        std::perror("kostrel: pipe");
        end_process(1);
    }
    screen::set_change_listener(wake_window);
    create_window();
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        g_window_exists = true;
    }
    g_window_ready.notify_all();
    std::thread([] {
        g_program();
        end_process(0);
    }).detach();
    run_window();
}

std::string poll_key() {
    std::string key = screen::take_key();
    if (!key.empty()) {
        return key;
    }
    // The procedures poll without pause until a key comes, so waiting here for
    // one is all the same to them, and a still picture costs no CPU at all.
    picture_complete();
    return screen::wait_key();
}

double random_unit() { return screen::next_random(); }

double clock_seconds() {
    const DayClock& clock = day_clock();
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - clock.start);
    return screen::clock_from_ms((clock.start_ms + elapsed.count()) % 86400000LL);
}

void set_window_title(const std::string& title) {
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        g_title = title;
        g_title_pending = true;
    }
    wake_window();
}

void set_default_icon() {
    std::unique_lock<std::mutex> lock(g_mutex);
    while (!g_window_ready.wait_for(lock, std::chrono::milliseconds(100),
                                    [] { return g_window_exists; })) {
    }
}

void enter_full_screen() {
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        g_full_screen_pending = true;
    }
    wake_window();
}

void set_clipboard_text(const std::string& text) { screen::offer_clipboard(text); }

void end_program() {
    screen::end_prompt(picture_complete,
                       [] { return screen::wait_key(std::chrono::milliseconds(100)); });
    end_process(0);
}
