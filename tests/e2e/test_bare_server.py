"""The program on desktops barer or odder than a full session's: as the X
server's only client, on a server that resets when its last client leaves
(as xvfb-run starts one); with the root's _NET_SUPPORTING_WM_CHECK left
malformed by another client; under twm, a window manager that offers no full
screen; under openbox with the window maximised both ways when full screen
is left; and with no X display to open at all."""
import contextlib
import os
import re
import signal
import socket
import subprocess
import time
import unittest

import harness
from test_screen_edges import EdgesCase, box, fits_work_area, running, shows
from test_window_manners import Connection

# 1280x960 shows every texel of the 640x480 picture as 2x2 pixels, none on a
# texel border, so every other pixel of every other row is the picture itself.
SIZE = (1280, 960)
FULL_HD = (1920, 1080)
WIDTH, HEIGHT = 640, 480
ALONE_S = 3  # how long the program runs as the server's only client
CHESS = harness.GAMES["1"]
XA_WINDOW = 33  # the predefined atom WINDOW


class LoneProgram(harness.Program):
    """The program started as its X server's only client: nothing else
    connects until it has run ALONE_S seconds, and only then is its window
    looked for (harness.Program looks at once, with xdotool, a client). `proc`
    is a process already running it (xvfb-run); by default it is started here
    on `server`. Either runs in a process group of its own."""

    def __init__(self, server, proc=None):
        self.server = server
        self.started_ms = harness.ms_since_midnight()
        self.proc = proc or subprocess.Popen([harness.BIN], env=server.env,
                                             stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                             start_new_session=True)
        time.sleep(ALONE_S)
        if self.proc.poll() is not None:
            raise AssertionError("the program ended while it was the only client, status %d: %s"
                                 % (self.proc.returncode,
                                    self.proc.stderr.read().decode(errors="replace")))
        try:
            self.window = self._find_window()
        except BaseException:
            self.kill()
            raise

    def kill(self):
        # The whole group: under xvfb-run, the program and the server too.
        if self.proc.poll() is None:
            os.killpg(self.proc.pid, signal.SIGTERM)
            self.proc.wait(timeout=harness.PATIENCE_S)
        self.proc.stdout.close()
        self.proc.stderr.close()


class XvfbRun:
    """xvfb-run -a running the program on a `size` screen, its display and
    authority file read back from the shell that starts the program; the
    server is xvfb-run's own, started without -noreset."""

    run = harness.XServer.run

    def __init__(self, size):
        # The shell says where the program runs, then becomes it, so that
        # xvfb-run ends with the program's status. Nothing connects before.
        self.proc = subprocess.Popen(
            ["xvfb-run", "-a", "-s", "-screen 0 %dx%dx24" % size, "sh", "-c",
             'echo "$DISPLAY" "$XAUTHORITY"; exec "$0"', harness.BIN],
            stdout=subprocess.PIPE, stderr=subprocess.PIPE, start_new_session=True)
        words = self.proc.stdout.readline().decode().split()
        if len(words) != 2:
            self.proc.wait(timeout=harness.PATIENCE_S)
            raise RuntimeError("xvfb-run did not start the program: %r" % self.proc.stderr.read())
        self.display = words[0]
        self.env = dict(os.environ, DISPLAY=words[0], XAUTHORITY=words[1])

    def stop(self):
        if self.proc.poll() is None:
            os.killpg(self.proc.pid, signal.SIGTERM)
            self.proc.wait(timeout=harness.PATIENCE_S)


def root_redirected(server):
    """True when some client holds SubstructureRedirect on the root window."""
    out = server.run("xwininfo", "-root", "-events").stdout.decode()
    wanted = out.split("Someone wants these events:")[-1].split("Do not propagate")[0]
    return "SubstructureRedirect" in wanted.split()


def top_level(server, window):
    """The window's ancestor that is a child of the root: under a window
    manager, its frame; the window itself when it has none."""
    while True:
        out = server.run("xwininfo", "-tree", "-id", str(window)).stdout.decode()
        root = int(re.search(r"Root window id: (0x[0-9a-f]+)", out).group(1), 16)
        parent = int(re.search(r"Parent window id: (0x[0-9a-f]+)", out).group(1), 16)
        if parent == root:
            return window
        window = parent


