"""The window where the screen's edges move under it: full screen taken away
by the window manager and given back, the screen resized through RandR, and
one screen split into two monitors. The window's place is read back with
xwininfo and xprop, its picture from the real screen and compared with the
headless picture stretched nearest-neighbour over the window."""
import contextlib
import re
import time
import unittest

import harness

# For the window and its picture to settle after a change: under a second on
# a quiet machine, over 16 s seen on one whose every core was busy with other
# work, where a look at a 1920x1080 screen itself takes seconds. Reached only
# when something is wrong.
SETTLE_S = 90
WIDTH, HEIGHT = 640, 480


@contextlib.contextmanager
def running(size, manager=None, setup=()):
    """The program in an Xvfb of `size`, after the xrandr commands of `setup`
    and under `manager` (None for a bare server); yields (server, program)."""
    with contextlib.ExitStack() as stack:
        server = harness.XServer(size)
        stack.callback(server.stop)
        for command in setup:
            server.run("xrandr", *command)
        if manager:
            stack.callback(harness.WindowManager(server, manager).stop)
        program = harness.Program(server)
        stack.callback(program.kill)
        yield server, program


def box(area):
    """An area (x, y, width, height) as X geometry, WxH+X+Y."""
    x, y, width, height = area
    return "%dx%d+%d+%d" % (width, height, x, y)


def shows(server, program, picture, area, screen):
    """What is wrong when the window should cover `area` (x, y, width,
    height) of a `screen` (width, height) and show `picture` stretched over
    it; [] when nothing is."""
    problems = []
    geometry = harness.window_geometry(server, program.window)
    if geometry != area:
        problems.append("window %s, not %s" % (box(geometry), box(area)))
    shot = harness.screen_rows(server)
    if (len(shot[0]), len(shot)) != screen:
        problems.append("screen %dx%d, not %dx%d" % ((len(shot[0]), len(shot)) + screen))
    difference = harness.stretched_difference(shot, picture, area)
    if difference:
        problems.append("picture: " + difference)
    return problems


