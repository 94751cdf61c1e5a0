#!/usr/bin/env python3
"""Figures of the real program in its own Xvfb: time from exec to the whole
title picture stretched over the screen, how long another client waits for the
server meanwhile, CPU use and wakeups idle and under a key storm, key-to-picture
latency, time from a close to the exit and peak memory.
The floor they are set against is a bare freeglut window showing one 640x480
texture (bench/bare_window.cpp), measured in the same run on the same servers:
first picture and peak memory at 640x480 and at 1920x1080, the other client's
wait at 1920x1080, idle CPU at 640x480.
Prints a table beside the targets; it asserts nothing.

    python3 bench/window_bench.py    # uses build-bench/kostrel, screen_dump and bare_window

KOSTREL_BIN, KOSTREL_DUMP, KOSTREL_BARE, KOSTREL_FRAME_WATCH and
KOSTREL_ROUND_TRIPS choose other binaries.

The time to the first picture is the time until the whole picture stands
stretched over the screen, every pixel of it, as frame_watch sees it grabbing
the root window in a loop from before the exec: the program's title, and the
bare window's all-yellow texture.

Screenshots taken with xwd cost a whole X client start each (tens of
milliseconds here), far coarser than the frame being measured, so the timed
polls read the root window through one Xlib connection held open for the run
(XGetImage), and the latency keys go through XTEST on it as xdotool's do.
Everything else reuses the end-to-end harness: its Xvfb, its xdotool, its
headless pictures."""
import ctypes
import ctypes.util
import os
import random
import re
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
BUILD = os.path.join(ROOT, "build-bench")
os.environ.setdefault("KOSTREL_BIN", os.path.join(BUILD, "kostrel"))
os.environ.setdefault("KOSTREL_DUMP", os.path.join(BUILD, "screen_dump"))
BARE = os.environ.get("KOSTREL_BARE", os.path.join(BUILD, "bare_window"))
FRAME_WATCH = os.environ.get("KOSTREL_FRAME_WATCH", os.path.join(BUILD, "frame_watch"))
ROUND_TRIPS = os.environ.get("KOSTREL_ROUND_TRIPS", os.path.join(BUILD, "round_trips"))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
import harness  # noqa: E402

SIZES = ("640x480", "1920x1080")
STARTS = 7             # launches of each program timed for the first-picture figures
IDLE_SECONDS = 10.0
STORM_KEYS = 3000
LATENCY_SETUPS = 20    # three SPACEBAR pairs each
CLOSES = 5             # fresh programs closed each way for the close figure
# The two dice panels (left white, right black): what a SPACEBAR repaints.
PANELS = ((20, 60, 41, 361), (580, 60, 41, 361))
FRAME_MS = 1000.0 / 30
TICK = os.sysconf("SC_CLK_TCK")
# The bare window's picture: all palette yellow.
YELLOW_PICTURE = ["e" * 640] * 480

# Keys a storm may press: none is Esc, so neither loop is left; on the title
# screen the game keys 1-5 are left out too, so the storm stays in the menu.
STORM_COMMON = (list("abcdefghijklmnopqrstuvwxyz") + list("06789") +
                ["space", "Return", "Tab", "BackSpace", "comma", "period", "minus", "slash",
                 "Up", "Down", "Left", "Right", "Home", "End", "Prior", "Next", "Insert"] +
                ["F%d" % n for n in range(1, 13)])
STORM_TITLE = STORM_COMMON
STORM_GAME = STORM_COMMON + list("12345")


class XImage(ctypes.Structure):
    # The leading fields of Xlib's XImage, as far as they are read here.
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


class XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("l", ctypes.c_long * 5)]


class XEvent(ctypes.Union):
    # Xlib's XEvent is 24 longs, whatever the kind; XSendEvent copies them all.
    _fields_ = [("xclient", XClientMessageEvent), ("pad", ctypes.c_long * 24)]


