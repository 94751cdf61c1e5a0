"""The wait for the window's first map, inside the GL library's window
creation: a window manager that takes the window on and holds the map back on
purpose (openbox, by the user's rules, starting it minimised or on another
desktop; the stand-in never mapping it) is not asked again, and the program
sleeps until the map comes; a close or the window destroyed meanwhile ends
it. A map really lost, with no window manager taking the window on, is asked
for again until it comes (tests/tools/lost_map dropping the first ones)."""
import contextlib
import os
import select
import subprocess
import tempfile
import time
import unittest

import harness
from test_activation import asleep
from test_screen_edges import EdgesCase, shows
from test_slow_full_screen import thread_sanitized
from test_stand_in_manager import StandIn

LOST_MAP = os.environ.get("KOSTREL_LOST_MAP", "build/lost_map")
SCREEN = (1280, 720)
FULL = (0, 0) + SCREEN
STAYS_S = 3  # how long a window the user's rules keep minimised must stay so
WATCHED_S = 5  # how long the wakeups of a program waiting are counted
MOST_WAKEUPS = 5
# lost_map drops this many map requests: asked again every half second, they
# all come within a few seconds; every 5 s, or once, not within DROPPED_S.
DROPPED = 6
DROPPED_S = 15
RULES = """<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <desktops><number>2</number></desktops>
  <applications>
    <application class="Kostrel">%s</application>
  </applications>
</openbox_config>
"""
MINIMISED, SECOND_DESKTOP = "<iconic>yes</iconic>", "<desktop>2</desktop>"


class Settings:
    """`server` as a window manager sees it, with the environment variables
    of `settings` beside it."""

    def __init__(self, server, **settings):
        self.server = server
        self.env = dict(server.env, **settings)

    def __getattr__(self, name):
        return getattr(self.server, name)


def wm_state(server, window):
    """The window's WM_STATE as xprop names it ("Normal", "Iconic"), or None
    while no window manager has set it."""
    out = server.run("xprop", "-id", str(window), "WM_STATE").stdout.decode()
    return out.split("window state:")[1].split()[0] if "window state:" in out else None


def map_state(server, window):
    out = server.run("xwininfo", "-id", str(window)).stdout.decode()
    return out.split("Map State:")[1].split()[0]


def ended(proc):
    if proc.poll() is None:
        proc.kill()
    proc.wait()


