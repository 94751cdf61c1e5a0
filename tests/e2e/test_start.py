"""The program's start as other clients see it: how long it holds another
client's requests up while it starts, set against a bare freeglut window's
start on the same kind of server; a window manager that loses the window's
first map request, one that takes the shown window on and focuses nothing,
and openbox started just after the program; and a check window left on the
root with no window manager running."""
import contextlib
import os
import statistics
import subprocess
import tempfile
import time
import unittest

import harness
from test_screen_edges import EdgesCase, shows
from test_stand_in_manager import StandIn
from test_window_manners import Connection

ROUND_TRIPS = os.environ.get("KOSTREL_ROUND_TRIPS", "build/round_trips")
LOST_MAP = os.environ.get("KOSTREL_LOST_MAP", "build/lost_map")
BARE_WINDOW = os.environ.get("KOSTREL_BARE_WINDOW", "build/bare_window")
SANITIZED = bool(os.environ.get("KOSTREL_SANITIZED"))


def ended(proc):
    if proc.poll() is None:
        proc.kill()
    proc.wait()


class StartTest(EdgesCase):
    def setUp(self):
        self.title = harness.headless_picture("")

    def end_with_keys(self, server, program, area, screen):
        """Escape shows the end prompt over `area`, the next key ends the
        program with status 0: keys typed to the focus reach the window."""
        program.keys("Escape")
        self.settle(program, lambda: shows(server, program, harness.headless_picture("E"), area,
                                           screen))
        program.keys("x")
        self.assertEqual(program.wait(timeout=harness.PATIENCE_S), 0, program.errors())

    def longest_round_trip(self, command, shown):
        """The longest round trip another client waited for while `command`
        started in a server of its own, until `shown(screen rows)` held."""
        with contextlib.ExitStack() as stack:
            server = harness.XServer()
            stack.callback(server.stop)
            trips = subprocess.Popen([ROUND_TRIPS], env=server.env, stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE)
            stack.callback(ended, trips)
            self.assertEqual(trips.stdout.readline(), b"ready\n")
            started = subprocess.Popen([command], env=server.env, stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
            stack.callback(ended, started)
            deadline = time.monotonic() + 60
            while not shown(harness.screen_rows(server)):
                self.assertIsNone(started.poll(), "%s ended" % command)
                self.assertLess(time.monotonic(), deadline, "%s showed nothing" % command)
                time.sleep(0.05)
            out, _ = trips.communicate(timeout=harness.PATIENCE_S)
            return float(out.split()[0])

    @unittest.skipIf(SANITIZED, "the sanitizers slow each start differently")
    def test_the_start_holds_no_other_client_up_longer_than_a_bare_window(self):
        # While a GL window starts, the server is busy with it now and then,
        # and another client's round trip waits: a few tens of milliseconds
        # for a bare freeglut window. A start that held the server grabbed
        # while the GL library loads its driver would hold every other client
        # for the whole of that load. Starts of the two alternate, so that a
        # machine busy with other work slows both alike; the program is
        # judged on its best start, against the bare window's median.
        program_ms, bare_ms = [], []
        for _ in range(5):
            program_ms.append(self.longest_round_trip(harness.BIN,
                                                      lambda rows: rows == self.title))
            bare_ms.append(self.longest_round_trip(
                BARE_WINDOW, lambda rows: all(row == "e" * len(row) for row in rows)))
        print("longest round trip during the start, ms: program %s, bare window %s" % (
            program_ms, bare_ms))
        self.assertLessEqual(min(program_ms), 2 * statistics.median(bare_ms) + 30,
                             "program %s, bare window %s" % (program_ms, bare_ms))

    def test_a_window_manager_that_loses_the_first_map_request(self):
        # lost_map takes the root before the program maps its window, drops
        # that map request and grants the next one.
        screen = (1280, 720)
        with contextlib.ExitStack() as stack:
            server = harness.XServer("%dx%d" % screen)
            stack.callback(server.stop)
            manager = subprocess.Popen([LOST_MAP], env=server.env, stdout=subprocess.PIPE)
            stack.callback(ended, manager)
            self.assertEqual(manager.stdout.readline(), b"ready\n")
            program = harness.Program(server)
            stack.callback(program.kill)
            self.settle(program, lambda: shows(server, program, self.title, (0, 0) + screen,
                                               screen))
            self.assertEqual(manager.stdout.readline(),
                             b"lost the map of 0x%x\n" % program.window)
            self.end_with_keys(server, program, (0, 0) + screen, screen)

    def test_openbox_started_just_after_the_program(self):
        # A kiosk's session that starts the window manager and the program
        # together: openbox comes up while the window is created and mapped.
        screen = (1280, 720)
        for delay in (0, 0.05, 0.1, 0.15, 0.2, 0.25, 0.3, 0.3):
            with self.subTest(delay=delay), contextlib.ExitStack() as stack:
                server = harness.XServer("%dx%d" % screen)
                stack.callback(server.stop)
                home = stack.enter_context(tempfile.TemporaryDirectory(prefix="kostrel-wm-"))
                manager = subprocess.Popen(["sh", "-c", "sleep %g; exec openbox" % delay],
                                           env=dict(server.env, HOME=home),
                                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                stack.callback(ended, manager)
                program = harness.Program(server)
                stack.callback(program.kill)
                self.settle(program, lambda: shows(server, program, self.title,
                                                   (0, 0) + screen, screen))
                state = server.run("xprop", "-id", str(program.window), "WM_STATE").stdout
                self.assertIn(b"Normal", state)
                self.end_with_keys(server, program, (0, 0) + screen, screen)

    def test_a_window_manager_that_starts_later_and_focuses_nothing(self):
        # stand_in_wm, started while the window is shown, takes it on and puts
        # the focus on a window of its own, as openbox does as it starts with
        # windows already mapped; asked, it makes a window active.
        screen = (1280, 720)
        with contextlib.ExitStack() as stack:
            server = harness.XServer("%dx%d" % screen)
            stack.callback(server.stop)
            program = harness.Program(server)
            stack.callback(program.kill)
            self.settle(program, lambda: shows(server, program, self.title, (0, 0) + screen,
                                               screen))
            manager = StandIn(server, "--check", "--full-screen", "--focus", "--activate")
            stack.callback(manager.stop)

            def focus():
                focused = int(server.run("xdotool", "getwindowfocus").stdout)
                return [] if focused == program.window else ["the focus is on 0x%x" % focused]
            self.settle(program, focus)
            self.end_with_keys(server, program, (0, 0) + screen, screen)

    def test_a_check_window_with_no_window_manager(self):
        # A window that names itself and that the root names, as a window
        # manager handing over leaves it or a tool publishes one, while no
        # client holds the root: no window manager runs, and the window
        # covers the screen.
        screen = (1280, 1024)
        with contextlib.ExitStack() as stack:
            server = harness.XServer("%dx%d" % screen)
            stack.callback(server.stop)
            connection = Connection(server)
            stack.callback(connection.close)
            connection.check_window()
            program = harness.Program(server)
            stack.callback(program.kill)
            self.settle(program, lambda: shows(server, program, self.title, (0, 0) + screen,
                                               screen))
            self.end_with_keys(server, program, (0, 0) + screen, screen)


if __name__ == "__main__":
    unittest.main()
