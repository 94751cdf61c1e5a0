"""Full screen asked again under a window manager that never complies and is
slow about it: the stand-in (tests/tools/stand_in_wm) offers full screen,
places the window 21 rows low whatever it asks, as awesome does below its
panel, refuses every move, and carries out _NET_WM_STATE requests one at a
time, 300 ms apart. The window asks once more, then leaves it so; its
requests are counted as the stand-in logs them."""
import contextlib
import threading
import time
import unittest

import harness
from test_activation import asleep, focus_names
from test_screen_edges import EdgesCase
from test_stand_in_manager import StandIn, input_focus

SCREEN = (1920, 1080)
LOW = 21
WATCHED_S = 14  # how long the requests are counted, from the first one
QUIET_S = 5  # the last seconds of those, in which nothing may be asked
# A start asks for full screen once after the map; asked again, full screen is
# taken away and given back: three. One more is let pass.
MOST_REQUESTS = 4
MOST_WAKEUPS = 5  # in the quiet seconds, for a program asleep


def thread_sanitized(pid):
    """True when ThreadSanitizer runs in the process: its own thread wakes it
    on a timer, so its wakeups do not count the program's."""
    with open("/proc/%d/maps" % pid) as maps:
        return "libtsan" in maps.read()


class LoggedStandIn(StandIn):
    """stand_in_wm with --log and `options`; its log lines are gathered as
    they come."""

    def __init__(self, server, *options):
        super().__init__(server, "--log", *options)
        self.lines = []
        self.reader = threading.Thread(
            target=lambda: self.lines.extend(line.decode() for line in self.proc.stdout),
            daemon=True)
        self.reader.start()

    def requests(self, window):
        """The _NET_WM_STATE requests logged for `window` so far: (ms from
        the stand-in's start, action, first state, second state)."""
        out = []
        for line in list(self.lines):
            fields = line.split()
            if fields[:1] == ["state"] and int(fields[2], 16) == window:
                out.append((int(fields[1]), int(fields[3]), fields[4], fields[5]))
        return out

    def stop(self):
        super().stop()
        self.reader.join(timeout=10)


class SlowFullScreenTest(EdgesCase):
    def test_a_slow_window_manager_that_never_complies_is_asked_once_more(self):
        with contextlib.ExitStack() as stack:
            server = harness.XServer("%dx%d" % SCREEN)
            stack.callback(server.stop)
            manager = LoggedStandIn(server, "--check", "--full-screen", "--activate", "--low",
                                    str(LOW), "--refuse-moves", "--state-delay", "300")
            stack.callback(manager.stop)
            program = harness.Program(server)
            stack.callback(program.kill)
            deadline = time.monotonic() + harness.PATIENCE_S
            while not manager.requests(program.window):
                self.assertLess(time.monotonic(), deadline, "no _NET_WM_STATE request")
                self.assertIsNone(program.proc.poll(), "the program ended")
                time.sleep(0.05)
            first_ms = manager.requests(program.window)[0][0]
            time.sleep(WATCHED_S - QUIET_S)
            woke = harness.wakeups(program.proc.pid)
            time.sleep(QUIET_S)
            woke = harness.wakeups(program.proc.pid) - woke
            requests = [r for r in manager.requests(program.window)
                        if r[0] - first_ms <= WATCHED_S * 1000]
            print("\n_NET_WM_STATE requests in %d s: %d; wakeups in the last %d s: %d" % (
                WATCHED_S, len(requests), QUIET_S, woke))
            self.assertLessEqual(len(requests), MOST_REQUESTS,
                                 "the first ones: %s" % requests[:MOST_REQUESTS + 2])
            late = [r for r in requests if r[0] - first_ms > (WATCHED_S - QUIET_S) * 1000]
            self.assertEqual(late, [], "asked in the last %d s" % QUIET_S)
            # The window is full screen all along: nothing else is asked, such
            # as the maximised states dropped to fit an ordinary window.
            self.assertEqual({r[2:] for r in requests}, {("_NET_WM_STATE_FULLSCREEN", "None")})
            if not thread_sanitized(program.proc.pid):
                self.assertLessEqual(woke, MOST_WAKEUPS, "wakeups in the last %d s" % QUIET_S)
            # Where the stand-in put it, the window full screen, and alive: it
            # asked to be made active at its start, and keys typed reach it.
            self.assertEqual(harness.window_geometry(server, program.window),
                             (0, LOW) + SCREEN)
            self.assertEqual(focus_names(input_focus(server)), focus_names(program.window))
            program.keys("Escape")
            asleep(program)
            program.keys("x", pause=0)
            self.assertEqual(program.wait(), 0)
            self.assert_no_sanitizer_report(program)


if __name__ == "__main__":
    unittest.main()
