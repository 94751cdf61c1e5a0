"""The window's manners on a desktop that changes under it: a window manager
that ended before the start, ends while the program runs or starts while it
runs; full screen left and the window fitted once, then left to the user and
the window manager; a window manager that keeps the window maximised; other
clients' properties out of range; the monitor the fit is made on."""
import contextlib
import ctypes
import os
import signal
import time
import unittest

import harness
from test_screen_edges import SETTLE_S, EdgesCase, box, fits_work_area, shows

FULL_HD = (1920, 1080)
LEFT, RIGHT = (0, 0, 1920, 1080), (1920, 0, 1920, 1080)
# Xvfb's one output split into two 1920x1080 monitors; a star marks the primary.
TWO_MONITORS = (("--setmonitor", "left", "1920/508x1080/286+0+0", "screen"),
                ("--setmonitor", "right", "1920/508x1080/286+1920+0", "none"))
LEFT_PRIMARY = (("--setmonitor", "*left") + TWO_MONITORS[0][2:], TWO_MONITORS[1])
# Xvfb's one output, "screen", knows only the size it started with.
SMALLER_MODE = (("--newmode", "1280x720", "74.50", "1280", "1344", "1472", "1664",
                 "720", "723", "728", "748"),
                ("--addmode", "screen", "1280x720"))
STILL_S = 2  # how long a window left alone must stay where it is
# tests/tools/check_dies.cpp, loaded into the program alone.
CHECK_DIES = os.path.abspath(os.environ.get("KOSTREL_CHECK_DIES", "build/libcheck_dies.so"))


class Desktop:
    """An Xvfb of `size` after the xrandr commands of `setup`, perhaps with a
    window manager, and the program in it."""

    def __init__(self, stack, size="1920x1080", manager=None, setup=()):
        self.server = harness.XServer(size)
        stack.callback(self.server.stop)
        for command in setup:
            self.server.run("xrandr", *command)
        self.manager = None
        if manager:
            self.start_manager(stack, manager)
        self.stack = stack
        self.program = None

    def start_manager(self, stack, name):
        self.manager = harness.WindowManager(self.server, name)
        stack.callback(self.manager.stop)

    def end_manager(self, how):
        """Ends the window manager by signal `how`, as a session's end or a
        crash does, and waits until it is gone."""
        self.manager.proc.send_signal(how)
        self.manager.proc.wait(timeout=harness.PATIENCE_S)
        self.manager = None

    def start_program(self, shown_left_of=None):
        """Starts the program and returns once its title shows (left of x =
        `shown_left_of`, where a window manager's pager may stand over it).
        By then it has asked to be full screen, and under a window manager
        the window has been taken on (WM_STATE), so that what the test asks
        of either next is not undone by a request still on its way."""
        self.program = harness.Program(self.server)
        self.stack.callback(self.program.kill)
        title = harness.headless_picture("")
        deadline = time.monotonic() + SETTLE_S
        while True:
            state = self.run("xprop", "-id", str(self.program.window), "WM_STATE").stdout
            managed = not self.manager or b"window state: Normal" in state
            if managed and title_shown(self.server, self.geometry(), title, shown_left_of):
                return self.program
            if time.monotonic() > deadline:
                raise AssertionError("no title shown in a window %s %s" % (
                    box(self.geometry()), "taken on" if managed else "not taken on"))
            time.sleep(0.1)

    def run(self, *args):
        return self.server.run(*args)

    def geometry(self):
        return harness.window_geometry(self.server, self.program.window)

    def sized(self, width, height):
        """A check that the window is `width` x `height`."""
        return lambda: [] if self.geometry()[2:] == (width, height) else [
            "window %s, not %dx%d" % (box(self.geometry()), width, height)]

    def wmctrl(self, *args):
        self.run("wmctrl", "-i", "-r", str(self.program.window), *args)


def _xlib():
    xlib = ctypes.CDLL("libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XDefaultRootWindow.restype = ctypes.c_ulong
    xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    xlib.XChangeProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong,
                                     ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_void_p,
                                     ctypes.c_int]
    xlib.XCreateSimpleWindow.restype = ctypes.c_ulong
    xlib.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_int] * 4 + [
        ctypes.c_uint, ctypes.c_ulong, ctypes.c_ulong]
    xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    return xlib


