"""The window under a stand-in window manager (tests/tools/stand_in_wm) that
plays, one at a time, the parts of real ones that are hard to catch in the
act: one that ends by destroying its check window first and holding the root
a moment longer, one that frames the window and has no check window, one that
starts after the program and only sets WM_STATE, one that ends unseen, and one
killed with the input focus on a window of its own, leaving it on no window."""
import contextlib
import ctypes
import os
import select
import signal
import subprocess
import time
import unittest

import harness
from test_screen_edges import EdgesCase, fits_work_area
from test_window_manners import FULL_HD, SMALLER_MODE, Desktop, full_screen

STAND_IN_WM = os.environ.get("KOSTREL_STAND_IN_WM", "build/stand_in_wm")
SCREEN = (0, 0) + FULL_HD  # no work area published: the fit is made on the screen
SMALL = (1280, 720)  # the mode SMALLER_MODE adds


class StandIn:
    """stand_in_wm with `options` in `server`; returns once it holds the root
    and has taken on the windows already mapped."""

    def __init__(self, server, *options):
        self.proc = subprocess.Popen([STAND_IN_WM, *options], env=server.env,
                                     stdout=subprocess.PIPE)
        ready = select.select([self.proc.stdout], [], [], harness.PATIENCE_S)[0]
        if not ready or self.proc.stdout.readline() != b"ready\n":
            self.stop()
            raise RuntimeError("stand_in_wm %s did not take the screen" % " ".join(options))

    def stop(self):
        if self.proc.poll() is None:
            self.proc.kill()
        self.proc.wait()
        self.proc.stdout.close()


def input_focus(server):
    """The input focus as XGetInputFocus reads it: a window, 0 for none (where
    keys typed are lost) or 1 for the window under the pointer. xdotool
    getwindowfocus fails alike on both of the last two."""
    xlib = ctypes.CDLL("libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XGetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_void_p]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    dpy = xlib.XOpenDisplay(server.display.encode())
    if not dpy:
        raise RuntimeError("cannot open %s" % server.display)
    focus, revert = ctypes.c_ulong(), ctypes.c_int()
    xlib.XGetInputFocus(dpy, ctypes.byref(focus), ctypes.byref(revert))
    xlib.XCloseDisplay(dpy)
    return focus.value


class StandInManagerTest(EdgesCase):
    def setUp(self):
        self.title = harness.headless_picture("")

    def desktop(self, *options, setup=()):
        """A 1920x1080 desktop, under stand_in_wm with `options` when given."""
        stack = contextlib.ExitStack()
        self.addCleanup(stack.close)
        desktop = Desktop(stack, setup=setup)
        if options:
            self.start_manager(desktop, *options)
        return desktop

    def start_manager(self, desktop, *options):
        desktop.manager = StandIn(desktop.server, *options)
        desktop.stack.callback(desktop.manager.stop)

    def test_window_manager_ending_while_the_window_is_ordinary(self):
        """Full screen taken away, the window fitted, then the manager ends
        on SIGTERM: the window covers the screen again, showing the whole
        stretched title. One destroys its check window and holds the root
        half a second more, so that at the check window's end it is still
        there; the other frames the window and has no check window, and the
        window is handed back to the root as it ends."""
        for name, options in (("no frame, a check window", ("--check",)),
                              ("a frame, no check window", ("--frame",))):
            with self.subTest(manager=name):
                desktop = self.desktop("--full-screen", "--hold", "500", *options)
                program = desktop.start_program()
                self.settle(program, full_screen(desktop, self.title))
                desktop.wmctrl("-b", "remove,fullscreen")
                # Until it is fitted the framed window reaches off the screen,
                # where its picture cannot be read.
                self.settle(program, desktop.sized(1280, 960))
                self.settle(program, lambda: fits_work_area(desktop.server, program, self.title,
                                                            SCREEN))
                desktop.end_manager(signal.SIGTERM)
                self.settle(program, full_screen(desktop, self.title))
                self.assert_no_sanitizer_report(program)

    def test_window_manager_starting_later_with_wm_state_alone(self):
        """A manager that starts after the program, with no check window and
        no frame, only sets WM_STATE on the window: leaving full screen under
        it fits the window, 1280x960 centred."""
        desktop = self.desktop()
        program = desktop.start_program()
        self.settle(program, full_screen(desktop, self.title))
        self.start_manager(desktop, "--full-screen")
        state = desktop.run("xprop", "-id", str(program.window), "WM_STATE").stdout
        self.assertIn(b"window state: Normal", state)
        desktop.wmctrl("-b", "remove,fullscreen")
        self.settle(program, lambda: fits_work_area(desktop.server, program, self.title, SCREEN))
        self.assert_no_sanitizer_report(program)

    def test_screen_change_after_a_window_manager_ended_unseen(self):
        """A manager with no check window and no frame ends, which the
        window cannot see; after xrandr makes the screen 1280x720 the window
        covers it."""
        desktop = self.desktop("--full-screen", setup=SMALLER_MODE)
        program = desktop.start_program()
        self.settle(program, full_screen(desktop, self.title))
        desktop.end_manager(signal.SIGTERM)
        desktop.run("xrandr", "--output", "screen", "--mode", "%dx%d" % SMALL)
        self.settle(program, full_screen(desktop, self.title, (0, 0) + SMALL, SMALL))
        self.assert_no_sanitizer_report(program)

    def test_keys_reach_the_window_after_a_window_manager_left_the_focus_on_none(self):
        """A manager that holds the focus on a window of its own, to revert to
        no window, is killed, with the program running or before it starts:
        the focus does not stay on no window, and keys typed to the focus
        reach the program (Escape shows the end prompt, a key then ends it
        with status 0). Without a check window or a frame, its end is seen
        only by the focus going to no window."""
        prompt = harness.headless_picture("E")
        for options, program_started in ((("--check", "--focus"), "before the kill"),
                                         (("--check", "--focus"), "after the kill"),
                                         (("--focus",), "before the kill")):
            with self.subTest(manager=" ".join(options), program_started=program_started):
                desktop = self.desktop(*options)
                if program_started == "before the kill":
                    desktop.start_program()
                    self.assertNotIn(input_focus(desktop.server),
                                     (0, 1, desktop.program.window), "not the stand-in's focus")
                desktop.end_manager(signal.SIGKILL)
                if program_started == "after the kill":
                    self.assertEqual(input_focus(desktop.server), 0)
                    desktop.start_program()
                program = desktop.program
                self.settle(program, full_screen(desktop, self.title))
                self.settle(program, lambda: [] if input_focus(desktop.server) != 0 else [
                    "the focus is on no window"])
                # Typed to the focus, wherever it is.
                program.keys("Escape")
                self.settle(program, full_screen(desktop, prompt))
                program.keys("a", pause=0)
                self.assertEqual(program.wait(), 0)
                self.assert_no_sanitizer_report(program)


if __name__ == "__main__":
    unittest.main()
