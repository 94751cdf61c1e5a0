"""The notation outlives the program where a clipboard manager runs: on the
way out the program asks the manager to take CLIPBOARD over, and xclip reads
the notation from the manager once the program is gone. A manager that never
answers, refuses, or dies on the way holds the ending up only briefly; one that
answers lets it end at once. Each case runs the real program and the test's
own manager (tests/tools/clipboard_manager.cpp) in an Xvfb of their own.

The program's waits are timed to the moment it calls _exit, which slow_keys,
loaded into it holding no key, notes on standard error: on a machine busy with
other work the kernel's teardown of the process after that (its GL threads,
its memory) has taken over 10 s, which would hide the half second the program
itself waits, or not. The process gone is still looked for, within BOUND."""
import contextlib
import os
import queue
import re
import select
import subprocess
import threading
import time
import unittest

import harness
from test_end_prompt import SlowKeys, exit_called_at

MANAGER = os.environ.get("KOSTREL_CLIPBOARD_MANAGER", "build/clipboard_manager")
NOTATION = r"^[1-8KQBNRPkqbnrp]+(/[1-8KQBNRPkqbnrp]+){7}$"
# Separates an ending that is bounded from one that hangs, with room for the
# teardown of a process on a loaded machine and a sanitizer's own ending.
BOUND = harness.PATIENCE_S
# The program waits for the manager's answer 500 ms at most, counted from just
# before it asks: a manager that never answers has the program call _exit
# about half a second after the manager was asked; a limit of 1.5 s or none
# would take three times as long or for ever.
GIVES_UP = 1.0
# From the manager's answer to _exit, when the answer ends the wait: a few
# milliseconds, where waiting to the limit would take a good part of a second.
AT_ONCE = 0.25
# Each timed case runs until its time is within its bound, this many times at
# most: a moment of heavy load stretches one run, a fault every run.
TRIES = 3


class Manager:
    """The test's clipboard manager in `server` (the modes as the tool
    describes them); returns once it owns CLIPBOARD_MANAGER."""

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

    def said(self, word, timeout=BOUND):
        """The next line, which must begin with `word`: (the moment it stamped,
        on time.monotonic()'s clock, or None when unstamped; the rest)."""
        line = self.line(timeout)
        if line is None or line.split(" ")[0] != word:
            raise AssertionError("the manager said %r, not %s" % (line, word))
        fields = line.split(" ", 2)[1:]
        if word in ("asked", "saved", "refused"):
            # CLOCK_MONOTONIC in milliseconds, the clock of time.monotonic().
            return float(fields[0]) / 1000, fields[1] if len(fields) > 1 else ""
        return None, " ".join(fields)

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


class Ending:
    """The moment a process ends as the test sees it: a thread waits on the
    process's pidfd from before the ending begins and notes time.monotonic()
    as soon as it turns readable."""

    def __init__(self, proc):
        self.proc = proc
        self.fd = os.pidfd_open(proc.pid)
        self.at = None
        self.done = threading.Event()
        self.watcher = threading.Thread(target=self._watch, daemon=True)
        self.watcher.start()

    def _watch(self):
        select.select([self.fd], [], [])
        self.at = time.monotonic()
        self.done.set()

    def wait(self, timeout):
        """When the process ended, or None while it still runs after `timeout` s."""
        self.done.wait(timeout)
        return self.at

    def close(self):
        if self.proc.poll() is None:
            self.proc.kill()
        self.watcher.join(timeout=10)
        os.close(self.fd)


