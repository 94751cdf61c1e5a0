"""The input focus where the window leaves it alone: another client's window
or a focus that follows the pointer, with no window manager, at start and at
screen changes; and a window manager killed while the window is unmapped,
where the window cannot take the focus and must not try."""
import contextlib
import ctypes
import signal
import subprocess
import time
import unittest

import harness
from test_screen_edges import EdgesCase, box, shows
from test_stand_in_manager import SCREEN, StandIn, input_focus
from test_window_manners import FULL_HD, SMALLER_MODE, Desktop

POINTER_ROOT = 1  # the focus follows the pointer
STILL_S = 2  # how long the program must run on after the window manager's end
ENDED_S = harness.PATIENCE_S  # for the program to end once closed


class FocusHolder:
    """A client of `server` that sets the input focus and stays connected
    until closed: on a small window of its own, mapped (reverting to its
    parent, the root, should it go), or, with `own_window` false, to follow
    the pointer."""

    def __init__(self, server, own_window=True):
        xlib = self.xlib = ctypes.CDLL("libX11.so.6")
        xlib.XOpenDisplay.restype = ctypes.c_void_p
        xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        xlib.XDefaultRootWindow.restype = ctypes.c_ulong
        xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        xlib.XCreateSimpleWindow.restype = ctypes.c_ulong
        xlib.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [
            ctypes.c_int] * 4 + [ctypes.c_uint, ctypes.c_ulong, ctypes.c_ulong]
        xlib.XMapWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        xlib.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int,
                                        ctypes.c_ulong]
        xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.dpy = xlib.XOpenDisplay(server.display.encode())
        if not self.dpy:
            raise RuntimeError("cannot open %s" % server.display)
        revert_to_parent, revert_to_pointer_root, current_time = 2, 1, 0
        if own_window:
            root = xlib.XDefaultRootWindow(self.dpy)
            self.focus = xlib.XCreateSimpleWindow(self.dpy, root, 0, 0, 100, 100, 0, 0, 0)
            xlib.XMapWindow(self.dpy, self.focus)
            xlib.XSetInputFocus(self.dpy, self.focus, revert_to_parent, current_time)
        else:
            self.focus = POINTER_ROOT
            xlib.XSetInputFocus(self.dpy, POINTER_ROOT, revert_to_pointer_root, current_time)
        xlib.XSync(self.dpy, 0)

    def close(self):
        self.xlib.XCloseDisplay(self.dpy)


def covers_screen(desktop):
    """What is wrong when the window, mapped or not, should cover the
    1920x1080 screen; [] when nothing is."""
    try:
        geometry = desktop.geometry()
    except subprocess.CalledProcessError:
        return ["the window is gone"]
    return [] if geometry == SCREEN else ["window %s, not covering the screen" % box(geometry)]


class FocusTest(EdgesCase):
    def setUp(self):
        self.title = harness.headless_picture("")

    def desktop(self, setup=()):
        stack = contextlib.ExitStack()
        self.addCleanup(stack.close)
        return Desktop(stack, setup=setup)

    def test_a_focus_elsewhere_is_left_where_it_is_at_start_and_at_screen_changes(self):
        # The window covers the screen and shows the title, drawn after it
        # looked at the focus, at start and after each change of the screen.
        for own_window in (True, False):
            with self.subTest(focus="another client's window" if own_window else "PointerRoot"):
                desktop = self.desktop(setup=SMALLER_MODE)
                holder = FocusHolder(desktop.server, own_window)
                desktop.stack.callback(holder.close)
                self.assertEqual(input_focus(desktop.server), holder.focus)
                program = desktop.program = harness.Program(desktop.server)
                desktop.stack.callback(program.kill)
                # As started, then smaller, then back.
                for size, change in ((FULL_HD, False), ((1280, 720), True), (FULL_HD, True)):
                    with self.subTest(screen="%dx%d" % size, changed=change):
                        if change:
                            desktop.run("xrandr", "--output", "screen", "--mode", "%dx%d" % size)
                        self.settle(program, lambda: shows(desktop.server, program, self.title,
                                                           (0, 0) + size, size))
                        self.assertEqual(input_focus(desktop.server), holder.focus)
                self.assert_no_sanitizer_report(program)

    def test_a_window_manager_killed_while_the_window_is_unmapped(self):
        # The stand-in, with no full screen, has the window fitted; it holds
        # the focus on a window of its own that reverts to none. The window
        # is unmapped (withdrawn by another client, or iconified by the
        # stand-in), then the stand-in is killed: the window covers the
        # screen again, unmapped, and the focus stays on no window.
        for how, command in (("withdrawn", "windowunmap"), ("iconified", "windowminimize")):
            with self.subTest(window=how):
                desktop = self.desktop()
                desktop.manager = StandIn(desktop.server, "--focus")
                desktop.stack.callback(desktop.manager.stop)
                program = desktop.program = harness.Program(desktop.server)
                desktop.stack.callback(program.kill)
                self.settle(program, desktop.sized(1280, 960))
                desktop.run("xdotool", command, str(program.window))
                self.settle(program, lambda: [] if b"IsUnMapped" in desktop.run(
                    "xwininfo", "-id", str(program.window)).stdout else ["still mapped"])
                desktop.end_manager(signal.SIGKILL)
                self.settle(program, lambda: covers_screen(desktop))
                self.assertEqual(input_focus(desktop.server), 0)
                deadline = time.monotonic() + STILL_S
                while time.monotonic() < deadline:
                    if program.proc.poll() is not None:
                        self.fail("the program ended, status %d: %s" % (program.proc.returncode,
                                                                        program.errors()))
                    time.sleep(0.05)
                program.close()
                status = program.wait(timeout=ENDED_S)
                errors = program.errors()
                self.assertEqual((status, errors), (0, ""))


if __name__ == "__main__":
    unittest.main()
