"""The whole picture on every display from the first frame: fresh starts at
several screen sizes, with no window manager, under openbox, under a window
manager that will not show the window full screen, and under one that also
sets the window in a bright magenta frame, and on a screen split into two
monitors, each watched from before launch
until the title stands settled. frame_watch grabs the root window in a loop
and sorts every frame: nothing drawn yet, the whole picture stretched
nearest-neighbour over the window, or wrong (cut, mis-scaled, at 1:1, the
frame's colour showing through the window, anything else). In the framed case
only the window's own area is sorted, the frame around it left out. No start
may show a wrong frame, and each must end on the stretched title."""
import os
import re
import subprocess
import tempfile
import unittest

import harness

FRAME_WATCH = os.environ.get("KOSTREL_FRAME_WATCH", "build/frame_watch")
FIRST_MAP = os.environ.get("KOSTREL_FIRST_MAP", "build/first_map")
STARTS = 3  # fresh starts of each case
# Until the title has stood half a second: a fraction of a second on a quiet
# machine, over 15 s seen on one whose every core is busy with other work.
WATCH_MS = 90000

# Where first_map sets the window inside its frame: a 4-pixel border and a
# 20-pixel title strip above it.
FRAMED_AT = (4, 24)

# Xvfb's one output split into two 1920x1080 monitors side by side; a star
# marks the primary.
TWO_MONITORS = (("--setmonitor", "left", "1920/508x1080/286+0+0", "screen"),
                ("--setmonitor", "right", "1920/508x1080/286+1920+0", "none"))
RIGHT_PRIMARY = (TWO_MONITORS[0], ("--setmonitor", "*right") + TWO_MONITORS[1][2:])

# (screen size, depth, window manager, the area the picture is stretched over
# when it is not the whole screen, xrandr commands run before the launch)
CASES = (
    ("1920x1080", 24, None, None, ()),
    ("1366x768", 24, None, None, ()),
    ("800x600", 24, None, None, ()),
    ("1920x1080", 16, None, None, ()),
    ("1920x1080", 24, "openbox", None, ()),
    ("1366x768", 24, "openbox", None, ()),
    # A window manager that maps the window at 1000x700 and refuses to make it
    # full screen: the picture is stretched over the window it has.
    ("1920x1080", 24, "stubborn", "1000x700", ()),
    # The same, the window set in a magenta frame mapped before it: until its
    # first picture the window must be black, not the frame's colour.
    ("1920x1080", 24, "framed", "1000x700", ()),
    # Two monitors: the window covers the primary, else the first, from its
    # first frame; the other monitor stays blank.
    ("3840x1080", 24, None, "1920x1080+0+0", TWO_MONITORS),
    ("3840x1080", 24, None, "1920x1080+1920+0", RIGHT_PRIMARY),
    ("3840x1080", 24, "openbox", "1920x1080+1920+0", RIGHT_PRIMARY),
)


class StandIn:
    """first_map standing in for a window manager that keeps the window at a
    size of its own, in a frame of its own when framed."""

    def __init__(self, server, kind, size):
        self.proc = None
        if kind in ("stubborn", "framed"):
            args = [FIRST_MAP, size] + (["framed"] if kind == "framed" else [])
            self.proc = subprocess.Popen(args, env=server.env,
                                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                         text=True)
            if self.proc.stdout.readline() != "ready\n":
                raise RuntimeError("the stand-in window manager did not start")

    def stop(self):
        if self.proc is not None:
            self.proc.kill()
            self.proc.wait()
            if self.proc.stdout:
                self.proc.stdout.close()


def watch_start(size, depth, manager, shown, monitors, wrong_path):
    """One fresh start, watched: {kind: count} and frame_watch's status."""
    server = harness.XServer(size, depth)
    wm = program = None
    try:
        for command in monitors:
            server.run("xrandr", *command)
        if manager == "openbox":
            wm = harness.WindowManager(server, manager)
        else:
            wm = StandIn(server, manager, shown)
        title = harness.headless_picture("")
        with tempfile.NamedTemporaryFile("w", suffix=".rows") as picture:
            picture.write("\n".join(title) + "\n")
            picture.flush()
            args = [FRAME_WATCH, picture.name, str(WATCH_MS)]
            if manager == "framed":
                args += ["%s+%d+%d" % ((shown,) + FRAMED_AT), "--inside"]
            elif shown:
                args.append(shown)
            watch = subprocess.Popen(args + [wrong_path], env=server.env, stdout=subprocess.PIPE,
                                     stderr=subprocess.PIPE, text=True)
            if watch.stdout.readline() != "ready\n":
                raise RuntimeError("frame_watch: " + watch.stderr.read())
            program = harness.Program(server)
            out, errors = watch.communicate(timeout=WATCH_MS / 1000 + 10)
        counts = {kind: int(n) for kind, n in re.findall(r"(\w+) (-?\d+)", out)}
        return counts, watch.returncode, errors
    finally:
        if program is not None:
            program.kill()
        if wm is not None:
            wm.stop()
        server.stop()


class FirstFramesTest(unittest.TestCase):
    def test_every_frame_from_launch_is_blank_or_the_whole_stretched_picture(self):
        summary = []
        for size, depth, manager, shown, monitors in CASES:
            name = "%s depth %d, %s%s" % (size, depth, manager or "no window manager",
                                          ", two monitors, shown on %s" % shown if monitors else "")
            wrong = []
            for start in range(STARTS):
                with self.subTest(case=name, start=start):
                    # frame_watch writes the first wrong frame here, if one comes.
                    wrong_path = os.path.join(tempfile.gettempdir(),
                                              "kostrel-wrong-%s-%d-%s-%s-%d.ppm"
                                              % (size, depth, manager, shown, start))
                    counts, status, errors = watch_start(size, depth, manager, shown, monitors,
                                                         wrong_path)
                    wrong.append(counts.get("wrong", -1))
                    self.assertEqual(counts.get("wrong"), 0, "%s, start %d: %r, first wrong frame "
                                     "in %s %s" % (name, start, counts, wrong_path, errors))
                    self.assertEqual(status, 0, "never settled on the stretched picture")
                    self.assertGreaterEqual(counts["stretched"], 1)
            summary.append("%s: wrong frames %s" % (name, wrong))
        print("\n" + "\n".join(summary))


if __name__ == "__main__":
    unittest.main()