class ClipboardManagerTest(unittest.TestCase):
    @contextlib.contextmanager
    def notation_shown(self, mode="save"):
        """A server, a manager in `mode` (None: no manager) and the program
        showing a Chess notation that the clipboard offers; yields (server,
        manager, program, notation). self.ending sees the program end."""
        with contextlib.ExitStack() as stack:
            server = harness.XServer()
            stack.callback(server.stop)
            if "TSAN_OPTIONS" in server.env:
                # ThreadSanitizer sleeps a second in _exit while other threads
                # run (atexit_sleep_ms), which would hold the process up here.
                server.env["TSAN_OPTIONS"] += ":atexit_sleep_ms=0"
            manager = None
            if mode is not None:
                manager = Manager(server, None if mode == "save" else mode)
                stack.callback(manager.stop)
            program = harness.Program(SlowKeys(server, hold_ms=0))
            stack.callback(program.kill)
            self.ending = Ending(program.proc)
            stack.callback(self.ending.close)
            title = harness.headless_picture("")
            program.wait_screen(lambda shot: shot == title)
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
        """Status 0 within BOUND seconds of `began`, no sanitizer report and no
        X error reported; returns the moment the program called _exit."""
        ended = self.ending.wait(BOUND + 5)
        if ended is None:
            self.fail("%s: the program still runs %.0f s after its ending began" % (
                label, BOUND + 5))
        status = program.wait(timeout=10)
        errors = program.errors()
        exited = exit_called_at(errors)
        self.assertIsNotNone(exited, "%s: no _exit noted: %s" % (label, errors))
        print("%s: _exit %.3f s after the ending began, the process gone %.3f s after that"
              % (label, exited - began, ended - exited))
        self.assertEqual(status, 0, errors)
        self.assertLess(ended - began, BOUND)
        self.assertIsNone(harness.sanitizer_report(errors), errors)
        self.assertNotRegex(errors, "(?i)X error", errors)
        return exited

    def within(self, label, limit, attempt):
        """Runs `attempt()`, one whole case that returns (the moment the
        program called _exit, the moment it is timed from), until the one is
        less than `limit` seconds after the other, TRIES times at most;
        asserts that one run was."""
        took = []
        for _ in range(TRIES):
            exited, since = attempt()
            took.append(exited - since)
            if took[-1] < limit:
                break
        print("%s: _exit %s s after" % (label, ", ".join("%.3f" % t for t in took)))
        self.assertLess(min(took), limit, "%s: every run took %.2f s or more" % (label, limit))

    def assert_pasted_after(self, server, program, notation):
        """xclip reads the notation from the clipboard once the program is gone."""
        self.assertIsNotNone(program.proc.poll())
        result = server.run("xclip", "-o", "-selection", "clipboard", check=False)
        self.assertEqual((result.returncode, result.stdout.decode()), (0, notation),
                         result.stderr)

    def test_the_manager_takes_the_notation_however_the_program_ends(self):
        # The manager's answer ends the wait: the program ends at once, not
        # at the limit.
        for how in ("escape", "delete", "destroy"):
            def attempt():
                with self.notation_shown() as (server, manager, program, notation):
                    began = self.end(program, how)
                    exited = self.assert_ended_well(program, began, how)
                    manager.said("asked")
                    saved, text = manager.said("saved")
                    self.assertEqual(text, notation)
                    self.assert_pasted_after(server, program, notation)
                    return exited, saved
            with self.subTest(how=how):
                self.within("%s, from the manager's answer" % how, AT_ONCE, attempt)

    def test_a_refused_hand_over_ends_at_once(self):
        # The manager answers that it saved nothing (property None): that ends
        # the wait as well, and the notation goes with the program.
        def attempt():
            with self.notation_shown("refuse") as (server, manager, program, _):
                began = self.end(program, "escape")
                exited = self.assert_ended_well(program, began, "refusing manager")
                manager.said("asked")
                refused, _ = manager.said("refused")
                result = server.run("xclip", "-o", "-selection", "clipboard", check=False)
                self.assertNotEqual(result.returncode, 0, result.stdout)
                self.assertEqual(manager.stop(), [])
                return exited, refused
        self.within("from the manager's refusal", AT_ONCE, attempt)

    def test_a_manager_that_never_answers_holds_the_ending_up_only_briefly(self):
        def attempt():
            with self.notation_shown("silent") as (_, manager, program, _):
                began = self.end(program, "escape")
                exited = self.assert_ended_well(program, began, "silent manager")
                asked, _ = manager.said("asked")
                return exited, asked
        self.within("from a silent manager asked", GIVES_UP, attempt)

    def test_a_manager_that_dies_during_the_hand_over(self):
        # "dies": the manager asks the program for TARGETS and exits before the
        # answer, which then goes to a window that is gone; "killed": the test
        # kills a silent manager as soon as it is asked. Neither answers, so the
        # program waits to its limit, and the window gone is no error of its own.
        for case in ("dies", "killed"):
            def attempt():
                with self.notation_shown("dies" if case == "dies" else "silent") as shown:
                    server, manager, program, _ = shown
                    began = self.end(program, "escape")
                    asked, _ = manager.said("asked")
                    if case == "killed":
                        manager.proc.kill()
                    else:
                        manager.said("dies")
                    exited = self.assert_ended_well(program, began, case)
                    self.assertEqual(manager.proc.wait(timeout=harness.PATIENCE_S),
                                     0 if case == "dies" else -9)
                    result = server.run("xclip", "-o", "-selection", "clipboard", check=False)
                    self.assertNotEqual(result.returncode, 0, result.stdout)
                    return exited, asked
            with self.subTest(case=case):
                self.within("%s, from the manager asked" % case, GIVES_UP, attempt)

    def test_a_manager_naming_an_atom_that_does_not_exist(self):
        # Before saving, the manager asks for MULTIPLE with a first pair whose
        # property is no atom at all. The program writing there meets BadAtom,
        # which the requestor caused: it is dropped unreported, the second
        # pair is still answered, and the hand-over goes on.
        with self.notation_shown("multiple") as (server, manager, program, notation):
            began = self.end(program, "escape")
            self.assert_ended_well(program, began, "an atom that does not exist")
            manager.said("asked")
            self.assertEqual(manager.said("multiple"), (None, notation))
            self.assertEqual(manager.said("saved")[1], notation)
            self.assert_pasted_after(server, program, notation)

    def test_a_close_while_the_notation_is_handed_over(self):
        # The key at the end prompt starts the hand-over on the procedures'
        # thread; the window is closed while the manager takes its time (or
        # never answers), so the window thread asks for the same hand-over.
        # The slow manager spends 300 ms of the program's 500 before it asks
        # for the notation; on a loaded machine the rest may not be enough,
        # and the program ends at its limit with nothing saved: that case runs
        # up to TRIES times until the notation is saved once.
        for mode in ("slow", "silent"):
            def attempt():
                """True when the manager saved the notation."""
                with self.notation_shown(mode) as (server, manager, program, notation):
                    self.to_end_prompt(program)
                    began = time.monotonic()
                    program.keys("c", pause=0)
                    manager.said("asked")
                    try:
                        program.close("delete")
                    except RuntimeError:
                        # On a loaded machine the hand-over may be over, and
                        # the window gone, before the close comes.
                        if program.proc.poll() is None:
                            raise
                    self.assert_ended_well(program, began, "%s manager, closed" % mode)
                    if mode == "silent":
                        return True
                    answer = manager.line()
                    print("slow manager, closed: the manager said %r" % answer)
                    if answer is not None and answer.startswith("refused "):
                        return False
                    self.assertRegex(answer or "", r"^saved [0-9.]+ ")
                    self.assertEqual(answer.split(" ", 2)[2], notation)
                    self.assert_pasted_after(server, program, notation)
                    return True
            with self.subTest(manager=mode):
                self.assertTrue(any(attempt() for _ in range(TRIES)),
                                "the slow manager saved nothing in %d runs" % TRIES)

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
