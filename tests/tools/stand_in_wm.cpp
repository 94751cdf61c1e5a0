// A small window manager for the end-to-end tests, playing the parts of real
// ones that the program must get along with:
//
//   stand_in_wm [--frame] [--check] [--full-screen] [--focus] [--focus-none]
//               [--activate] [--hold <ms>] [--supported-after <ms>] [--low <rows>]
//               [--refuse-moves] [--state-delay <ms>] [--hold-maps] [--log]
//
// It takes the root's map and configure requests (honouring every configure
// request), sets WM_STATE (Normal) on each window it takes on, and takes on
// the top-level windows already mapped when it starts. A WM_CHANGE_STATE
// message asking for IconicState (xdotool windowminimize) unmaps the window,
// with its frame, and sets WM_STATE Iconic. It prints "ready" once it holds
// the root and has set everything below. It publishes _NET_SUPPORTED
// (_NET_WM_STATE, and what the options add).
//
//   --frame        sets each window in a frame of its own, as reparenting
//                  window managers do: FRAME_BORDER pixels on each side and a
//                  FRAME_TITLE bar on top, published as _NET_FRAME_EXTENTS.
//                  The windows are in its save set, so the server hands them
//                  back to the root when it ends. A configure request places
//                  the frame's top-left corner and sizes the window.
//   --check        a check window naming itself, named by the root's
//                  _NET_SUPPORTING_WM_CHECK.
//   --full-screen  offers _NET_WM_STATE_FULLSCREEN: a window mapped with that
//                  state covers the screen, and _NET_WM_STATE messages add,
//                  remove or toggle it. Removing it leaves the window's size
//                  as it is (a framed window gets its frame back at the
//                  screen's top-left corner), for the window to fit itself.
//   --focus        maps a window of its own (the check window, with --check)
//                  off the screen and gives it the input focus with
//                  RevertToNone, so that when the manager is killed the focus
//                  is left on no window. It never moves the focus after that,
//                  but as --activate asks.
//   --focus-none   puts the input focus on no window (None), before it takes
//                  on the windows already mapped, as a window manager that
//                  starts may leave it. It never moves the focus after that,
//                  but as --activate asks.
//   --activate     gives the focus to a window it took on that asks to be
//                  made active (_NET_ACTIVE_WINDOW), as most window managers
//                  do.
//   --hold <ms>    on SIGTERM it destroys its own window, holds the root
//                  <ms> milliseconds more (still answering requests), then
//                  exits; 0 by default.
//   --supported-after <ms>
//                  publishes _NET_SUPPORTED only <ms> milliseconds after it
//                  has taken on the windows already mapped (and said
//                  "ready"); until then the root has none.
//   --low <rows>   places each window it takes on (its frame, with --frame)
//                  at the screen's left edge, <rows> rows below its top, and
//                  the window at the screen's size, whatever the window asks,
//                  full screen or not: as awesome places a window that is
//                  full screen from its first map below its panel.
//   --refuse-moves leaves the windows it took on where it put them: their
//                  configure requests and _NET_MOVERESIZE_WINDOW messages are
//                  dropped.
//   --state-delay <ms>
//                  carries out _NET_WM_STATE messages one at a time, in the
//                  order they came, each <ms> milliseconds after the one
//                  before it was carried out, or after it came if that is
//                  later.
//   --hold-maps    takes on the windows that ask to be mapped (frame, WM_STATE
//                  Normal) but never maps them, as a window manager holds
//                  back a window it puts on a desktop not shown.
//   --log          prints a line for each _NET_WM_STATE message as it comes,
//                  "state <ms> <window> <action> <first> <second>" (the states
//                  by their atoms' names, "None" for none), and for each
//                  _NET_ACTIVE_WINDOW message, "activate <ms> <window>": <ms>
//                  counted from "ready", the window in hex.
//
// Status 2 when the display cannot be opened or another client holds the root.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int FRAME_BORDER = 4;
constexpr int FRAME_TITLE = 20;

struct Options {
    bool frame = false, check = false, full_screen = false, focus = false, focus_none = false,
         activate = false, refuse_moves = false, hold_maps = false, log = false;
    int hold_ms = 0;
    int supported_after_ms = -1;  // -1: published at start
    int low = -1;                 // -1: windows placed as they ask
    int state_delay_ms = -1;      // -1: _NET_WM_STATE messages carried out as they come
};

// A window taken on: with --frame, its frame's top-left corner and the
// window's own size, as the frame is laid out while not full screen.
struct Client {
    Window frame = None;
    int x = 0, y = 0, width = 0, height = 0;
    bool full = false;
};