def outer_box(server, window):
    """(x, y, width, height) of a window on the root, its border included:
    xwininfo's upper-left corner is the border's, its size the inside's."""
    out = server.run("xwininfo", "-id", str(window)).stdout.decode()
    border = int(re.search(r"Border width:\s*(\d+)", out).group(1))
    x, y, width, height = harness.window_geometry(server, window)
    return x, y, width + 2 * border, height + 2 * border


def fits_screen_framed(server, program, picture):
    """What is wrong when the window, framed by a window manager that sets
    no _NET_FRAME_EXTENTS and no work area, should lie with its frame (its
    top-level ancestor, border included) inside the screen, 640x480 or the
    largest whole multiple that fits there with the frame, centred, showing
    `picture` stretched over it; [] when nothing is."""
    problems = []
    window = harness.window_geometry(server, program.window)
    frame_window = top_level(server, program.window)
    if frame_window == program.window:
        return ["window %s not framed" % box(window)]
    frame = outer_box(server, frame_window)
    shot = harness.screen_rows(server)
    screen_w, screen_h = len(shot[0]), len(shot)
    x, y, width, height = window
    left, top = x - frame[0], y - frame[1]
    right, bottom = frame[0] + frame[2] - x - width, frame[1] + frame[3] - y - height
    if (frame[0] < 0 or frame[1] < 0 or frame[0] + frame[2] > screen_w
            or frame[1] + frame[3] > screen_h):
        problems.append("window %s, with its frame %s, is not inside the %dx%d screen"
                        % (box(window), box(frame), screen_w, screen_h))
    scale = max(1, min((screen_w - left - right) // WIDTH, (screen_h - top - bottom) // HEIGHT))
    if (width, height) != (WIDTH * scale, HEIGHT * scale):
        problems.append("window %dx%d, not %dx%d to fit the screen with its frame %s"
                        % (width, height, WIDTH * scale, HEIGHT * scale, box(frame)))
    # Centred with or without its frame, which the window manager names
    # nowhere: the two differ by up to half the frame's thickness.
    slack = max(left + right, top + bottom) / 2 + 1
    off_x = frame[0] + frame[2] / 2 - screen_w / 2
    off_y = frame[1] + frame[3] / 2 - screen_h / 2
    if max(abs(off_x), abs(off_y)) > slack:
        problems.append("window with its frame %+g, %+g off the screen's centre" % (off_x, off_y))
    difference = harness.stretched_difference(shot, picture, window)
    if difference:
        problems.append("picture: " + difference)
    return problems


def unstretched(server):
    """The 640x480 picture on a SIZE screen: every other pixel of every other row."""
    return [line[::2] for line in harness.screen_rows(server)[::2]]


class BareServerTest(EdgesCase):
    def setUp(self):
        self.title = harness.headless_picture("")
        self.prompt = harness.headless_picture("E")

    def wait_picture(self, program, predicate, what):
        """The picture on a SIZE screen once `predicate` holds for it and it is
        the same at two looks in a row, the program idle at both (a picture
        still being drawn is not taken, nor one whose drawing waits for a
        core on a loaded machine)."""
        seen = []

        def check():
            idle = program.idle()
            picture = unstretched(program.server)
            done = seen == [(picture, True)] and idle and predicate(picture)
            seen[:] = [(picture, idle)]
            return [] if done else ["no " + what]
        self.settle(program, check)
        return seen[0][0]

    def end_at_prompt(self, program, screen):
        """Escape, the end prompt over `screen` (width, height), then a key:
        status 0 and no sanitizer report."""
        program.keys("Escape")
        self.settle(program, lambda: shows(program.server, program, self.prompt,
                                           (0, 0) + screen, screen))
        self.assertEqual(program.end_key("a"), 0)
        self.assert_no_sanitizer_report(program)

    def play_and_end(self, program):
        """The title over the whole SIZE screen; a Chess setup whose notation,
        shown on row 2, is what CLIPBOARD and cut buffer 0 hold; back to the
        title; the end prompt, and the program ends with status 0."""
        server = program.server
        self.settle(program, lambda: shows(server, program, self.title, (0, 0) + SIZE, SIZE))
        program.keys(CHESS.key, "space", "space", "space", "Return")
        # ENTER's prompt stands on row 2 in light green, then a key shows the
        # notation there in light red.
        self.wait_picture(program, lambda p: any("a" in line for line in p[16:32]),
                          "prompt on row 2")
        program.keys("a")
        picture = self.wait_picture(
            program, lambda p: re.match(CHESS.notation_pattern(), harness.row_text(p, 2, "c")),
            "notation on row 2")
        notation = harness.row_text(picture, 2, "c")
        self.assertEqual(len(CHESS.placement(notation)), 8, notation)
        self.assertEqual(harness.clipboard(server, expect=notation), notation)
        self.assertEqual(harness.read_cut_buffer(server), notation)
        program.keys("b", "Escape")
        self.settle(program, lambda: shows(server, program, self.title, (0, 0) + SIZE, SIZE))
        self.end_at_prompt(program, SIZE)

    def test_the_program_as_the_servers_only_client(self):
        # The server resets when its last client leaves: a connection the
        # program opens and closes before its window's own would take with it
        # everything the server knew, atoms included.
        with self.subTest(server="Xvfb without -noreset"), contextlib.ExitStack() as stack:
            server = harness.XServer("%dx%d" % SIZE, noreset=False)
            stack.callback(server.stop)
            program = LoneProgram(server)
            stack.callback(program.kill)
            self.play_and_end(program)
        with self.subTest(server="xvfb-run -a"), contextlib.ExitStack() as stack:
            server = XvfbRun(SIZE)
            stack.callback(server.stop)
            program = LoneProgram(server, server.proc)
            stack.callback(program.kill)
            self.play_and_end(program)

    def test_a_malformed_check_property_on_the_root(self):
        # The GL window library takes a root _NET_SUPPORTING_WM_CHECK of one
        # WINDOW item, of whatever size, for a window and reads from it: a
        # window 0, or an 8- or 16-bit item taken for a 32-bit window, is not
        # there, and the library ends the process. None of these is what a
        # window manager sets (one live window, 32 bits). The program starts
        # on each, and leaves the property as the other client set it.
        cases = (("WINDOW 0", 32, [0]),
                 ("one 8-bit item", 8, [1]),
                 ("one 16-bit item", 16, [1]),
                 ("two windows", 32, ["root", "root"]))
        for name, bits, items in cases:
            with self.subTest(check=name), contextlib.ExitStack() as stack:
                server = harness.XServer("%dx%d" % SIZE)
                stack.callback(server.stop)
                # Set through Xlib, as xprop cannot for a WINDOW property or
                # for items of the wrong size.
                connection = Connection(server)
                connection.set_property(connection.root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW,
                                        bits, [connection.root if item == "root" else item
                                               for item in items])
                connection.close()
                before = server.run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK").stdout
                self.assertIn(b"_NET_SUPPORTING_WM_CHECK(WINDOW)", before)
                program = harness.Program(server)
                stack.callback(program.kill)
                self.settle(program, lambda: shows(server, program, self.title, (0, 0) + SIZE,
                                                   SIZE))
                after = server.run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK").stdout
                self.assertEqual(after, before)
                self.end_at_prompt(program, SIZE)

    def test_under_a_window_manager_without_full_screen(self):
        # twm frames the window as it was made, as large as the screen, its
        # title bar above it: the window is fitted inside the screen with its
        # frame, so that the end prompt on the last text row shows.
        server = harness.XServer("%dx%d" % FULL_HD)
        self.addCleanup(server.stop)
        # twm names itself nowhere on the root (no _NET_SUPPORTING_WM_CHECK, no
        # _NET_WORKAREA): it is ready once it holds SubstructureRedirect there.
        manager = harness.WindowManager(server, "twm", ready=root_redirected)
        self.addCleanup(manager.stop)
        program = harness.Program(server)
        self.addCleanup(program.kill)
        self.settle(program, lambda: fits_screen_framed(server, program, self.title))
        state = server.run("xprop", "-id", str(program.window), "WM_STATE").stdout
        self.assertIn(b"window state: Normal", state)
        # twm gives the focus to the window under the pointer, which the
        # window still is, at the screen's centre.
        program.keys("Escape")
        self.settle(program, lambda: fits_screen_framed(server, program, self.prompt))
        self.assertEqual(program.end_key("a"), 0)
        self.assert_no_sanitizer_report(program)

    def test_a_maximised_window_leaving_full_screen_is_fitted(self):
        # openbox restores a window that leaves full screen to the state it
        # had before: maximised both ways, over the whole work area, its
        # frame's edges off the screen. (A window maximised while full
        # screen is not: openbox leaves its state as it is.)
        maximised = ("_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ")
        full = (0, 0) + FULL_HD
        with running("1920x1080", "openbox") as (server, program):
            def wmctrl(change):
                server.run("wmctrl", "-i", "-r", str(program.window), "-b", change)

            def state():
                return server.run("xprop", "-id", str(program.window),
                                  "_NET_WM_STATE").stdout.decode()

            self.settle(program, lambda: shows(server, program, self.title, full, FULL_HD))
            wmctrl("remove,fullscreen")
            self.settle(program, lambda: fits_work_area(server, program, self.title))
            wmctrl("add,maximized_vert,maximized_horz")
            self.settle(program, lambda: ["not maximised: " + state()]
                        if not all(name in state() for name in maximised) else [])
            wmctrl("add,fullscreen")
            self.settle(program, lambda: shows(server, program, self.title, full, FULL_HD))
            wmctrl("remove,fullscreen")
            self.settle(program, lambda: ["still " + name for name in maximised
                                          if name in state()]
                        + fits_work_area(server, program, self.title))
            self.assert_no_sanitizer_report(program)


def listens(address, family):
    """True when something accepts a connection at `address`."""
    with socket.socket(family, socket.SOCK_STREAM) as probe:
        probe.settimeout(5)
        try:
            probe.connect(address)
        except OSError:
            return False
        return True


@contextlib.contextmanager
def unused_display(first=97):
    """The name of a display (":97", or the next free number) where no X
    server listens, on any of the ways Xlib connects to one: the abstract
    and the file socket, and TCP. Its lock file, which X servers read to
    choose their display, is held meanwhile, so that none starts there."""
    for number in range(first, first + 100):
        lock = "/tmp/.X%d-lock" % number
        try:
            fd = os.open(lock, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o444)
        except FileExistsError:
            continue
        try:
            os.write(fd, b"%10d\n" % os.getpid())
            os.close(fd)
            path = "/tmp/.X11-unix/X%d" % number
            if not (listens("\0" + path, socket.AF_UNIX) or listens(path, socket.AF_UNIX)
                    or listens(("127.0.0.1", 6000 + number), socket.AF_INET)):
                yield ":%d" % number
                return
        finally:
            os.unlink(lock)
    raise RuntimeError("no display number without a server from %d on" % first)


class NoDisplayTest(unittest.TestCase):
    """Without an X display to open, the program says so in one line on
    standard error, naming the display, and ends with status 1."""

    def run_program(self, display):
        """(status, standard error) of the program run with DISPLAY set to
        `display`, or unset for None."""
        env = {name: value for name, value in os.environ.items() if name != "DISPLAY"}
        if display is not None:
            env["DISPLAY"] = display
        run = subprocess.run([harness.BIN], env=env, stdin=subprocess.DEVNULL,
                             capture_output=True, timeout=harness.PATIENCE_S)
        return run.returncode, run.stderr.decode(errors="replace")

    def test_no_display_named(self):
        for display in (None, ""):
            with self.subTest(DISPLAY=display):
                self.assertEqual(self.run_program(display),
                                 (1, "kostrel: cannot open the X display 'none set'\n"))

    def test_a_display_where_no_server_listens(self):
        with unused_display() as display:
            self.assertEqual(self.run_program(display),
                             (1, "kostrel: cannot open the X display '%s'\n" % display))


if __name__ == "__main__":
    unittest.main()
