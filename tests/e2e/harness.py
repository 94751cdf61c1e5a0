"""Runs the real program in its own Xvfb and drives it as a user would:
keys through xdotool, the clipboard through xclip and xprop, screenshots
through xwd read back to palette indices."""
import datetime
import functools
import operator
import os
import re
import shutil
import struct
import subprocess
import tempfile
import time
import unittest

BIN = os.environ.get("KOSTREL_BIN", "build/kostrel")
DUMP = os.environ.get("KOSTREL_DUMP", "build/screen_dump")
CLOSE = os.environ.get("KOSTREL_CLOSE", "build/close_window")
FONT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "screen",
                    "font_8x16.cpp")

# What AddressSanitizer, UndefinedBehaviorSanitizer and ThreadSanitizer print
# when they find something.
SANITIZER_REPORTS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                     "WARNING: ThreadSanitizer")

PALETTE = [
    (0, 0, 0), (0, 0, 170), (0, 170, 0), (0, 170, 170), (170, 0, 0), (170, 0, 170),
    (170, 85, 0), (170, 170, 170), (85, 85, 85), (85, 85, 255), (85, 255, 85),
    (85, 255, 255), (255, 85, 85), (255, 85, 255), (255, 255, 85), (255, 255, 255),
]
HEX = "0123456789abcdef"
INDEX_OF = {rgb: HEX[i] for i, rgb in enumerate(PALETTE)}

# How long a wait for something the sound program does at once may last: a
# start, a picture, a window, an ending. On a machine whose every core is busy
# with other work, under a sanitizer, these have taken over 15 s (a process's
# teardown alone over 10 s); a program that never gets there is told apart
# all the same, only later.
PATIENCE_S = 60


class XServer:
    """An Xvfb of its own, 640x480 at depth 24 unless `size` and `depth` say
    otherwise, on a free display number. Returns once the server is ready,
    without connecting to it."""

    def __init__(self, size="640x480", depth=24, noreset=True):
        read_fd, write_fd = os.pipe()
        # Without -noreset the server resets whenever its last client leaves,
        # and a client connecting during the reset is turned away: a program
        # starting while a short-lived xdotool or xclip disconnects then fails
        # to open the display. The tests that start the program as the
        # server's only client, as xvfb-run and a bare X session do, ask for
        # such a server (noreset=False) and connect nothing else until the
        # program has started.
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "%sx%d" % (size, depth),
             "-nolisten", "tcp"] + (["-noreset"] if noreset else []),
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        with os.fdopen(read_fd) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.display = ":" + number
        self.env = dict(os.environ, DISPLAY=self.display)

    def run(self, *args, check=True, input_bytes=None, timeout=PATIENCE_S):
        return subprocess.run(list(args), env=self.env, check=check, capture_output=True,
                              input=input_bytes, timeout=timeout)

    def stop(self):
        self.proc.terminate()
        self.proc.wait(timeout=PATIENCE_S)


class AtTitle(unittest.TestCase):
    """A test that begins with the program in a 640x480 server of its own,
    its title screen shown."""

    def setUp(self):
        self.server = XServer()
        self.addCleanup(self.server.stop)
        self.program = Program(self.server)
        self.addCleanup(self.program.kill)
        title = headless_picture("")
        self.assertEqual(self.program.wait_screen(lambda shot: shot == title), title)


class Preloaded:
    """`server` as the program sees it: the same server, with an environment
    that loads the test library `library` into the program (and into nothing
    the test runs), with the variables of `settings` beside it.
    AddressSanitizer would refuse a library loaded ahead of its own."""

    def __init__(self, server, library, **settings):
        def joined(name, value, separator):
            return separator.join(filter(None, (os.environ.get(name), value)))

        self.server = server
        self.env = dict(server.env, LD_PRELOAD=joined("LD_PRELOAD", library, " "),
                        ASAN_OPTIONS=joined("ASAN_OPTIONS", "verify_asan_link_order=0", ":"),
                        **settings)

    def __getattr__(self, name):
        return getattr(self.server, name)