Options g_options;
Display* g_dpy = nullptr;
Window g_root = None;
std::map<Window, Client> g_clients;
Atom g_wm_state, g_change_state, g_net_state, g_full, g_extents, g_check, g_supported, g_active,
    g_move_resize;
bool g_refused = false;
int g_term_pipe[2] = {-1, -1};

using Clock = std::chrono::steady_clock;
constexpr Clock::time_point NEVER = Clock::time_point::max();
Clock::time_point g_ready_at;
// With --state-delay: the _NET_WM_STATE messages not yet carried out, oldest
// first, with when each came, and when the last one was carried out.
std::deque<std::pair<XClientMessageEvent, Clock::time_point>> g_states_waiting;
Clock::time_point g_state_done_at = Clock::time_point::min();

// Windows vanish under a window manager all the time; their errors are
// dropped. Only the hold on the root is checked (see main).
int on_error(Display*, XErrorEvent* error) {
    g_refused = g_refused || error->error_code == BadAccess;
    return 0;
}

void on_term(int) { (void)!write(g_term_pipe[1], "t", 1); }

void set_cardinals(Window window, Atom name, Atom type, const std::vector<long>& values) {
    XChangeProperty(g_dpy, window, name, type, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(values.data()),
                    static_cast<int>(values.size()));
}

std::vector<long> atoms_of(Window window, Atom name) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<long> out;
    if (XGetWindowProperty(g_dpy, window, name, 0, 64, False, XA_ATOM, &type, &format, &count,
                           &after, &data) == Success &&
        type == XA_ATOM && format == 32) {
        const long* values = reinterpret_cast<const long*>(data);
        out.assign(values, values + count);
    }
    if (data != nullptr) {
        XFree(data);
    }
    return out;
}

bool has_full_screen_state(Window window) {
    for (const long atom : atoms_of(window, g_net_state)) {
        if (static_cast<Atom>(atom) == g_full) {
            return true;
        }
    }
    return false;
}

void set_full_screen_state(Window window, bool full) {
    std::vector<long> kept;
    for (const long atom : atoms_of(window, g_net_state)) {
        if (static_cast<Atom>(atom) != g_full) {
            kept.push_back(atom);
        }
    }
    if (full) {
        kept.push_back(static_cast<long>(g_full));
    }
    set_cardinals(window, g_net_state, XA_ATOM, kept);
}

void screen_size(unsigned* width, unsigned* height) {
    Window root = None;
    int x = 0, y = 0;
    unsigned border = 0, depth = 0;
    XGetGeometry(g_dpy, g_root, &root, &x, &y, width, height, &border, &depth);
}

// Puts a client where its record says: over the whole screen while full
// screen, else at its place (framed, at its frame's place, with its frame);
// with --low, at the screen's size that many rows low, whatever it says.
void lay_out(Window window, const Client& client) {
    unsigned screen_width = 0, screen_height = 0;
    screen_size(&screen_width, &screen_height);
    if (g_options.low >= 0) {
        const int side = client.frame == None || client.full ? 0 : FRAME_BORDER;
        const int top = client.frame == None || client.full ? 0 : FRAME_TITLE + side;
        if (client.frame != None) {
            XMoveResizeWindow(g_dpy, client.frame, 0, g_options.low,
                              screen_width + static_cast<unsigned>(2 * side),
                              screen_height + static_cast<unsigned>(top + side));
            XMoveResizeWindow(g_dpy, window, side, top, screen_width, screen_height);
        } else {
            XMoveResizeWindow(g_dpy, window, 0, g_options.low, screen_width, screen_height);
        }
        set_cardinals(window, g_extents, XA_CARDINAL, {side, side, top, side});
        return;
    }
    if (client.frame == None) {
        if (client.full) {
            XMoveResizeWindow(g_dpy, window, 0, 0, screen_width, screen_height);
        }
        return;
    }
    const int side = client.full ? 0 : FRAME_BORDER, top = client.full ? 0 : FRAME_TITLE + side;
    if (client.full) {
        XMoveResizeWindow(g_dpy, client.frame, 0, 0, screen_width, screen_height);
        XMoveResizeWindow(g_dpy, window, 0, 0, screen_width, screen_height);
    } else {
        XMoveResizeWindow(g_dpy, client.frame, client.x, client.y,
                          static_cast<unsigned>(client.width + 2 * side),
                          static_cast<unsigned>(client.height + top + side));
        XMoveResizeWindow(g_dpy, window, side, top, static_cast<unsigned>(client.width),
                          static_cast<unsigned>(client.height));
    }
    set_cardinals(window, g_extents, XA_CARDINAL, {side, side, top, side});
}

