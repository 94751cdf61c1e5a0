"""The notation outlives the program where a clipboard manager runs: on the
way out the program asks the manager to take CLIPBOARD over, and xclip reads
the notation from the manager once the program is gone. Each case runs the
real program and the test's own manager (tests/tools/clipboard_manager.cpp) in
an Xvfb of their own."""
import contextlib
import os
import queue
import re
import subprocess
import threading
import time
import unittest

import harness

MANAGER = os.environ.get("KOSTREL_CLIPBOARD_MANAGER", "build/clipboard_manager")
NOTATION = r"^[1-8KQBNRPkqbnrp]+(/[1-8KQBNRPkqbnrp]+){7}$"
# Separates an ending that is bounded from one that hangs, with room to spare
# on a loaded machine; the program gives a silent manager about half a second.
BOUND = 5.0


class Manager:
    """The test's clipboard manager in `server` ("slow" and "silent" modes as
    the tool describes them); returns once it owns CLIPBOARD_MANAGER."""

    def __init__(self, server, mode=None):
        self.proc = subprocess.Popen([MANAGER] + ([mode] if mode else []), env=server.env,
                                     stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.lines = queue.Queue()
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()
        if self.line(10) != "ready":
            self.stop()
            raise RuntimeError("the clipboard manager did not start")

    def _read(self):
        for line in self.proc.stdout:
            self.lines.put(line.decode(errors="replace").rstrip("\n"))
        self.lines.put(None)

    def line(self, timeout=BOUND):
        """The next line it prints, or None when none comes within `timeout`."""
        try:
            return self.lines.get(timeout=timeout)
        except queue.Empty:
            return None

    def stop(self):
        """Ends it; returns the lines it printed that were not read yet."""
        if self.proc.poll() is None:
            self.proc.kill()
        self.proc.wait()
        self.reader.join(timeout=10)
        self.proc.stdout.close()
        rest = []
        while not self.lines.empty():
            line = self.lines.get()
            if line is not None:
                rest.append(line)
        return rest


class ClipboardManagerTest(unittest.TestCase):
    @contextlib.contextmanager
    def notation_shown(self, mode="save"):
        """A server, a manager in `mode` (None: no manager) and the program
        showing a Chess notation that the clipboard offers; yields (server,
        manager, program, notation)."""
        with contextlib.ExitStack() as stack:
            server = harness.XServer()
            stack.callback(server.stop)
            manager = None
            if mode is not None:
                manager = Manager(server, None if mode == "save" else mode)
                stack.callback(manager.stop)
            program = harness.Program(server)
            stack.callback(program.kill)
            title = harness.headless_picture("")
            program.wait_screen(lambda shot: shot == title, timeout=10)
            program.keys("1", "Return", "a")
            shot = program.wait_screen(
                lambda s: bool(re.match(NOTATION, harness.row_text(s, 2, "c"))))
            notation = harness.row_text(shot, 2, "c")
            self.assertRegex(notation, NOTATION)
            self.assertEqual(harness.clipboard(server, expect=notation), notation)
            yield server, manager, program, notation

    def to_end_prompt(self, program):
        """A key back to the game, Escape to the title, Escape to the end prompt."""
        program.keys("b", "Escape", "Escape")
        ended = harness.headless_picture("E")
        shot = program.wait_screen(lambda s: s == ended)
        self.assertEqual(shot, ended, harness.first_difference(shot, ended))

    def end(self, program, how):
        """Ends the program by a key at the end prompt ("escape") or by closing
        its window ("delete", "destroy"); returns the moment the ending began."""
        if how == "escape":
            self.to_end_prompt(program)
            began = time.monotonic()
            program.keys("c", pause=0)
        else:
            began = time.monotonic()
            program.close(how)
        return began

    def assert_ended_well(self, program, began, label):
        """Status 0 within BOUND seconds of `began`, no sanitizer report."""
        try:
            status = program.wait(timeout=BOUND + 5)
        except subprocess.TimeoutExpired:
            self.fail("%s: the program still runs %.0f s after its ending began" % (
                label, BOUND + 5))
        took = time.monotonic() - began
        print("%s: ended in %.3f s" % (label, took))
        errors = program.errors()
        self.assertEqual(status, 0, errors)
        self.assertLess(took, BOUND)
        self.assertIsNone(harness.sanitizer_report(errors), errors)

    def assert_pasted_after(self, server, program, notation):
        """xclip reads the notation from the clipboard once the program is gone."""
        self.assertIsNotNone(program.proc.poll())
        result = server.run("xclip", "-o", "-selection", "clipboard", check=False)
        self.assertEqual((result.returncode, result.stdout.decode()), (0, notation),
                         result.stderr)

    def test_the_manager_takes_the_notation_however_the_program_ends(self):
        for how in ("escape", "delete", "destroy"):
            with self.subTest(how=how), self.notation_shown() as shown:
                server, manager, program, notation = shown
                began = self.end(program, how)
                self.assert_ended_well(program, began, how)
                self.assertEqual([manager.line(), manager.line()], ["asked", notation])
                self.assert_pasted_after(server, program, notation)

    def test_a_manager_that_never_answers_holds_the_ending_up_only_briefly(self):
        with self.notation_shown("silent") as (_, manager, program, _):
            began = self.end(program, "escape")
            self.assert_ended_well(program, began, "silent manager")
            self.assertEqual(manager.line(), "asked")

    def test_a_close_while_the_notation_is_handed_over(self):
        # The key at the end prompt starts the hand-over on the procedures'
        # thread; the window is closed while the manager takes its time (or
        # never answers), so the window thread asks for the same hand-over.
        for mode in ("slow", "silent"):
            with self.subTest(manager=mode), self.notation_shown(mode) as shown:
                server, manager, program, notation = shown
                self.to_end_prompt(program)
                began = time.monotonic()
                program.keys("c", pause=0)
                self.assertEqual(manager.line(), "asked")
                try:
                    program.close("delete")
                except RuntimeError:
                    # On a loaded machine the hand-over may be over, and the
                    # window gone, before the close comes.
                    if program.proc.poll() is None:
                        raise
                self.assert_ended_well(program, began, "%s manager, closed" % mode)
                if mode == "slow":
                    self.assertEqual(manager.line(), notation)
                    self.assert_pasted_after(server, program, notation)

    def test_nothing_to_hand_over(self):
        # With no manager the program ends as before and the notation goes
        # with it. With the clipboard taken by another client, the manager is
        # not asked and the other client keeps it.
        for case in ("no manager", "another owner"):
            mode = None if case == "no manager" else "save"
            with self.subTest(case=case), self.notation_shown(mode) as shown:
                server, manager, program, _ = shown
                if case == "another owner":
                    other = subprocess.Popen(
                        ["xclip", "-selection", "clipboard", "-i", "-quiet"], env=server.env,
                        stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                        stderr=subprocess.DEVNULL)
                    self.addCleanup(other.wait)
                    self.addCleanup(other.kill)
                    other.stdin.write(b"other")
                    other.stdin.close()
                    self.assertEqual(harness.clipboard(server, expect="other"), "other")
                began = self.end(program, "escape")
                self.assert_ended_well(program, began, case)
                result = server.run("xclip", "-o", "-selection", "clipboard", check=False)
                if manager is None:
                    self.assertNotEqual(result.returncode, 0, result.stdout)
                else:
                    self.assertEqual(result.stdout, b"other")
                    self.assertEqual(manager.stop(), [])


if __name__ == "__main__":
    unittest.main()