class MapWaitTest(EdgesCase):
    def setUp(self):
        self.title = harness.headless_picture("")

    def desktop(self, stack, rule=None):
        """A 1280x720 server, under openbox with the user's `rule` for the
        program's windows when given."""
        server = harness.XServer("%dx%d" % SCREEN)
        stack.callback(server.stop)
        if rule:
            config = stack.enter_context(tempfile.TemporaryDirectory(prefix="kostrel-rc-"))
            os.mkdir(os.path.join(config, "openbox"))
            with open(os.path.join(config, "openbox", "rc.xml"), "w") as rc:
                rc.write(RULES % rule)
            stack.callback(harness.WindowManager(Settings(server, XDG_CONFIG_HOME=config),
                                                 "openbox").stop)
        return server

    def start(self, stack, server):
        program = harness.Program(server)
        stack.callback(program.kill)
        return program

    def until(self, program, check, what):
        deadline = time.monotonic() + harness.PATIENCE_S
        while not check():
            self.assertIsNone(program.proc.poll(), "the program ended")
            self.assertLess(time.monotonic(), deadline, "never " + what)
            time.sleep(0.05)

    def assert_sleeps(self, program):
        """Once the program has gone to sleep, it wakes at most MOST_WAKEUPS
        times in WATCHED_S seconds (but under ThreadSanitizer, whose own
        thread wakes it)."""
        asleep(program)
        if thread_sanitized(program.proc.pid):
            return
        woke = harness.wakeups(program.proc.pid)
        time.sleep(WATCHED_S)
        woke = harness.wakeups(program.proc.pid) - woke
        print("\nwakeups while waiting for the map, %d s: %d" % (WATCHED_S, woke))
        # Noted, and the test goes on to what comes after the wait.
        with self.subTest(check="asleep"):
            self.assertLessEqual(woke, MOST_WAKEUPS, "wakeups in %d s" % WATCHED_S)

    def assert_whole_and_keys_reach_it(self, server, program):
        """The window covers the screen with the whole title; Escape shows
        the end prompt, a key then ends the program with status 0."""
        self.settle(program, lambda: shows(server, program, self.title, FULL, SCREEN))
        program.keys("Escape")
        self.settle(program, lambda: shows(server, program, harness.headless_picture("E"), FULL,
                                           SCREEN))
        asleep(program)
        program.keys("x", pause=0)
        self.assertEqual(program.wait(), 0)
        self.assert_no_sanitizer_report(program)

    def assert_ends_quietly(self, program):
        """The program ends with status 0, nothing on standard error."""
        try:
            status = program.wait()
        except subprocess.TimeoutExpired:
            self.fail("the program runs on %d s after the close" % harness.PATIENCE_S)
        self.assertEqual((status, program.errors()), (0, ""))

    def test_started_minimised_by_the_users_rule(self):
        # openbox takes the window on iconic and leaves it unmapped: it stays
        # so until the user restores it, then shows whole and takes keys.
        for start in range(3):
            with self.subTest(start=start), contextlib.ExitStack() as stack:
                server = self.desktop(stack, MINIMISED)
                program = self.start(stack, server)
                self.until(program, lambda: wm_state(server, program.window), "taken on")
                asleep(program)
                time.sleep(STAYS_S)
                self.assertEqual((wm_state(server, program.window),
                                  map_state(server, program.window)), ("Iconic", "IsUnMapped"))
                server.run("wmctrl", "-i", "-a", str(program.window))
                self.assert_whole_and_keys_reach_it(server, program)

    def test_started_on_another_desktop_by_the_users_rule(self):
        # openbox takes the window on onto its second desktop, not shown, and
        # maps it when that desktop is shown; or the window is closed before.
        for then in ("the desktop shown", "closed"):
            with self.subTest(then=then), contextlib.ExitStack() as stack:
                server = self.desktop(stack, SECOND_DESKTOP)
                program = self.start(stack, server)
                self.until(program, lambda: harness.window_property(
                    server, program.window, "_NET_WM_DESKTOP") == [1], "on the second desktop")
                self.assert_sleeps(program)
                self.assertEqual(map_state(server, program.window), "IsUnMapped")
                if then == "closed":
                    server.run("wmctrl", "-c", "Kostrel")
                    self.assert_ends_quietly(program)
                else:
                    server.run("wmctrl", "-s", "1")
                    self.assert_whole_and_keys_reach_it(server, program)

    def test_a_window_manager_that_holds_the_map_back(self):
        # The stand-in takes the window on (WM_STATE; a frame, with --frame)
        # and never maps it; the window is closed as a window manager asks, or
        # destroyed by another client.
        for options in ((), ("--frame",)):
            for how in ("delete", "destroy"):
                with self.subTest(manager=" ".join(options), close=how), \
                        contextlib.ExitStack() as stack:
                    server = self.desktop(stack)
                    manager = StandIn(server, "--check", "--full-screen", "--hold-maps",
                                      *options)
                    stack.callback(manager.stop)
                    program = self.start(stack, server)
                    self.until(program, lambda: wm_state(server, program.window) == "Normal",
                               "taken on")
                    self.assert_sleeps(program)
                    self.assertEqual(map_state(server, program.window), "IsUnMapped")
                    program.close(how)
                    self.assert_ends_quietly(program)

    def test_lost_map_requests_are_asked_for_again_until_one_comes(self):
        with contextlib.ExitStack() as stack:
            server = self.desktop(stack)
            manager = subprocess.Popen([LOST_MAP, "--drop", str(DROPPED)], env=server.env,
                                       stdout=subprocess.PIPE)
            stack.callback(ended, manager)
            self.assertEqual(manager.stdout.readline(), b"ready\n")
            program = self.start(stack, server)
            lost = []
            deadline = time.monotonic() + harness.PATIENCE_S
            while len(lost) < DROPPED and time.monotonic() < deadline:
                if select.select([manager.stdout], [], [], 0.1)[0]:
                    line = manager.stdout.readline()
                    self.assertEqual(line, b"lost the map of 0x%x\n" % program.window)
                    lost.append(time.monotonic())
            self.assertEqual(len(lost), DROPPED, "map requests dropped")
            print("\n%d map requests in %.1f s" % (DROPPED, lost[-1] - lost[0]))
            self.assertLess(lost[-1] - lost[0], DROPPED_S)
            self.assert_whole_and_keys_reach_it(server, program)


if __name__ == "__main__":
    unittest.main()
