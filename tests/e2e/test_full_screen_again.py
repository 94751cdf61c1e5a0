"""Full screen asked for once more where the window manager places the window
off its monitor though its state says full screen: awesome places a window
that is full screen from its first map below its panel, 21 pixels low, its
bottom rows off the screen. Window managers that place it right are asked
nothing more. The window's place is read back with xwininfo, its picture from
the real screen, and the _NET_WM_STATE requests sent for it are watched at the
root, where window managers receive them."""
import contextlib
import subprocess
import threading
import time
import unittest

import harness
from test_screen_edges import EdgesCase, fits_work_area, running, shows

SCREEN = (1920, 1080)
FULL = (0, 0) + SCREEN
QUIET_S = 2  # a program asleep wakes at most twice in this time
ASLEEP_DEADLINE_S = 20


class StateRequests:
    """The _NET_WM_STATE client messages sent to the root from now on, as xev
    sees them with SubstructureNotify selected there (a client message asking a
    window manager is sent with that mask too). Returns once xev is seen to
    watch: it has reported a message of wmctrl's, a switch to desktop 0."""

    def __init__(self, server):
        self.proc = subprocess.Popen(["xev", "-root", "-event", "substructure"], env=server.env,
                                     stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.lines = []
        self.reader = threading.Thread(target=lambda: self.lines.extend(self.proc.stdout),
                                       daemon=True)
        self.reader.start()
        deadline = time.monotonic() + 15
        while not any("(_NET_CURRENT_DESKTOP)" in line for line in list(self.lines)):
            if time.monotonic() > deadline:
                self.stop()
                raise RuntimeError("xev saw no client message")
            server.run("wmctrl", "-s", "0", check=False)
            time.sleep(0.1)

    def count(self, window):
        """How many _NET_WM_STATE messages named `window` so far. xev writes a
        client message on two lines: the window, then the message's type."""
        lines = list(self.lines)
        return sum(1 for first, second in zip(lines, lines[1:])
                   if first.startswith("ClientMessage event")
                   and " window %s," % hex(window) in first and "(_NET_WM_STATE)" in second)

    def stop(self):
        self.proc.kill()
        self.proc.wait()
        self.reader.join(timeout=10)
        self.proc.stdout.close()


class FullScreenAgainTest(EdgesCase):
    def wait_asleep(self, program):
        """Waits until the program has slept QUIET_S seconds, waking at most
        twice: its look at its place is done and no timer runs. Under
        ThreadSanitizer, whose own thread wakes the process, waits 3 s, twelve
        times the quarter second the program waits for quiet."""
        with open("/proc/%d/maps" % program.proc.pid) as maps:
            if "libtsan" in maps.read():
                time.sleep(3)
                return
        deadline, woke = time.monotonic() + ASLEEP_DEADLINE_S, None
        while time.monotonic() < deadline:
            before = harness.wakeups(program.proc.pid)
            time.sleep(QUIET_S)
            woke = harness.wakeups(program.proc.pid) - before
            if woke <= 2:
                return
        self.fail("the program still wakes %d times in %d s after %d s" % (
            woke, QUIET_S, ASLEEP_DEADLINE_S))

    def test_under_awesome_the_window_covers_the_screen_and_full_screen_comes_back(self):
        title = harness.headless_picture("")
        with running("1920x1080", "awesome") as (server, program):
            window = str(program.window)
            self.settle(program, lambda: shows(server, program, title, FULL, SCREEN))
            # It stays so once the program is asleep: full screen taken away
            # on the way left it neither fitted nor toggling.
            self.wait_asleep(program)
            self.assertEqual(shows(server, program, title, FULL, SCREEN), [])
            server.run("wmctrl", "-i", "-r", window, "-b", "remove,fullscreen")
            with self.subTest(step="full screen left"):
                # awesome publishes no work area: the window fits the monitor.
                self.settle(program, lambda: fits_work_area(server, program, title, FULL))
            server.run("wmctrl", "-i", "-r", window, "-b", "add,fullscreen")
            with self.subTest(step="full screen again"):
                self.settle(program, lambda: shows(server, program, title, FULL, SCREEN))
            self.assert_no_sanitizer_report(program)

    def test_window_managers_that_place_it_right_are_asked_nothing_more(self):
        title = harness.headless_picture("")
        # (fvwm places it right too, but its pager stands over the window.)
        for manager in ("openbox", "icewm", "fluxbox"):
            with self.subTest(manager=manager), contextlib.ExitStack() as stack:
                server = harness.XServer("1920x1080")
                stack.callback(server.stop)
                stack.callback(harness.WindowManager(server, manager).stop)
                requests = StateRequests(server)
                stack.callback(requests.stop)
                program = harness.Program(server)
                stack.callback(program.kill)
                self.settle(program, lambda: shows(server, program, title, FULL, SCREEN))
                self.wait_asleep(program)
                # The one request every start makes after the map; full screen
                # asked again would add two more.
                self.assertEqual(requests.count(program.window), 1)
                self.assertEqual(shows(server, program, title, FULL, SCREEN), [])
                self.assert_no_sanitizer_report(program)


if __name__ == "__main__":
    unittest.main()
