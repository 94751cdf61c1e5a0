"""The window asks a window manager to make it active once each time one takes
it on, and only where the focus is nowhere (no window, the root, the pointer,
the window manager's own window): never away from another client's window,
never again while the same one keeps it, and again for a window manager that
starts after another ended. The focus is read back with XGetInputFocus, keys
are typed to the focus through xdotool."""
import contextlib
import ctypes
import signal
import time
import unittest

import harness
from test_focus import FocusHolder
from test_screen_edges import EdgesCase
from test_stand_in_manager import StandIn, input_focus
from test_window_manners import FULL_HD, SMALLER_MODE, Desktop, full_screen

NONE, POINTER_ROOT = 0, 1  # the focus on no window; following the pointer
# Once the program has gone back to sleep, how long the window manager is
# given to carry out an activation it was asked for on the way.
CARRIED_OUT_S = 1


def set_input_focus(server, focus):
    """Puts the input focus on `focus` (a window, NONE or POINTER_ROOT), to
    revert to no window, from a client that then leaves."""
    xlib = ctypes.CDLL("libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int,
                                    ctypes.c_ulong]
    xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    dpy = xlib.XOpenDisplay(server.display.encode())
    if not dpy:
        raise RuntimeError("cannot open %s" % server.display)
    revert_to_none, current_time = 0, 0
    xlib.XSetInputFocus(dpy, focus, revert_to_none, current_time)
    xlib.XSync(dpy, 0)
    xlib.XCloseDisplay(dpy)


def asleep(program):
    """Waits until the program has read and answered what reached it: idle
    (every thread asleep) at two looks half a second apart."""
    deadline, was_idle = time.monotonic() + harness.PATIENCE_S, False
    while time.monotonic() < deadline:
        idle = program.idle()
        if idle and was_idle:
            return
        was_idle = idle
        time.sleep(0.5)
    raise AssertionError("the program did not go to sleep")


def focus_names(focus):
    return {NONE: "no window", POINTER_ROOT: "PointerRoot"}.get(focus, "0x%x" % focus)


class ActivationTest(EdgesCase):
    def setUp(self):
        self.title = harness.headless_picture("")
        self.prompt = harness.headless_picture("E")

    def desktop(self, setup=()):
        stack = contextlib.ExitStack()
        self.addCleanup(stack.close)
        return Desktop(stack, setup=setup)

    def start_manager(self, desktop, *options):
        desktop.manager = StandIn(desktop.server, *options)
        desktop.stack.callback(desktop.manager.stop)

    def assert_focus_stays(self, desktop, focus):
        asleep(desktop.program)
        time.sleep(CARRIED_OUT_S)
        self.assertEqual(focus_names(input_focus(desktop.server)), focus_names(focus))

    def assert_keys_reach_the_window(self, desktop):
        """The focus comes to the window; Escape typed to it shows the end
        prompt, a key then ends the program with status 0."""
        program = desktop.program
        self.settle(program, lambda: [] if input_focus(desktop.server) == program.window else [
            "the focus is on %s" % focus_names(input_focus(desktop.server))])
        program.keys("Escape")
        self.settle(program, full_screen(desktop, self.prompt))
        program.keys("x", pause=0)
        self.assertEqual(program.wait(), 0)
        self.assert_no_sanitizer_report(program)

    def test_another_clients_focus_is_left_where_it_is(self):
        # The stand-in gives the focus to whoever asks: a window that asked
        # would take it from the other client's window.
        for started in ("before the window manager", "under it"):
            with self.subTest(program_started=started):
                desktop = self.desktop()
                holder = FocusHolder(desktop.server)
                desktop.stack.callback(holder.close)
                if started == "under it":
                    self.start_manager(desktop, "--check", "--full-screen", "--activate")
                program = desktop.start_program()
                if started != "under it":
                    self.start_manager(desktop, "--check", "--full-screen", "--activate")
                self.settle(program, full_screen(desktop, self.title))
                state = desktop.run("xprop", "-id", str(program.window), "WM_STATE").stdout
                self.assertIn(b"window state: Normal", state)
                self.assert_focus_stays(desktop, holder.focus)
                self.assert_no_sanitizer_report(program)

    def test_a_focus_moved_after_the_taking_on_is_left_where_it_is(self):
        # Taken on with the focus nowhere, the window asks once and is
        # focused. Someone then puts the focus on no window (which the window
        # sees: the root is told), or has it follow the pointer, and the
        # screen changes size (which has the window look at its window
        # manager again): the same window manager still has the window, and
        # is not asked again.
        for focus in (NONE, POINTER_ROOT):
            with self.subTest(focus=focus_names(focus)):
                desktop = self.desktop(setup=SMALLER_MODE)
                self.start_manager(desktop, "--check", "--full-screen", "--activate")
                program = desktop.start_program()
                self.settle(program, lambda: [] if input_focus(desktop.server) == program.window
                            else ["the window was not made active"])
                set_input_focus(desktop.server, focus)
                self.assert_focus_stays(desktop, focus)
                for size in ((1280, 720), FULL_HD):
                    desktop.run("xrandr", "--output", "screen", "--mode", "%dx%d" % size)
                    self.assert_focus_stays(desktop, focus)
                self.assert_no_sanitizer_report(program)

    def test_a_window_manager_leaving_the_focus_on_no_window(self):
        # The stand-in puts the focus on no window as it starts, where every
        # key typed is lost, and takes the window on: the window asks, is made
        # active, and keys reach it; whether it ran before or starts under it.
        for started in ("before the window manager", "under it"):
            with self.subTest(program_started=started):
                desktop = self.desktop()
                options = ("--check", "--full-screen", "--focus-none", "--activate")
                if started == "under it":
                    self.start_manager(desktop, *options)
                    self.assertEqual(input_focus(desktop.server), NONE)
                desktop.start_program()
                if started != "under it":
                    self.start_manager(desktop, *options)
                self.assert_keys_reach_the_window(desktop)

    def test_a_second_window_manager_after_the_first_was_killed(self):
        # The first takes the window on and makes it active, then is killed
        # (the window keeps the focus, and the WM_STATE the first set); a
        # second starts later, puts the focus on no window and takes the
        # window on: it is a new window manager, asked afresh.
        desktop = self.desktop()
        self.start_manager(desktop, "--check", "--full-screen", "--activate")
        program = desktop.start_program()
        self.settle(program, lambda: [] if input_focus(desktop.server) == program.window
                    else ["the window was not made active"])
        desktop.end_manager(signal.SIGKILL)
        self.settle(program, full_screen(desktop, self.title))
        asleep(program)
        self.start_manager(desktop, "--check", "--full-screen", "--focus-none", "--activate")
        self.assert_keys_reach_the_window(desktop)


if __name__ == "__main__":
    unittest.main()