class Program:
    """The program under test in a server of its own."""

    def __init__(self, server):
        self.server = server
        self.started_ms = ms_since_midnight()
        self.proc = subprocess.Popen([BIN], env=server.env, stdout=subprocess.PIPE,
                                     stderr=subprocess.PIPE)
        self.window = self._find_window()

    def _find_window(self):
        deadline = time.monotonic() + PATIENCE_S
        while time.monotonic() < deadline:
            found = self.server.run("xdotool", "search", "--name", "^Kostrel$", check=False)
            ids = found.stdout.split()
            if ids:
                return int(ids[0])
            if self.proc.poll() is not None:
                raise RuntimeError("program ended early: %r" % self.proc.stderr.read())
            time.sleep(0.02)
        raise RuntimeError("no window titled Kostrel")

    def keys(self, *names, pause=0.15):
        for name in names:
            self.server.run("xdotool", "key", name)
            time.sleep(pause)

    def end_key(self, name):
        """Sends `name`, a key that ends the program, and returns the
        program's status once it has ended. The program ends on the key's
        press, and a server that ends with it (xvfb-run's) may be gone before
        xdotool has sent the release: xdotool's failure is then no fault, as
        long as the program ends. One that runs on is reported with it."""
        sent = self.server.run("xdotool", "key", name, check=False)
        try:
            return self.wait()
        except subprocess.TimeoutExpired:
            if sent.returncode != 0:
                raise AssertionError("xdotool key %s: status %d, %s; the program runs on" % (
                    name, sent.returncode, sent.stderr.decode(errors="replace").strip()))
            raise

    def settle(self, seconds=0.3):
        time.sleep(seconds)

    def screenshot(self):
        return screenshot(self.server)

    def wait_screen(self, predicate, timeout=PATIENCE_S):
        """Screenshots until `predicate(shot)` holds; returns the last shot."""
        deadline = time.monotonic() + timeout
        while True:
            shot = self.screenshot()
            if predicate(shot):
                return shot
            if self.proc.poll() is not None:
                raise AssertionError("program ended, status %d: %s" % (
                    self.proc.returncode, self.proc.stderr.read().decode(errors="replace")))
            if time.monotonic() > deadline:
                return shot
            time.sleep(0.05)

    def close(self, how="delete"):
        """Closes the window: "delete" asks it to close as a window manager
        does, "destroy" destroys it from another client (XDestroyWindow)."""
        command = {"delete": [CLOSE, str(self.window)],
                   "destroy": ["xdotool", "windowclose", str(self.window)]}[how]
        # A loaded server can refuse a new connection for a moment; try again.
        for _ in range(5):
            if self.server.run(*command, check=False).returncode == 0:
                return
            time.sleep(0.1)
        raise RuntimeError("could not close the window")

    def wait(self, timeout=PATIENCE_S):
        return self.proc.wait(timeout=timeout)

    def idle(self):
        """True when every thread of the program sleeps: none runs or waits
        for a core, as once every key it was sent is read and answered and
        the picture drawn. One that only waits its turn on a busy machine is
        not idle, though its screen may stand still meanwhile."""
        try:
            for task in os.listdir("/proc/%d/task" % self.proc.pid):
                with open("/proc/%d/task/%s/stat" % (self.proc.pid, task)) as f:
                    # The state follows the command name in brackets.
                    if f.read().rsplit(")", 1)[1].split()[0] != "S":
                        return False
        except (FileNotFoundError, ProcessLookupError):
            return False
        return True

    def still(self, predicate=lambda shot: True):
        """A wait_screen predicate: `predicate` holds, the screen is the one
        seen at the look before and the program was idle at both looks, so
        that a picture still being drawn, or keys not yet read, are not
        taken for the end, however long a loaded machine takes."""
        seen = []

        def check(shot):
            idle = self.idle()
            done = seen == [(shot, True)] and idle and bool(predicate(shot))
            seen[:] = [(shot, idle)]
            return done
        return check

    def errors(self):
        """Ends the program if it still runs; returns what it wrote to stderr."""
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        return self.proc.stderr.read().decode(errors="replace")

    def kill(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        self.proc.stdout.close()
        self.proc.stderr.close()


def wakeups(pid):
    """Context switches so far of all the process's threads: each time one of
    them slept and woke, or was put aside."""
    total = 0
    for task in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/status" % (pid, task)) as f:
                for line in f:
                    if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                        total += int(line.split()[1])
        except FileNotFoundError:
            pass
    return total


def screenshot(server):
    """The screen as 480 rows of 640 hex digits of palette indices; '?' for a
    colour outside the palette."""
    data = server.run("xwd", "-root", "-silent").stdout
    fields = struct.unpack(">25I", data[:100])
    header_size, width, height = fields[0], fields[4], fields[5]
    byte_order, bits_per_pixel = fields[7], fields[11]
    bytes_per_line, ncolors = fields[12], fields[19]
    if bits_per_pixel != 32:
        raise RuntimeError("unexpected xwd depth %d" % bits_per_pixel)
    start = header_size + ncolors * 12
    r_at, g_at, b_at = (2, 1, 0) if byte_order == 0 else (1, 2, 3)
    rows = []
    for y in range(height):
        line = data[start + y * bytes_per_line:start + y * bytes_per_line + width * 4]
        rows.append("".join(INDEX_OF.get((line[i + r_at], line[i + g_at], line[i + b_at]), "?")
                            for i in range(0, width * 4, 4)))
    return rows


def headless_picture(keys, clock_ms=0):
    """What the headless core draws for the same keys ("E" Esc, "N" Enter)."""
    out = subprocess.run([DUMP, str(clock_ms), keys], check=True, capture_output=True,
                         text=True).stdout
    return out.splitlines()


def first_difference(a, b):
    for y, (row_a, row_b) in enumerate(zip(a, b)):
        if row_a != row_b:
            x = next(i for i, (p, q) in enumerate(zip(row_a, row_b)) if p != q)
            return "first difference at (%d, %d): %s vs %s" % (x, y, row_a[x], row_b[x])
    return None


def ms_since_midnight():
    now = datetime.datetime.now()
    return ((now.hour * 60 + now.minute) * 60 + now.second) * 1000 + now.microsecond // 1000


def seed_state(tick):
    """The generator state a reseed at clock tick `tick` gives from low byte 0."""
    seconds = struct.unpack("f", struct.pack("f", tick / 18.2))[0]
    high = struct.unpack(">Q", struct.pack(">d", seconds))[0] >> 32
    high ^= high >> 16
    return (high & 0xFFFF) << 8


def _fitting_ticks(shot, keys, ms_from, ms_to):
    """Yields each clock tick between ms_from and ms_to, in milliseconds, one
    for each generator state, whose headless picture for `keys` is `shot`."""
    seen = set()
    first, last = int(ms_from * 0.0182) - 1, int(ms_to * 0.0182) + 2
    for tick in range(first, last + 1):
        state = seed_state(tick)
        if state in seen:
            continue
        seen.add(state)
        ms = round(tick * 1000 / 18.2)
        if headless_picture(keys, ms) == shot:
            yield ms


def seeded_ticks(shot, keys, ms_from, ms_to):
    """Every clock tick between ms_from and ms_to (the moments around the
    reseed) whose headless picture for `keys` equals `shot`, in milliseconds,
    one for each generator state: the real program's dice depend on the time
    of day, which the test cannot set. A picture may fit more than one: a
    Chess setup's first pair (two kings) has a few thousand outcomes, and a
    start that a busy machine stretches to many seconds spans hundreds of
    ticks."""
    return list(_fitting_ticks(shot, keys, ms_from, ms_to))


def seeded_picture(shot, keys, ms_from, ms_to):
    """The headless picture for `keys` that equals `shot`, trying every clock
    tick between ms_from and ms_to as seeded_ticks does. Returns (picture, ms)
    for the first tick that gives it, or (None, None)."""
    for ms in _fitting_ticks(shot, keys, ms_from, ms_to):
        return shot, ms
    return None, None


@functools.lru_cache(maxsize=None)
def _glyphs():
    """{16 rows of 8 '0'/'1': character} for the letters, digits and '/' of
    the text font."""
    table = {}
    with open(FONT) as source:
        for line in source:
            match = re.match(r"\s*\{([^}]*)\},\s*// ([0-9a-f]{2})", line)
            if match:
                char = chr(int(match.group(2), 16))
                if re.match(r"[0-9A-Za-z/]", char):
                    rows = [int(b, 16) for b in match.group(1).split(",")]
                    table[tuple(format(r, "08b") for r in rows)] = char
    return table


def row_text(shot, row, colour):
    """The characters printed in palette colour `colour` (a hex digit) on text
    row `row`, read back through the font; cells without a pixel of that colour
    are skipped, glyphs the font table lacks read as '?'."""
    table, text = _glyphs(), ""
    for column in range(80):
        cell = tuple("".join("1" if p == colour else "0" for p in line[column * 8:column * 8 + 8])
                     for line in shot[(row - 1) * 16:row * 16])
        if any("1" in line for line in cell):
            text += table.get(cell, "?")
    return text


def sanitizer_report(errors):
    """The first line of a sanitizer report in `errors`, or None."""
    for line in errors.splitlines():
        if any(report in line for report in SANITIZER_REPORTS):
            return line
    return None


def clipboard(server, *args, expect=None, timeout=PATIENCE_S):
    """The CLIPBOARD text as xclip reads it (extra xclip arguments such as
    "-t", "STRING"). The program shows a notation before its clipboard thread
    has taken the selection, so this asks again until xclip succeeds and, with
    `expect`, until the text is that one; returns the last text read."""
    deadline = time.monotonic() + timeout
    while True:
        result = server.run("xclip", "-o", "-selection", "clipboard", *args, check=False)
        text = result.stdout.decode()
        done = result.returncode == 0 and (expect is None or text == expect)
        if done or time.monotonic() > deadline:
            return text
        time.sleep(0.05)


class Game:
    """What the end-to-end tests need to know of one game, taken from its
    board's geometry: files and ranks, the top-left grid corner of a square,
    and the column where the notation starts on row 2."""

    def __init__(self, key, name, files, ranks, origin, column):
        self.key, self.name = key, name
        self.files, self.ranks = files, ranks
        self.origin = origin
        self.column = column

    def notation_pattern(self):
        """A placement field of this board: `ranks` ranks of letters and runs."""
        rank = r"[0-9A-Za-z]+"
        return r"^%s(/%s){%d}$" % (rank, rank, self.ranks - 1)

    def placement(self, notation):
        """{(file, rank): letter} from a placement field, top rank first; runs
        of empty squares may take two digits ("10")."""
        squares = {}
        for index, rank_text in enumerate(notation.split("/")):
            rank, file = self.ranks - index, 1
            for run, letter in re.findall(r"([0-9]*)([A-Za-z]?)", rank_text):
                file += int(run) if run else 0
                if letter:
                    squares[(file, rank)] = letter
                    file += 1
        return squares

    def square_inside(self, shot, file, rank):
        """The pixels inside a square's grid lines, as one string."""
        x0, y0 = self.origin(file, rank)
        return "".join(line[x0 + 1:x0 + 40] for line in shot[y0 + 1:y0 + 40])


GAMES = {
    "1": Game("1", "Chess", 8, 8, lambda f, r: (40 * f + 120, 400 - 40 * r), 28),
    "2": Game("2", "Makruk", 8, 8, lambda f, r: (40 * f + 120, 400 - 40 * r), 28),
    "3": Game("3", "Xiangqi", 9, 10, lambda f, r: (40 * f + 100, 440 - 40 * r), 24),
    "4": Game("4", "Shogi", 9, 9, lambda f, r: (40 * f + 100, 420 - 40 * r), 25),
    "5": Game("5", "Draughts", 10, 10, lambda f, r: (40 * f + 80, 440 - 40 * r), 23),
}


def read_cut_buffer(server):
    """Cut buffer 0 of the root window, or None."""
    out = server.run("xprop", "-root", "CUT_BUFFER0").stdout.decode()
    match = re.search(r'= "(.*)"$', out.strip())
    return match.group(1) if match else None


# Engines that read a notation back: the command, the variant to select and
# the engine's own letters mapped to the program's (the engine reads the
# elephant and horse as E and H but writes them as B and N).
ENGINES = {
    "1": ("stockfish", None, {}),
    "3": ("fairy-stockfish", "xiangqi", {"b": "e", "n": "h", "B": "E", "N": "H"}),
}


def engine_placements(key, notations):
    """The placement field that the chess engine for game `key` reports after
    reading each notation as a position (white to move, nothing else set)."""
    command, variant, letters = ENGINES[key]
    path = shutil.which(command) or os.path.join("/usr/games", command)
    script = "uci\n"
    if variant:
        script += "setoption name UCI_Variant value %s\n" % variant
    for notation in notations:
        script += "position fen %s w - - 0 1\nd\n" % notation
    script += "quit\n"
    out = subprocess.run([path], input=script, capture_output=True, text=True, check=True,
                         timeout=60).stdout
    fields = [line.split()[1] for line in out.splitlines() if line.startswith("Fen: ")]
    return ["".join(letters.get(c, c) for c in field) for field in fields]


class WindowManager:
    """A window manager from Debian (openbox, icewm, fluxbox, twm) running in
    `server` with a home directory of its own, where it reads and writes its
    settings. Returns once `ready(server)` holds: by default once the manager
    has named itself on the root window (_NET_SUPPORTING_WM_CHECK) and
    published its work area, which icewm and fluxbox do only once their task
    bar or tool bar stands."""

    def __init__(self, server, name, ready=None):
        ready = ready or MANAGER_READY.get(name)
        ready = ready or (lambda server: window_property(server, "-root",
                                                         "_NET_SUPPORTING_WM_CHECK")
                          and window_property(server, "-root", "_NET_WORKAREA"))
        self.home = tempfile.TemporaryDirectory(prefix="kostrel-wm-")
        self.proc = subprocess.Popen([name], env=dict(server.env, HOME=self.home.name),
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + PATIENCE_S
        while not ready(server):
            if self.proc.poll() is not None or time.monotonic() > deadline:
                self.stop()
                raise RuntimeError("%s did not take the screen" % name)
            time.sleep(0.05)

    def stop(self):
        if self.proc.poll() is None:
            self.proc.kill()
        self.proc.wait()
        self.home.cleanup()


def awesome_ready(server):
    """True once awesome has named itself on the root window and its panel
    (a dock window, "Awesome drawin", reserving the top of the screen with
    _NET_WM_STRUT_PARTIAL) stands: the windows it takes on are placed around
    that panel. awesome publishes no _NET_WORKAREA."""
    if not window_property(server, "-root", "_NET_SUPPORTING_WM_CHECK"):
        return False
    found = server.run("xdotool", "search", "--name", "^Awesome drawin$", check=False)
    return any(window_property(server, int(window), "_NET_WM_STRUT_PARTIAL")
               for window in found.stdout.split())


# Readiness checks for window managers that the default one does not fit.
MANAGER_READY = {"awesome": awesome_ready}


def window_property(server, window, name):
    """The numbers of a window's property (CARDINAL, WINDOW, INTEGER) as xprop
    reads them; [] when the property is not set. `window` is "-root" or an id."""
    where = ["-root"] if window == "-root" else ["-id", str(window)]
    out = server.run("xprop", *where, name, check=False).stdout.decode()
    match = re.search(r"=\s*(.*)$", out.strip())
    if not match:
        match = re.search(r"window id # (\S+)", out)
    if not match:
        return []
    return [int(value, 0) for value in re.findall(r"0x[0-9a-fA-F]+|-?\d+", match.group(1))]


def window_geometry(server, window):
    """(x, y, width, height) of a window, its position on the root window, as
    xwininfo reads it."""
    out = server.run("xwininfo", "-id", str(window)).stdout.decode()
    fields = ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")
    return tuple(int(re.search(r"%s:\s*(-?\d+)" % field, out).group(1)) for field in fields)


# Each of the three channels of a 24-bit pixel to a 2-bit level (0, 85, 170,
# 255) shifted into place in a byte, or to bit 6 for any other value; OR-ed
# together they make a code whose palette index is _INDEX_OF_CODE[code], '?'
# for a colour outside the palette.
_LEVEL = {0: 0, 85: 1, 170: 2, 255: 3}
_CHANNEL_CODES = [bytes(_LEVEL[v] << shift if v in _LEVEL else 0x40 for v in range(256))
                  for shift in (4, 2, 0)]
_INDEX_OF_CODE = bytes(
    ord(INDEX_OF.get(tuple((code >> shift & 3) * 85 for shift in (4, 2, 0)), "?"))
    if code < 0x40 else ord("?") for code in range(256))


def screen_rows(server):
    """The whole screen, at any size, as rows of hex digits of palette indices
    ('?' for a colour outside the palette), like screenshot() but fast enough
    for large screens: the channels are picked out and looked up a whole
    screen at a time instead of pixel by pixel. xwd writes 32-bit pixels, or
    packs them in 3 bytes when windows of other visuals are on screen (a GL
    window in a window manager's frame)."""
    # xwd reads windows of other visuals one by one, and fails (BadMatch)
    # while one of them lies partly off the screen: a moment while a window
    # manager moves one (longer on a loaded machine); try again.
    deadline = time.monotonic() + PATIENCE_S
    while True:
        grab = server.run("xwd", "-root", "-silent", check=False)
        if grab.returncode == 0 or time.monotonic() > deadline:
            break
        time.sleep(0.05)
    grab.check_returncode()
    data = grab.stdout
    fields = struct.unpack(">25I", data[:100])
    header_size, width, height = fields[0], fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    masks, ncolors = fields[14:17], fields[19]
    if bits_per_pixel not in (24, 32) or masks != (0xFF0000, 0xFF00, 0xFF):
        raise RuntimeError("unexpected xwd pixels: %d bits, masks %r" % (bits_per_pixel, masks))
    size = bits_per_pixel // 8
    start, view = header_size + ncolors * 12, memoryview(data)
    pixels = b"".join(view[start + y * bytes_per_line:start + y * bytes_per_line + width * size]
                      for y in range(height))
    code = 0
    for at, table in zip((2, 1, 0) if byte_order == 0 else (size - 3, size - 2, size - 1),
                         _CHANNEL_CODES):
        code |= int.from_bytes(pixels[at::size].translate(table), "little")
    text = code.to_bytes(width * height, "little").translate(_INDEX_OF_CODE).decode("ascii")
    return [text[y * width:(y + 1) * width] for y in range(height)]


def texel_of(pixels, texels):
    """The texels each screen column (or row) may show under a
    nearest-neighbour stretch of `texels` over `pixels`: (its own,), or the
    two on either side where the pixel's centre lies exactly on a texel
    border, since which of them a rasteriser picks there is its own affair."""
    out = []
    for p in range(pixels):
        # Twice the centre, in texels, over twice the pixel count.
        texel, rest = divmod((2 * p + 1) * texels, 2 * pixels)
        out.append((texel - 1, texel) if rest == 0 else (texel,))
    return out


def _picker(indices):
    """A function that takes the characters at `indices` of a string, as a string."""
    if not indices:
        return lambda line: ""
    take = operator.itemgetter(*indices)
    return lambda line: "".join(take(line))


def stretched_difference(shot, picture, area):
    """None when the part `area` (x, y, width, height) of the screen `shot`
    shows `picture` (rows of hex digits) stretched nearest-neighbour over it:
    every pixel its own texel, but a pixel whose centre lies on a texel border
    either texel beside that border, across its row and across its column.
    Otherwise what differs: the count of differing pixels and the first of
    them. The pixels off every border are taken a screen row at a time, the
    few on a border one by one."""
    x0, y0, width, height = area
    if x0 < 0 or y0 < 0 or x0 + width > len(shot[0]) or y0 + height > len(shot):
        return "%dx%d+%d+%d reaches past the %dx%d screen" % (
            width, height, x0, y0, len(shot[0]), len(shot))
    columns = texel_of(width, len(picture[0]))
    kept = [x for x, texels in enumerate(columns) if len(texels) == 1]
    borders = [x for x, texels in enumerate(columns) if len(texels) == 2]
    take_shown = _picker(kept)
    take_texels = _picker([columns[x][0] for x in kept])
    wanted = {}  # texel row: its texels in the kept columns
    differing, first = 0, None
    for y, rows in enumerate(texel_of(height, len(picture))):
        line = shot[y0 + y][x0:x0 + width]
        for row in rows:
            if row not in wanted:
                wanted[row] = take_texels(picture[row])
        got = take_shown(line)
        wrong = []  # (x, shown, what it may show)
        if all(got != wanted[row] for row in rows):
            for i, p in enumerate(got):
                allowed = {wanted[row][i] for row in rows}
                if p not in allowed:
                    wrong.append((kept[i], p, allowed))
        for x in borders:
            allowed = {picture[row][column] for row in rows for column in columns[x]}
            if line[x] not in allowed:
                wrong.append((x, line[x], allowed))
        if wrong:
            differing += len(wrong)
            if first is None:
                x, p, allowed = min(wrong)
                first = "(%d, %d) is %s, not %s" % (x0 + x, y0 + y, p,
                                                    " or ".join(sorted(allowed)))
    if differing:
        return "%d pixels differ in %dx%d+%d+%d, first %s" % (differing, width, height, x0, y0,
                                                              first)
    return None