// Takes a window on, mapped or about to be; maps one taken on before again.
void take_on(Window window) {
    const auto known = g_clients.find(window);
    if (known != g_clients.end()) {
        if (g_options.hold_maps) {
            return;
        }
        if (known->second.frame != None) {
            XMapWindow(g_dpy, known->second.frame);
        }
        XMapWindow(g_dpy, window);
        return;
    }
    XWindowAttributes attributes;
    if (XGetWindowAttributes(g_dpy, window, &attributes) == 0) {
        return;
    }
    const bool full = g_options.full_screen && has_full_screen_state(window);
    Client client{None, attributes.x, attributes.y, attributes.width, attributes.height, full};
    if (g_options.frame) {
        XAddToSaveSet(g_dpy, window);
        client.frame = XCreateSimpleWindow(
            g_dpy, g_root, client.x, client.y, static_cast<unsigned>(client.width),
            static_cast<unsigned>(client.height), 0, 0, WhitePixel(g_dpy, DefaultScreen(g_dpy)));
        XSelectInput(g_dpy, client.frame, SubstructureRedirectMask | SubstructureNotifyMask);
        XReparentWindow(g_dpy, window, client.frame, 0, 0);
    }
    lay_out(window, client);
    set_cardinals(window, g_wm_state, g_wm_state, {NormalState, None});
    g_clients[window] = client;
    if (g_options.hold_maps && attributes.map_state == IsUnmapped) {
        return;
    }
    if (client.frame != None) {
        XMapWindow(g_dpy, client.frame);
    }
    XMapWindow(g_dpy, window);
}

void take_on_mapped_windows() {
    Window root = None, parent = None;
    Window* children = nullptr;
    unsigned count = 0;
    XQueryTree(g_dpy, g_root, &root, &parent, &children, &count);
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(g_dpy, children[i], &attributes) != 0 &&
            attributes.map_state == IsViewable && !attributes.override_redirect) {
            take_on(children[i]);
        }
    }
    if (children != nullptr) {
        XFree(children);
    }
}

void configure(const XConfigureRequestEvent& request) {
    const auto found = g_clients.find(request.window);
    if (g_options.refuse_moves && found != g_clients.end()) {
        return;
    }
    if (found == g_clients.end() || found->second.frame == None) {
        XWindowChanges changes{
            request.x,     request.y,     request.width, request.height, request.border_width,
            request.above, request.detail};
        XConfigureWindow(g_dpy, request.window, static_cast<unsigned>(request.value_mask),
                         &changes);
        return;
    }
    Client& client = found->second;
    client.x = (request.value_mask & CWX) != 0 ? request.x : client.x;
    client.y = (request.value_mask & CWY) != 0 ? request.y : client.y;
    client.width = (request.value_mask & CWWidth) != 0 ? request.width : client.width;
    client.height = (request.value_mask & CWHeight) != 0 ? request.height : client.height;
    lay_out(request.window, client);
}

// A _NET_WM_STATE message: action 0 removes, 1 adds, 2 toggles the states
// named in l[1] and l[2]; only full screen is read.
void change_state(const XClientMessageEvent& message) {
    const auto found = g_clients.find(message.window);
    if (!g_options.full_screen || found == g_clients.end() ||
        (static_cast<Atom>(message.data.l[1]) != g_full &&
         static_cast<Atom>(message.data.l[2]) != g_full)) {
        return;
    }
    Client& client = found->second;
    const long action = message.data.l[0];
    const bool full = action == 2 ? !client.full : action == 1;
    if (full == client.full) {
        return;
    }
    client.full = full;
    if (full) {
        unsigned width = 0, height = 0;
        screen_size(&width, &height);
        client.width = static_cast<int>(width);
        client.height = static_cast<int>(height);
    } else {
        client.x = client.y = 0;
    }
    set_full_screen_state(message.window, full);
    lay_out(message.window, client);
}

// WM_CHANGE_STATE: a client asks for its window to be iconified.
void iconify(const XClientMessageEvent& message) {
    const auto found = g_clients.find(message.window);
    if (found == g_clients.end() || message.data.l[0] != IconicState) {
        return;
    }
    XUnmapWindow(g_dpy, message.window);
    if (found->second.frame != None) {
        XUnmapWindow(g_dpy, found->second.frame);
    }
    set_cardinals(message.window, g_wm_state, g_wm_state, {IconicState, None});
}