def fits_work_area(server, program, picture, work=None):
    """What is wrong when the window, no longer full screen, should lie with
    its frame inside `work` (x, y, width, height; by default the work area of
    the current desktop), 640x480 or the largest whole multiple of it that
    fits there, centred, showing `picture` stretched over it; [] when nothing
    is."""
    problems = []
    state = server.run("xprop", "-id", str(program.window), "_NET_WM_STATE").stdout.decode()
    if "_NET_WM_STATE_FULLSCREEN" in state:
        problems.append("still full screen")
    window = harness.window_geometry(server, program.window)
    x, y, width, height = window
    left, right, top, bottom = (harness.window_property(server, program.window,
                                                        "_NET_FRAME_EXTENTS") or [0, 0, 0, 0])
    if work is None:
        desktop = (harness.window_property(server, "-root", "_NET_CURRENT_DESKTOP") or [0])[0]
        work = tuple(harness.window_property(server, "-root", "_NET_WORKAREA")[4 * desktop:][:4])
    work_x, work_y, work_w, work_h = work
    frame = (x - left, y - top, width + left + right, height + top + bottom)
    if (frame[0] < work_x or frame[1] < work_y or frame[0] + frame[2] > work_x + work_w
            or frame[1] + frame[3] > work_y + work_h):
        problems.append("window %s, with its frame %s, is not inside the work area %s"
                        % (box(window), box(frame), box(work)))
    scale = max(1, min((work_w - left - right) // WIDTH, (work_h - top - bottom) // HEIGHT))
    if (width, height) != (WIDTH * scale, HEIGHT * scale):
        problems.append("window %dx%d, not %dx%d to fit the work area %s with its frame "
                        "(left %d, right %d, top %d, bottom %d)"
                        % (width, height, WIDTH * scale, HEIGHT * scale, box(work), left, right,
                           top, bottom))
    # Centred with or without its frame: the two differ by half the frame's
    # lopsidedness (openbox's title bar is 20 pixels, its bottom edge 5).
    slack = max(abs(left - right), abs(top - bottom)) / 2 + 1
    off_x = frame[0] + frame[2] / 2 - (work_x + work_w / 2)
    off_y = frame[1] + frame[3] / 2 - (work_y + work_h / 2)
    if max(abs(off_x), abs(off_y)) > slack:
        problems.append("window with its frame %+g, %+g off the work area's centre"
                        % (off_x, off_y))
    difference = harness.stretched_difference(harness.screen_rows(server), picture, window)
    if difference:
        problems.append("picture: " + difference)
    return problems


class EdgesCase(unittest.TestCase):
    """What the tests of the window at the screen's edges share."""

    def settle(self, program, check):
        """Runs `check` until it finds nothing wrong or SETTLE_S pass;
        asserts that nothing is."""
        began = time.monotonic()
        while True:
            problems = check()
            if not problems:
                break
            if time.monotonic() > began + SETTLE_S:
                problems.append("still so %.0f s later" % (time.monotonic() - began))
                break
            if program.proc.poll() is not None:
                problems.append("program ended, status %d: %s" % (
                    program.proc.returncode, program.proc.stderr.read().decode(errors="replace")))
                break
            time.sleep(0.1)
        self.assertFalse(problems, "; ".join(problems))

    def assert_no_sanitizer_report(self, program):
        """Ends the program; asserts that no sanitizer reported anything."""
        errors = program.errors()
        self.assertIsNone(harness.sanitizer_report(errors), errors)


class ScreenEdgesTest(EdgesCase):
    def test_leaving_full_screen_fits_the_work_area_and_full_screen_comes_back(self):
        # openbox frames the window with a title bar; icewm's task bar and
        # fluxbox's tool bar take the bottom of the screen from the work area.
        title, prompt = harness.headless_picture(""), harness.headless_picture("E")
        screen = (1920, 1080)
        for manager in ("openbox", "icewm", "fluxbox"):
            with self.subTest(manager=manager), running("1920x1080", manager) as (server, program):
                window = str(program.window)
                self.settle(program, lambda: shows(server, program, title, (0, 0) + screen, screen))
                server.run("wmctrl", "-i", "-r", window, "-b", "remove,fullscreen")
                with self.subTest(manager=manager, step="full screen left"):
                    self.settle(program, lambda: fits_work_area(server, program, title))
                # The end prompt is on the picture's last text row, so it
                # shows only if the whole window is on screen.
                program.keys("Escape")
                with self.subTest(manager=manager, step="end prompt"):
                    self.settle(program, lambda: fits_work_area(server, program, prompt))
                server.run("wmctrl", "-i", "-r", window, "-b", "add,fullscreen")
                with self.subTest(manager=manager, step="full screen again"):
                    self.settle(program,
                                lambda: shows(server, program, prompt, (0, 0) + screen, screen))
                self.assert_no_sanitizer_report(program)

    def test_window_follows_the_screen_when_it_is_resized(self):
        title = harness.headless_picture("")
        # Xvfb's one output, "screen", knows only the size it started with.
        setup = (("--newmode", "1280x720", "74.50", "1280", "1344", "1472", "1664",
                  "720", "723", "728", "748"),
                 ("--addmode", "screen", "1280x720"))
        for manager in (None, "openbox"):
            name = manager or "no window manager"
            with self.subTest(manager=name), \
                    running("1920x1080", manager, setup) as (server, program):
                # As started, then smaller, then back.
                for width, height in ((1920, 1080), (1280, 720), (1920, 1080)):
                    mode = "%dx%d" % (width, height)
                    with self.subTest(manager=name, screen=mode):
                        server.run("xrandr", "--output", "screen", "--mode", mode)
                        self.settle(program, lambda: shows(server, program, title,
                                                           (0, 0, width, height), (width, height)))
                self.assert_no_sanitizer_report(program)

    def test_window_covers_one_monitor_of_two(self):
        title = harness.headless_picture("")
        left, right = (0, 0, 1920, 1080), (1920, 0, 1920, 1080)
        for manager in (None, "openbox"):
            for primary in (None, "right"):
                # Xvfb's one output split in two: the left monitor takes the
                # output, whose own monitor over the whole screen then goes,
                # the right one takes none; a star marks the primary.
                setup = (("--setmonitor", "left", "1920/508x1080/286+0+0", "screen"),
                         ("--setmonitor", "*right" if primary else "right",
                          "1920/508x1080/286+1920+0", "none"))
                with self.subTest(manager=manager or "no window manager",
                                  primary=primary or "none"), \
                        running("3840x1080", manager, setup) as (server, program):
                    monitors = server.run("xrandr", "--listmonitors").stdout.decode()
                    self.assertEqual(len(re.findall(r"^ \d+: ", monitors, re.M)), 2, monitors)
                    self.assertEqual("*right" in monitors, primary is not None, monitors)
                    area = right if primary else left
                    self.settle(program, lambda: shows(server, program, title, area, (3840, 1080)))
                    self.assert_no_sanitizer_report(program)


if __name__ == "__main__":
    unittest.main()
