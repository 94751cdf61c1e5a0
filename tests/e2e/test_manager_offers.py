"""What a window manager offers, as the window reads it when it is taken on:
one that lists _NET_WM_STATE but not its full-screen state, one that takes the
window on before it publishes what it offers, and twm, which offers no full
screen, starting while the program runs."""
import contextlib
import time
import unittest

import harness
from test_bare_server import fits_screen_framed, root_redirected
from test_screen_edges import EdgesCase, box
from test_stand_in_manager import StandIn
from test_window_manners import Desktop, full_screen

STILL_S = 3  # how long the window must keep covering the screen


def supported(server):
    """The atoms the root's _NET_SUPPORTED lists, by name."""
    out = server.run("xprop", "-root", "_NET_SUPPORTED").stdout.decode()
    return out.split("=")[-1].replace(",", " ").split() if "=" in out else []


class ManagerOffersTest(EdgesCase):
    def setUp(self):
        self.title = harness.headless_picture("")

    def desktop(self):
        """A 1920x1080 desktop with no window manager yet."""
        stack = contextlib.ExitStack()
        self.addCleanup(stack.close)
        return Desktop(stack)

    def start_stand_in(self, desktop, *options):
        desktop.manager = StandIn(desktop.server, *options)
        desktop.stack.callback(desktop.manager.stop)

    def taken_on(self, desktop):
        state = desktop.run("xprop", "-id", str(desktop.program.window), "WM_STATE").stdout
        return [] if b"window state: Normal" in state else ["not taken on (WM_STATE)"]

    def test_a_window_manager_listing_the_state_but_not_full_screen(self):
        # The stand-in frames the window as it was made, as large as the
        # screen, its title bar above it: the window is fitted inside the
        # screen with its frame, as under any window manager with no full screen.
        desktop = self.desktop()
        self.start_stand_in(desktop, "--frame")
        offered = supported(desktop.server)
        self.assertIn("_NET_WM_STATE", offered)
        self.assertNotIn("_NET_WM_STATE_FULLSCREEN", offered)
        program = desktop.program = harness.Program(desktop.server)
        desktop.stack.callback(program.kill)
        self.settle(program, lambda: fits_screen_framed(desktop.server, program, self.title))
        self.assert_no_sanitizer_report(program)

    def test_a_window_manager_publishing_its_offers_after_taking_the_window_on(self):
        # The stand-in sets WM_STATE on the window, then lists full screen
        # 50 ms later: the window, full screen all along, keeps covering the
        # screen, and is not shrunk as under a window manager with no full screen.
        desktop = self.desktop()
        program = desktop.start_program()
        self.settle(program, full_screen(desktop, self.title))
        self.start_stand_in(desktop, "--check", "--full-screen", "--supported-after", "50")
        self.settle(program, lambda: self.taken_on(desktop))
        self.settle(program, lambda: [] if "_NET_WM_STATE_FULLSCREEN" in supported(
            desktop.server) else ["full screen not published"])
        deadline = time.monotonic() + STILL_S
        while time.monotonic() < deadline:
            self.assertEqual(box(desktop.geometry()), box((0, 0, 1920, 1080)),
                             "the window left full screen")
            time.sleep(0.05)
        self.settle(program, full_screen(desktop, self.title))
        self.assert_no_sanitizer_report(program)

    def test_twm_starting_while_the_program_runs(self):
        # twm frames the window where it stands, as large as the screen, its
        # title bar above it: the window is fitted inside the screen with its
        # frame, as when twm ran first.
        desktop = self.desktop()
        program = desktop.start_program()
        self.settle(program, full_screen(desktop, self.title))
        manager = harness.WindowManager(desktop.server, "twm", ready=root_redirected)
        desktop.stack.callback(manager.stop)
        self.settle(program, lambda: fits_screen_framed(desktop.server, program, self.title))
        self.assertEqual(self.taken_on(desktop), [])
        self.assert_no_sanitizer_report(program)


if __name__ == "__main__":
    unittest.main()