long ms_since_ready() {
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - g_ready_at).count());
}

std::string atom_name(long atom) {
    if (atom == None) {
        return "None";
    }
    char* name = XGetAtomName(g_dpy, static_cast<Atom>(atom));
    std::string out = name != nullptr ? name : "?";
    if (name != nullptr) {
        XFree(name);
    }
    return out;
}

void log_message(const XClientMessageEvent& message) {
    if (!g_options.log) {
        return;
    }
    if (message.message_type == g_net_state) {
        std::printf("state %ld 0x%lx %ld %s %s\n", ms_since_ready(), message.window,
                    message.data.l[0], atom_name(message.data.l[1]).c_str(),
                    atom_name(message.data.l[2]).c_str());
    } else if (message.message_type == g_active) {
        std::printf("activate %ld 0x%lx\n", ms_since_ready(), message.window);
    }
    std::fflush(stdout);
}

// With --state-delay, when the oldest _NET_WM_STATE message waiting is due.
Clock::time_point state_due() {
    if (g_states_waiting.empty()) {
        return NEVER;
    }
    return std::max(g_states_waiting.front().second, g_state_done_at) +
           std::chrono::milliseconds(g_options.state_delay_ms);
}

void carry_out_due_states() {
    while (!g_states_waiting.empty() && Clock::now() >= state_due()) {
        const XClientMessageEvent message = g_states_waiting.front().first;
        g_states_waiting.pop_front();
        change_state(message);
        g_state_done_at = Clock::now();
    }
}

void handle(const XEvent& event) {
    switch (event.type) {
        case MapRequest:
            take_on(event.xmaprequest.window);
            break;
        case ConfigureRequest:
            configure(event.xconfigurerequest);
            break;
        case ClientMessage:
            log_message(event.xclient);
            if (event.xclient.message_type == g_net_state && g_options.state_delay_ms >= 0) {
                g_states_waiting.emplace_back(event.xclient, Clock::now());
            } else if (event.xclient.message_type == g_net_state) {
                change_state(event.xclient);
            } else if (event.xclient.message_type == g_move_resize && g_options.refuse_moves) {
                break;
            } else if (event.xclient.message_type == g_change_state) {
                iconify(event.xclient);
            } else if (event.xclient.message_type == g_active && g_options.activate &&
                       g_clients.count(event.xclient.window) != 0) {
                XSetInputFocus(g_dpy, event.xclient.window, RevertToPointerRoot, CurrentTime);
            }
            break;
        case DestroyNotify: {
            const auto found = g_clients.find(event.xdestroywindow.window);
            if (found != g_clients.end()) {
                if (found->second.frame != None) {
                    XDestroyWindow(g_dpy, found->second.frame);
                }
                g_clients.erase(found);
            }
            break;
        }
        default:
            break;
    }
}

// The window of its own: the check window and the one holding the focus.
Window make_own_window() {
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    const Window own = XCreateWindow(g_dpy, g_root, -1, -1, 1, 1, 0, 0, InputOnly, CopyFromParent,
                                     CWOverrideRedirect, &attributes);
    if (g_options.check) {
        set_cardinals(own, g_check, XA_WINDOW, {static_cast<long>(own)});
        set_cardinals(g_root, g_check, XA_WINDOW, {static_cast<long>(own)});
    }
    if (g_options.focus) {
        XMapWindow(g_dpy, own);
        XSetInputFocus(g_dpy, own, RevertToNone, CurrentTime);
    }
    if (g_options.focus_none) {
        XSetInputFocus(g_dpy, None, RevertToNone, CurrentTime);
    }
    return own;
}