class Probe:
    """One open Xlib connection to the server: root-window grabs and XTEST keys."""

    ALL_PLANES = ctypes.c_ulong(0xFFFFFFFF)
    Z_PIXMAP = 2

    def __init__(self, display):
        self.x = ctypes.CDLL(ctypes.util.find_library("X11"))
        self.xtst = ctypes.CDLL(ctypes.util.find_library("Xtst"))
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x.XGetImage.restype = ctypes.POINTER(XImage)
        self.x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                     ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]
        self.x.XStringToKeysym.restype = ctypes.c_ulong
        self.x.XStringToKeysym.argtypes = [ctypes.c_char_p]
        self.x.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.x.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                ctypes.c_ulong]
        self.x.XInternAtom.restype = ctypes.c_ulong
        self.x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        self.x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                      ctypes.POINTER(XEvent)]
        self.x.XDestroyWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.display = self.x.XOpenDisplay(display.encode())
        if not self.display:
            raise RuntimeError("cannot open display %s" % display)
        self.root = self.x.XDefaultRootWindow(self.display)

    def grab(self, x=0, y=0, w=640, h=480):
        """The rectangle's raw pixels, 4 bytes each (B, G, R, pad), rows packed."""
        image = self.x.XGetImage(self.display, self.root, x, y, w, h, self.ALL_PLANES,
                                 self.Z_PIXMAP)
        if not image:
            raise RuntimeError("XGetImage failed")
        img = image.contents
        if img.bits_per_pixel != 32 or img.byte_order != 0:
            raise RuntimeError("unexpected image format")
        data = ctypes.string_at(img.data, img.bytes_per_line * h)
        line = img.bytes_per_line
        self.x.XDestroyImage(image)
        if line != w * 4:
            data = b"".join(data[r * line:r * line + w * 4] for r in range(h))
        return data

    def rgb(self, x, y):
        data = self.grab(x, y, 1, 1)
        return data[2], data[1], data[0]

    def key(self, name):
        code = self.x.XKeysymToKeycode(self.display, self.x.XStringToKeysym(name.encode()))
        self.xtst.XTestFakeKeyEvent(self.display, code, 1, 0)
        self.xtst.XTestFakeKeyEvent(self.display, code, 0, 0)
        self.x.XSync(self.display, 0)

    def close_window(self, window, how):
        """Closes `window` as close_window and xdotool do in the end-to-end
        tests: "delete" asks it as a window manager does (a WM_DELETE_WINDOW
        client message), "destroy" destroys it (XDestroyWindow)."""
        if how == "delete":
            event = XEvent()
            event.xclient.type = 33  # ClientMessage
            event.xclient.window = window
            event.xclient.message_type = self.x.XInternAtom(self.display, b"WM_PROTOCOLS", 0)
            event.xclient.format = 32
            event.xclient.l[0] = self.x.XInternAtom(self.display, b"WM_DELETE_WINDOW", 0)
            self.x.XSendEvent(self.display, window, 0, 0, ctypes.byref(event))
        else:
            self.x.XDestroyWindow(self.display, window)
        self.x.XSync(self.display, 0)

    def close(self):
        self.x.XCloseDisplay(self.display)


def channels(data):
    """R, G, B planes of a raw grab (the pad byte is not compared)."""
    return data[2::4], data[1::4], data[0::4]


def picture_channels(rows):
    """R, G, B planes of a picture of palette indices (hex digits)."""
    r, g, b = bytearray(), bytearray(), bytearray()
    for row in rows:
        for c in row:
            red, green, blue = harness.PALETTE[int(c, 16)]
            r.append(red)
            g.append(green)
            b.append(blue)
    return bytes(r), bytes(g), bytes(b)


def cpu_seconds(pid):
    """User plus system time of the whole process (all its threads)."""
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICK


def resident_by_mapping(pid):
    """Resident kB of the process by mapped file ("anonymous" for the rest)."""
    out = {}
    name = "anonymous"
    with open("/proc/%d/smaps" % pid) as f:
        for line in f:
            parts = line.split()
            if not parts[0].endswith(":"):
                name = os.path.basename(parts[5]) if len(parts) > 5 and parts[5].startswith("/") \
                    else "anonymous"
            elif parts[0] == "Rss:":
                out[name] = out.get(name, 0) + int(parts[1])
    return out


def status_kb(pid, field):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    return 0


class Usage:
    """CPU of the program and of the X server, and the program's wakeups, over a span."""

    def __init__(self, program_pid, server_pid):
        self.pids = program_pid, server_pid
        self.began = time.monotonic()
        self.cpu = [cpu_seconds(p) for p in self.pids]
        self.switches = harness.wakeups(program_pid)

    def end(self):
        wall = time.monotonic() - self.began
        cpu = [cpu_seconds(p) - c for p, c in zip(self.pids, self.cpu)]
        return {"wall": wall, "program": 100 * cpu[0] / wall, "server": 100 * cpu[1] / wall,
                "wakeups": (harness.wakeups(self.pids[0]) - self.switches) / wall}