class Connection:
    """An Xlib connection to `server`, open until closed."""

    def __init__(self, server):
        self.xlib = _xlib()
        self.dpy = self.xlib.XOpenDisplay(server.display.encode())
        if not self.dpy:
            raise RuntimeError("cannot open %s" % server.display)
        self.root = self.xlib.XDefaultRootWindow(self.dpy)

    def set_property(self, window, name, type_atom, bits, items):
        """Sets a property of `bits`-bit items of type `type_atom`, as xprop
        cannot for a WINDOW property or for items of the wrong size."""
        # Xlib takes 32-bit items as longs, the others as chars and shorts.
        item = {8: ctypes.c_ubyte, 16: ctypes.c_ushort, 32: ctypes.c_long}[bits]
        replace = 0
        self.xlib.XChangeProperty(self.dpy, window,
                                  self.xlib.XInternAtom(self.dpy, name.encode(), 0), type_atom,
                                  bits, replace, (item * len(items))(*items), len(items))
        self.xlib.XSync(self.dpy, 0)

    def set_window_property(self, window, name, value):
        """Sets a WINDOW property."""
        xa_window = 33
        self.set_property(window, name, xa_window, 32, [value])

    def check_window(self):
        """A window manager's check window as one leaves it: a window of this
        connection that names itself, and the root naming it."""
        window = self.xlib.XCreateSimpleWindow(self.dpy, self.root, -1, -1, 1, 1, 0, 0, 0)
        self.set_window_property(window, "_NET_SUPPORTING_WM_CHECK", window)
        self.set_window_property(self.root, "_NET_SUPPORTING_WM_CHECK", window)
        return window

    def close(self):
        self.xlib.XCloseDisplay(self.dpy)


def set_root_window_property(server, name, window):
    """Sets a WINDOW property on the root window."""
    connection = Connection(server)
    connection.set_window_property(connection.root, name, window)
    connection.close()


def title_shown(server, area, title, left_of=None):
    """True when every 7th pixel of `area` (x, y, width, height), left of x =
    `left_of`, shows `title` stretched over the area."""
    shot = harness.screen_rows(server)
    x0, y0, width, height = area
    columns, rows = harness.texel_of(width, len(title[0])), harness.texel_of(height, len(title))
    for y in range(0, height, 7):
        for x in range(0, width, 7):
            if left_of is not None and x0 + x >= left_of:
                break
            inside = 0 <= y0 + y < len(shot) and 0 <= x0 + x < len(shot[0])
            if not inside or shot[y0 + y][x0 + x] not in {title[r][c] for r in rows[y]
                                                          for c in columns[x]}:
                return False
    return True


def full_screen(desktop, picture, area=(0, 0) + FULL_HD, screen=FULL_HD):
    return lambda: shows(desktop.server, desktop.program, picture, area, screen)