bool read_options(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--frame") {
            g_options.frame = true;
        } else if (arg == "--check") {
            g_options.check = true;
        } else if (arg == "--full-screen") {
            g_options.full_screen = true;
        } else if (arg == "--focus") {
            g_options.focus = true;
        } else if (arg == "--focus-none") {
            g_options.focus_none = true;
        } else if (arg == "--activate") {
            g_options.activate = true;
        } else if (arg == "--refuse-moves") {
            g_options.refuse_moves = true;
        } else if (arg == "--hold-maps") {
            g_options.hold_maps = true;
        } else if (arg == "--log") {
            g_options.log = true;
        } else if (arg == "--low" && i + 1 < argc) {
            g_options.low = std::max(0, std::atoi(argv[++i]));
        } else if (arg == "--state-delay" && i + 1 < argc) {
            g_options.state_delay_ms = std::max(0, std::atoi(argv[++i]));
        } else if (arg == "--hold" && i + 1 < argc) {
            g_options.hold_ms = std::atoi(argv[++i]);
        } else if (arg == "--supported-after" && i + 1 < argc) {
            g_options.supported_after_ms = std::max(0, std::atoi(argv[++i]));
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (!read_options(argc, argv)) {
        std::fputs(
            "usage: stand_in_wm [--frame] [--check] [--full-screen] [--focus] [--focus-none]\n"
            "                   [--activate] [--hold <ms>] [--supported-after <ms>]\n"
            "                   [--low <rows>] [--refuse-moves] [--state-delay <ms>]\n"
            "                   [--hold-maps] [--log]\n",
            stderr);
        return 2;
    }
    if (pipe(g_term_pipe) != 0) {
        return 2;
    }
    std::signal(SIGTERM, on_term);
    g_dpy = XOpenDisplay(nullptr);
    if (g_dpy == nullptr) {
        std::fputs("stand_in_wm: cannot open the display\n", stderr);
        return 2;
    }
    g_root = DefaultRootWindow(g_dpy);
    XSetErrorHandler(on_error);
    XSelectInput(g_dpy, g_root, SubstructureRedirectMask | SubstructureNotifyMask);
    XSync(g_dpy, False);
    if (g_refused) {
        std::fputs("stand_in_wm: another client holds the root\n", stderr);
        return 2;
    }
    g_wm_state = XInternAtom(g_dpy, "WM_STATE", False);
    g_change_state = XInternAtom(g_dpy, "WM_CHANGE_STATE", False);
    g_net_state = XInternAtom(g_dpy, "_NET_WM_STATE", False);
    g_active = XInternAtom(g_dpy, "_NET_ACTIVE_WINDOW", False);
    g_full = XInternAtom(g_dpy, "_NET_WM_STATE_FULLSCREEN", False);
    g_extents = XInternAtom(g_dpy, "_NET_FRAME_EXTENTS", False);
    g_check = XInternAtom(g_dpy, "_NET_SUPPORTING_WM_CHECK", False);
    g_supported = XInternAtom(g_dpy, "_NET_SUPPORTED", False);
    g_move_resize = XInternAtom(g_dpy, "_NET_MOVERESIZE_WINDOW", False);
    std::vector<long> supported{static_cast<long>(g_net_state)};
    for (const auto& [offered, atom] :
         {std::pair{g_options.check, g_check}, std::pair{g_options.frame, g_extents},
          std::pair{g_options.full_screen, g_full}}) {
        if (offered) {
            supported.push_back(static_cast<long>(atom));
        }
    }
    if (g_options.supported_after_ms < 0) {
        set_cardinals(g_root, g_supported, XA_ATOM, supported);
    } else {
        XDeleteProperty(g_dpy, g_root, g_supported);
    }
    const Window own = make_own_window();
    take_on_mapped_windows();
    XSync(g_dpy, False);
    g_ready_at = Clock::now();
    std::puts("ready");
    std::fflush(stdout);

    Clock::time_point end_at = NEVER;
    Clock::time_point publish_at =
        g_options.supported_after_ms < 0
            ? NEVER
            : Clock::now() + std::chrono::milliseconds(g_options.supported_after_ms);
    for (;;) {
        while (XPending(g_dpy) > 0) {
            XEvent event;
            XNextEvent(g_dpy, &event);
            handle(event);
        }
        carry_out_due_states();
        const auto now = Clock::now();
        if (now >= publish_at) {
            set_cardinals(g_root, g_supported, XA_ATOM, supported);
            publish_at = NEVER;
        }
        XFlush(g_dpy);
        if (now >= end_at) {
            break;
        }
        int timeout = -1;
        const Clock::time_point wake_at = std::min({end_at, publish_at, state_due()});
        if (wake_at != NEVER) {
            timeout = static_cast<int>(std::max<long long>(
                0, std::chrono::ceil<std::chrono::milliseconds>(wake_at - now).count()));
        }
        pollfd fds[2] = {{ConnectionNumber(g_dpy), POLLIN, 0}, {g_term_pipe[0], POLLIN, 0}};
        poll(fds, 2, timeout);
        if ((fds[1].revents & POLLIN) != 0 && end_at == Clock::time_point::max()) {
            char drain;
            (void)!read(g_term_pipe[0], &drain, 1);
            XDestroyWindow(g_dpy, own);
            XSync(g_dpy, False);
            end_at = Clock::now() + std::chrono::milliseconds(g_options.hold_ms);
        }
    }
    XCloseDisplay(g_dpy);
    return 0;
}