def launch(server, command, picture):
    """Starts `command`; returns it with its ms from exec to the whole
    `picture` (rows of palette hex digits) stretched over the screen, or None
    if it never stood there within 10 s."""
    with tempfile.NamedTemporaryFile("w", suffix=".rows") as rows:
        rows.write("\n".join(picture) + "\n")
        rows.flush()
        watch = subprocess.Popen([FRAME_WATCH, rows.name, "10000"], env=server.env,
                                 stdout=subprocess.PIPE, text=True)
        if watch.stdout.readline() != "ready\n":
            raise RuntimeError("frame_watch did not start")
        proc = subprocess.Popen(command, env=server.env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        out, _ = watch.communicate(timeout=30)
    ms = int(re.search(r"stretched_ms (-?\d+)", out).group(1))
    return proc, (ms if ms >= 0 else None)


def stop(proc):
    if proc.poll() is None:
        proc.kill()
    proc.wait()


def start_figures(size):
    """ms to the whole first picture of the program and of the bare window,
    STARTS each, taking turns, each in a fresh server."""
    title = harness.headless_picture("")
    out = {"program": [], "bare": []}
    for _ in range(STARTS):
        for name, command, picture in (("program", [harness.BIN], title),
                                       ("bare", [BARE], YELLOW_PICTURE)):
            server = harness.XServer(size)
            try:
                proc, first = launch(server, command, picture)
                stop(proc)
            finally:
                server.stop()
            out[name].append(first)
    return out


def held_ms(size, command, picture):
    """The longest round trip another client waited for while `command`
    started in a fresh server, until the whole `picture` stood on the screen."""
    server = harness.XServer(size)
    trips = proc = None
    try:
        trips = subprocess.Popen([ROUND_TRIPS], env=server.env, stdin=subprocess.PIPE,
                                 stdout=subprocess.PIPE, text=True)
        if trips.stdout.readline() != "ready\n":
            raise RuntimeError("round_trips did not start")
        proc, _ = launch(server, command, picture)
        out, _ = trips.communicate(timeout=30)
        return float(out.split()[0])
    finally:
        for started in (trips, proc):
            if started is not None:
                stop(started)
        server.stop()


def hold_figures(size):
    """The longest round trip of another client during each start of the
    program and of the bare window, STARTS each, taking turns."""
    title = harness.headless_picture("")
    out = {"program": [], "bare": []}
    for _ in range(STARTS):
        out["program"].append(held_ms(size, [harness.BIN], title))
        out["bare"].append(held_ms(size, [BARE], YELLOW_PICTURE))
    return out


def bare_figures(size, idle):
    """The bare window's peak memory, and with `idle` its idle figures."""
    server = harness.XServer(size)
    proc = None
    try:
        proc, first = launch(server, [BARE], YELLOW_PICTURE)
        if first is None:
            raise RuntimeError("the bare window never showed")
        out = {"idle": idle_usage(proc, server) if idle else None}
        time.sleep(0.5)
        out["hwm_kb"] = status_kb(proc.pid, "VmHWM")
        return out
    finally:
        if proc is not None:
            stop(proc)
        server.stop()


def short_session(size):
    """The program's peak memory after a setup at `size`: the title, a game,
    three pairs, the notation and back."""
    server = harness.XServer(size)
    proc = None
    try:
        proc, first = launch(server, [harness.BIN], harness.headless_picture(""))
        if first is None:
            raise RuntimeError("the title picture never appeared")
        time.sleep(0.5)
        server.run("xdotool", "key", "--delay", "150", "1", "space", "space", "space", "Return",
                   "a", "Escape")
        time.sleep(1.0)
        return status_kb(proc.pid, "VmHWM")
    finally:
        if proc is not None:
            stop(proc)
        server.stop()


def wait_change(probe, before, timeout=2.0):
    """ms until the root window differs from `before`, or None."""
    began = time.monotonic()
    while time.monotonic() - began < timeout:
        if probe.grab() != before:
            return 1000 * (time.monotonic() - began)
    return None


def wait_picture(probe, want, timeout=5.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if channels(probe.grab()) == want:
            return True
        time.sleep(0.01)
    return False


def panels(probe):
    return b"".join(probe.grab(*rect) for rect in PANELS)


def storm(server, proc, keys):
    names = [random.choice(keys) for _ in range(STORM_KEYS)]
    usage = Usage(proc.pid, server.proc.pid)
    server.run("xdotool", "key", "--delay", "0", *names, timeout=600)
    figures = usage.end()
    figures["keys"] = len(names)
    return figures


def to_title(server, probe, title):
    """Esc until the title screen shows (a notation prompt takes one Esc as its key)."""
    for _ in range(4):
        server.run("xdotool", "key", "Escape")
        if wait_picture(probe, title, timeout=1.0):
            return
    raise RuntimeError("the title screen did not come back")


def idle_usage(proc, server):
    """CPU of the program and the server over IDLE_SECONDS with no keys, after
    half a second for the last picture to settle."""
    time.sleep(0.5)
    usage = Usage(proc.pid, server.proc.pid)
    time.sleep(IDLE_SECONDS)
    return usage.end()


def session_figures():
    server = harness.XServer()
    proc = None
    try:
        title = picture_channels(harness.headless_picture(""))
        proc, first = launch(server, [harness.BIN], harness.headless_picture(""))
        if first is None:
            raise RuntimeError("the title picture never appeared")
        probe = Probe(server.display)
        # The fast grabs must agree with the harness's own screenshot.
        if harness.screenshot(server) != harness.headless_picture(""):
            raise RuntimeError("harness screenshot differs from the title picture")
        out = {}
        out["idle_menu"] = idle_usage(proc, server)

        out["storm_title"] = storm(server, proc, STORM_TITLE)
        time.sleep(0.5)
        if not wait_picture(probe, title):
            raise RuntimeError("the title storm left the title screen")

        before = probe.grab()
        server.run("xdotool", "key", "1")
        wait_change(probe, before)
        out["idle_game"] = idle_usage(proc, server)

        out["storm_game"] = storm(server, proc, STORM_GAME)
        time.sleep(0.5)

        latencies, lost = [], 0
        for _ in range(LATENCY_SETUPS):
            to_title(server, probe, title)
            before = probe.grab()
            server.run("xdotool", "key", "1")
            wait_change(probe, before)
            for _pair in range(3):
                # A wait of random phase: a key sent a fixed time after a frame
                # would always meet the same point of the 33 ms check.
                time.sleep(0.1 + random.random() * 2 * FRAME_MS / 1000)
                before = panels(probe)
                began = time.monotonic()
                probe.key("space")
                while True:
                    if panels(probe) != before:
                        latencies.append(1000 * (time.monotonic() - began))
                        break
                    if time.monotonic() - began > 2.0:
                        lost += 1
                        break
        out["latency"] = latencies
        out["latency_lost"] = lost
        out["hwm_kb"] = status_kb(proc.pid, "VmHWM")
        out["rss_kb"] = status_kb(proc.pid, "VmRSS")
        out["threads"] = len(os.listdir("/proc/%d/task" % proc.pid))
        out["resident"] = resident_by_mapping(proc.pid)
        probe.close()
        return out
    finally:
        if proc is not None:
            stop(proc)
        server.stop()


def close_figures():
    """ms from a close to the program's exit, CLOSES fresh programs each way,
    each at its title screen in a server of its own with nothing beside it;
    the close is sent through a connection already open, so no client's start
    is counted."""
    title = picture_channels(harness.headless_picture(""))
    out = {"delete": [], "destroy": []}
    for _ in range(CLOSES):
        for how in out:
            server = harness.XServer()
            program = probe = None
            try:
                program = harness.Program(server)
                probe = Probe(server.display)
                if not wait_picture(probe, title, timeout=10):
                    raise RuntimeError("the title picture never appeared")
                time.sleep(0.5)
                began = time.monotonic()
                probe.close_window(program.window, how)
                status = program.proc.wait(timeout=30)
                if status != 0:
                    raise RuntimeError("closed, the program ended with status %d" % status)
                out[how].append(1000 * (time.monotonic() - began))
            finally:
                if probe is not None:
                    probe.close()
                if program is not None:
                    program.kill()
                server.stop()
    return out


def row(name, measured, floor="", target="", met=None):
    mark = "" if met is None else ("ok" if met else "MISSED")
    print("%-36s %-46s %-38s %-14s %s" % (name, measured, floor, target, mark))


def spread(values):
    ok = [v for v in values if v is not None]
    if not ok:
        return None, "never"
    middle = statistics.median(ok)
    return middle, "%.0f ms median of %d (%.0f..%.0f)" % (middle, len(ok), min(ok), max(ok))


def idle_text(u):
    return "%.2f %% (Xvfb %.2f %%), %.1f wakeups/s" % (u["program"], u["server"], u["wakeups"])


def main():
    random.seed(1)
    starts = {size: start_figures(size) for size in SIZES}
    holds = hold_figures("1920x1080")
    s = session_figures()
    bare = {size: bare_figures(size, idle=size == "640x480") for size in SIZES}
    hwm = {"640x480": s["hwm_kb"], "1920x1080": short_session("1920x1080")}
    closes = close_figures()

    print("Window figures (Xvfb, %s; floor: %s)" % (os.path.abspath(harness.BIN),
                                                    os.path.abspath(BARE)))
    row("figure", "measured", "floor (bare window)", "target")
    row("-" * 36, "-" * 46, "-" * 38, "-" * 14)
    for size in SIZES:
        first, text = spread(starts[size]["program"])
        floor, floor_text = spread(starts[size]["bare"])
        ratio = first / floor if first is not None and floor else None
        row("whole first picture, %s" % size,
            text + (", %.2fx" % ratio if ratio is not None else ""), floor_text, "<= 1.1x",
            ratio is not None and ratio <= 1.1)
    hold, floor_hold = (statistics.median(holds[name]) for name in ("program", "bare"))
    row("another client held, start, 1920x1080",
        "longest round trip %.0f ms (median of %d, %.0f-%.0f)"
        % (hold, STARTS, min(holds["program"]), max(holds["program"])),
        "%.0f ms (%.0f-%.0f)" % (floor_hold, min(holds["bare"]), max(holds["bare"])))
    floor_idle = bare["640x480"]["idle"]
    for key, name in (("idle_menu", "idle, game menu"), ("idle_game", "idle, game key loop")):
        u = s[key]
        row("%s (%.0f s)" % (name, u["wall"]), idle_text(u), idle_text(floor_idle),
            "<= 1 wakeup/s", u["wakeups"] <= 1 and u["program"] < 0.1)
    for key, name in (("storm_title", "key storm, title screen"), ("storm_game", "key storm, game")):
        u = s[key]
        row("%s (%d keys, %.1f s)" % (name, u["keys"], u["wall"]),
            "%.1f %% (Xvfb %.1f %%, %.0f keys/s)" % (u["program"], u["server"],
                                                    u["keys"] / u["wall"]))
    lat = sorted(s["latency"])
    if lat:
        p90 = lat[min(len(lat) - 1, int(0.9 * len(lat)))]
        row("key to picture (SPACEBAR, %d keys)" % len(lat),
            "min %.0f, median %.0f, p90 %.0f, max %.0f ms"
            % (lat[0], statistics.median(lat), p90, lat[-1]),
            "", "<= %.0f ms" % FRAME_MS, lat[-1] <= FRAME_MS)
        within = sum(1 for v in lat if v <= FRAME_MS)
        row("  within one frame", "%d of %d" % (within, len(lat)))
    if s["latency_lost"]:
        row("  no change within 2 s", "%d keys" % s["latency_lost"])
    for how, name in (("delete", "asked as a window manager does"),
                      ("destroy", "window destroyed")):
        row("close to exit, %s" % name, spread(closes[how])[1])
    for size in SIZES:
        ratio = hwm[size] / bare[size]["hwm_kb"]
        row("peak memory (VmHWM), %s" % size, "%.1f MiB, %.2fx" % (hwm[size] / 1024, ratio),
            "%.1f MiB" % (bare[size]["hwm_kb"] / 1024), "<= 1.05x", ratio <= 1.05)
    row("  at 640x480: VmRSS, threads", "%.1f MiB, %d threads" % (s["rss_kb"] / 1024, s["threads"]))
    largest = sorted(s["resident"].items(), key=lambda item: -item[1])
    rest = sum(kb for _, kb in largest[4:])
    row("  resident by mapping", ", ".join("%s %.1f" % (n, kb / 1024) for n, kb in largest[:4])
        + ", rest %.1f MiB" % (rest / 1024))


if __name__ == "__main__":
    main()