class WindowMannersTest(EdgesCase):
    def setUp(self):
        self.title = harness.headless_picture("")

    def desktop(self, **kwargs):
        stack = contextlib.ExitStack()
        self.addCleanup(stack.close)
        return Desktop(stack, **kwargs)

    def end_at_prompt(self, program):
        """Escape, then a key at the end prompt: status 0, no sanitizer report.
        Returns what the program wrote on standard error."""
        prompt = harness.headless_picture("E")
        program.keys("Escape")

        def prompt_shown():
            difference = harness.stretched_difference(
                harness.screen_rows(program.server), prompt,
                harness.window_geometry(program.server, program.window))
            return [difference] if difference else []
        self.settle(program, prompt_shown)
        program.keys("a", pause=0)
        self.assertEqual(program.wait(), 0)
        errors = program.errors()
        self.assertIsNone(harness.sanitizer_report(errors), errors)
        return errors

    def assert_left_alone(self, desktop, message):
        """The window stays where it is for STILL_S seconds."""
        before = desktop.geometry()
        time.sleep(STILL_S)
        self.assertEqual(box(desktop.geometry()), box(before), message)

    def test_starts_after_a_window_manager_ended(self):
        # Each leaves the root naming its check window, which is gone.
        for name, how in (("openbox", signal.SIGTERM), ("openbox", signal.SIGKILL),
                          ("fluxbox", signal.SIGKILL)):
            with self.subTest(manager=name, signal=how.name):
                desktop = self.desktop(manager=name)
                check = harness.window_property(desktop.server, "-root",
                                                "_NET_SUPPORTING_WM_CHECK")
                desktop.end_manager(how)
                self.assertEqual(harness.window_property(desktop.server, "-root",
                                                         "_NET_SUPPORTING_WM_CHECK"), check)
                program = desktop.start_program()
                self.settle(program, full_screen(desktop, self.title))
                self.end_at_prompt(program)

    def test_window_manager_ending_as_the_window_library_reads_its_check_window(self):
        # check_dies destroys the check window just as the GL library first
        # reads the root's name of it, and lets that read go ahead once the
        # window is gone: the library then reads a window that is gone. Were
        # the server held grabbed across the read, the destruction would wait
        # and check_dies would say so.
        desktop = self.desktop()
        connection = Connection(desktop.server)
        self.addCleanup(connection.close)
        connection.check_window()
        program = harness.Program(harness.Preloaded(desktop.server, CHECK_DIES))
        self.addCleanup(program.kill)
        desktop.program = program
        self.settle(program, full_screen(desktop, self.title))
        self.assertIn("check_dies: destroyed before the read", self.end_at_prompt(program))

    def test_window_manager_ending_while_the_window_is_ordinary(self):
        for how in (signal.SIGTERM, signal.SIGKILL):
            with self.subTest(signal=how.name):
                desktop = self.desktop(manager="openbox")
                program = desktop.start_program()
                self.settle(program, full_screen(desktop, self.title))
                desktop.wmctrl("-b", "remove,fullscreen")
                self.settle(program, lambda: fits_work_area(desktop.server, program, self.title))
                began = time.monotonic()
                desktop.end_manager(how)
                self.settle(program, lambda: [] if desktop.geometry() == (0, 0) + FULL_HD
                            else ["window " + box(desktop.geometry())])
                print("\ncovered the monitor %.2f s after openbox was sent %s"
                      % (time.monotonic() - began, how.name))
                self.settle(program, full_screen(desktop, self.title))
                self.end_at_prompt(program)

    def test_window_manager_starting_while_the_program_runs(self):
        desktop = self.desktop()
        program = desktop.start_program()
        self.settle(program, full_screen(desktop, self.title))
        desktop.start_manager(desktop.stack, "openbox")
        self.settle(program, full_screen(desktop, self.title))
        state = desktop.run("xprop", "-id", str(program.window), "_NET_WM_STATE").stdout
        self.assertIn(b"_NET_WM_STATE_FULLSCREEN", state)
        # Taken on by it: leaving full screen fits the work area.
        desktop.wmctrl("-b", "remove,fullscreen")
        self.settle(program, lambda: fits_work_area(desktop.server, program, self.title))
        # The keys go to the window with the focus, which openbox gave to none.
        desktop.run("wmctrl", "-i", "-a", str(program.window))
        self.end_at_prompt(program)

    def test_a_moved_window_stays_where_the_user_put_it(self):
        # Each move leaves the frame past the edge of a monitor: on one, past
        # the right edge; on two, onto the other monitor and past its bottom.
        for setup, screen, moved_to in (((), "1920x1080", (1000, 400)),
                                        (TWO_MONITORS, "3840x1080", (2200, 100))):
            with self.subTest(screen=screen):
                desktop = self.desktop(size=screen, manager="openbox", setup=setup)
                program = desktop.start_program()
                self.settle(program, full_screen(desktop, self.title, LEFT, (int(screen[:4]),
                                                                             1080)))
                desktop.wmctrl("-b", "remove,fullscreen")
                self.settle(program, lambda: fits_work_area(desktop.server, program, self.title,
                                                            LEFT))
                desktop.run("xdotool", "windowmove", str(program.window), *map(str, moved_to))
                # openbox puts the frame's corner where the move asks.
                left, _, top, _ = harness.window_property(desktop.server, program.window,
                                                          "_NET_FRAME_EXTENTS")

                def frame_at_move():
                    x, y = desktop.geometry()[:2]
                    return [] if (x - left, y - top) == moved_to else ["frame at %d,%d" % (
                        x - left, y - top)]
                self.settle(program, frame_at_move)
                self.assert_left_alone(desktop, "the moved window was moved again")
                self.assert_no_sanitizer_report(program)

    def test_a_resized_window_keeps_its_size_through_full_screen(self):
        desktop = self.desktop(manager="openbox")
        program = desktop.start_program()
        desktop.wmctrl("-b", "remove,fullscreen")
        self.settle(program, lambda: fits_work_area(desktop.server, program, self.title))
        desktop.wmctrl("-e", "0,100,100,800,600")
        self.settle(program, desktop.sized(800, 600))
        self.assert_left_alone(desktop, "the resized window was changed again")
        desktop.wmctrl("-b", "add,fullscreen")
        self.settle(program, full_screen(desktop, self.title))
        desktop.wmctrl("-b", "remove,fullscreen")
        self.settle(program, desktop.sized(800, 600))
        self.assert_left_alone(desktop, "the restored window was changed")
        self.assert_no_sanitizer_report(program)

    def test_fit_under_a_window_manager_that_keeps_the_window_maximised(self):
        # fvwm keeps a window that leaves full screen maximised, and refuses
        # it a new size until it is not; its pager takes the right of the
        # screen from the work area.
        desktop = self.desktop(manager="fvwm")
        # Full screen, the pager still stands over it.
        work = harness.window_property(desktop.server, "-root", "_NET_WORKAREA")
        program = desktop.start_program(shown_left_of=work[0] + work[2])
        self.assertEqual(desktop.geometry(), (0, 0) + FULL_HD)
        desktop.wmctrl("-b", "remove,fullscreen")
        self.settle(program, lambda: fits_work_area(desktop.server, program, self.title))
        self.end_at_prompt(program)

    def test_current_desktop_out_of_range(self):
        # Any client may set the root's _NET_CURRENT_DESKTOP; one beyond the
        # list (or read back as -1) falls back to desktop 0's work area.
        for index in ("4294967295", "7"):
            with self.subTest(index=index):
                desktop = self.desktop(manager="icewm")
                program = desktop.start_program()
                self.settle(program, full_screen(desktop, self.title))
                work = tuple(harness.window_property(desktop.server, "-root",
                                                     "_NET_WORKAREA")[:4])
                desktop.run("xprop", "-root", "-f", "_NET_CURRENT_DESKTOP", "32c", "-set",
                            "_NET_CURRENT_DESKTOP", index)
                desktop.wmctrl("-b", "remove,fullscreen")
                self.settle(program, lambda: fits_work_area(desktop.server, program, self.title,
                                                            work))
                self.assert_no_sanitizer_report(program)

    def test_fit_on_the_monitor_the_window_is_on(self):
        with self.subTest(case="no primary, the pointer on the second monitor"):
            desktop = self.desktop(size="3840x1080", manager="openbox", setup=TWO_MONITORS)
            desktop.run("xdotool", "mousemove", "2880", "540")
            program = desktop.start_program()
            self.settle(program, full_screen(desktop, self.title, LEFT, (3840, 1080)))
            desktop.wmctrl("-b", "remove,fullscreen")
            self.settle(program, lambda: fits_work_area(desktop.server, program, self.title,
                                                        LEFT))
            self.assert_no_sanitizer_report(program)
        with self.subTest(case="the window on the monitor that is not the primary"):
            desktop = self.desktop(size="3840x1080", manager="openbox", setup=LEFT_PRIMARY)
            program = desktop.start_program()
            self.settle(program, full_screen(desktop, self.title, LEFT, (3840, 1080)))
            desktop.wmctrl("-b", "remove,fullscreen")
            self.settle(program, lambda: fits_work_area(desktop.server, program, self.title,
                                                        LEFT))
            # Moved by the user over the whole right monitor, then full
            # screen there and back: openbox restores it overflowing.
            desktop.wmctrl("-e", "0,1920,0,1920,1080")
            self.settle(program, lambda: [] if desktop.geometry()[0] >= 1920 else ["not moved"])
            desktop.wmctrl("-b", "add,fullscreen")
            self.settle(program, full_screen(desktop, self.title, RIGHT, (3840, 1080)))
            desktop.wmctrl("-b", "remove,fullscreen")
            self.settle(program, lambda: fits_work_area(desktop.server, program, self.title,
                                                        RIGHT))
            self.assert_no_sanitizer_report(program)

    def test_a_live_check_window_that_does_not_name_itself_is_no_window_manager(self):
        desktop = self.desktop(setup=SMALLER_MODE)
        program = desktop.start_program()
        self.settle(program, full_screen(desktop, self.title))
        # The root names a live window that is no window manager's: the
        # program's own, which carries no such property.
        set_root_window_property(desktop.server, "_NET_SUPPORTING_WM_CHECK", program.window)
        for width, height in ((1280, 720), FULL_HD):
            with self.subTest(screen="%dx%d" % (width, height)):
                desktop.run("xrandr", "--output", "screen", "--mode", "%dx%d" % (width, height))
                self.settle(program, full_screen(desktop, self.title, (0, 0, width, height),
                                                 (width, height)))
        self.assert_no_sanitizer_report(program)


if __name__ == "__main__":
    unittest.main()
