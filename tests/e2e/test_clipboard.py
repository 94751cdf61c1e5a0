"""The notation on the clipboard as other X clients ask for it: every target
the program offers, refused and old-style requests, requestors that vanish,
and another client taking the clipboard over."""
import os
import re
import subprocess
import unittest

import harness

PROBE = os.environ.get("KOSTREL_PROBE", "build/selection_probe")
NOTATION = r"^[1-8KQBNRPkqbnrp]+(/[1-8KQBNRPkqbnrp]+){7}$"
OFFERED = ["TARGETS", "TIMESTAMP", "MULTIPLE", "UTF8_STRING", "STRING", "TEXT", "COMPOUND_TEXT"]


class ClipboardTest(unittest.TestCase):
    def setUp(self):
        self.server = harness.XServer()
        self.addCleanup(lambda: self.server.stop())
        self.program = harness.Program(self.server)
        self.addCleanup(self.program.kill)
        self.helpers = []
        title = harness.headless_picture("")
        self.program.wait_screen(lambda shot: shot == title)
        self.notation = self.show_notation("1")

    def tearDown(self):
        for helper in self.helpers:
            if helper.poll() is None:
                helper.kill()
            helper.wait()
        errors = self.program.errors()
        self.assertIsNone(harness.sanitizer_report(errors), errors)

    def show_notation(self, *keys):
        """Presses `keys`, then ENTER and one key; returns the notation row 2
        shows, once the clipboard offers it too."""
        # Row 2 may still hold the notation before: the new one follows the
        # prompt that ENTER brings.
        self.program.keys(*keys, "Return")
        self.program.wait_screen(lambda s: any("a" in line for line in s[16:32]))
        self.program.keys("a")
        shot = self.program.wait_screen(lambda s: re.match(NOTATION, harness.row_text(s, 2, "c")))
        notation = harness.row_text(shot, 2, "c")
        self.assertRegex(notation, NOTATION)
        # The clipboard thread takes the selection a moment after the text shows.
        harness.clipboard(self.server, expect=notation)
        return notation

    def xclip(self, *args):
        return self.server.run("xclip", "-o", "-selection", "clipboard", *args, check=False)

    def probe(self, *args):
        result = self.server.run(PROBE, *args, check=False)
        return result.returncode, result.stdout.decode().splitlines()

    def server_time(self):
        status, lines = self.probe("--time")
        self.assertEqual(status, 0)
        return int(lines[0])

    def cut_buffer(self):
        out = self.server.run("xprop", "-root", "CUT_BUFFER0").stdout.decode().strip()
        match = re.search(r'= "(.*)"$', out)
        return match.group(1) if match else out

    def assert_alive(self):
        if self.program.proc.poll() is not None:
            self.fail("program ended, status %d: %s" % (self.program.proc.returncode,
                                                         self.program.proc.stderr.read().decode()))

    def test_every_target_and_the_cut_buffer_hold_the_notation_shown(self):
        for target in ([], ["-t", "STRING"], ["-t", "UTF8_STRING"], ["-t", "COMPOUND_TEXT"],
                       ["-t", "TEXT"]):
            with self.subTest(target=target):
                result = self.xclip(*target)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(result.stdout.decode(), self.notation)
        result = self.xclip("-t", "TARGETS")
        self.assertEqual(result.stdout.decode().split(), OFFERED)
        self.assertEqual(self.cut_buffer(), self.notation)
        # TEXT leaves the encoding to the owner, whose answer must name a real one.
        self.assertEqual(self.probe("TEXT", "KOSTREL_PROBE"),
                         (0, ["KOSTREL_PROBE", "STRING", self.notation]))

    def test_timestamp_is_the_server_time_the_clipboard_was_taken_at(self):
        before = self.server_time()
        notation = self.show_notation("space")
        after = self.server_time()
        result = self.xclip("-t", "TIMESTAMP")
        self.assertEqual(result.returncode, 0, result.stderr)
        status, lines = self.probe("TIMESTAMP", "KOSTREL_PROBE")
        self.assertEqual((status, lines[:2]), (0, ["KOSTREL_PROBE", "INTEGER"]))
        taken = int(lines[2])
        self.assertLessEqual(before, taken)
        self.assertLessEqual(taken, after)
        self.assertEqual(self.xclip().stdout.decode(), notation)

    def test_multiple_answers_each_pair_and_refuses_what_is_not_offered(self):
        status, lines = self.probe("--multiple", "UTF8_STRING", "image/png", "TEXT", "TIMESTAMP",
                                   "TARGETS", "MULTIPLE")
        self.assertEqual(status, 0, lines)
        self.assertEqual(lines[:11], [
            "KOSTREL_MULTIPLE",
            "UTF8_STRING", "KOSTREL_PAIR_0", "UTF8_STRING", self.notation,
            "image/png", "None",
            "TEXT", "KOSTREL_PAIR_2", "STRING", self.notation])
        self.assertEqual(lines[11:14], ["TIMESTAMP", "KOSTREL_PAIR_3", "INTEGER"])
        self.assertRegex(lines[14], r"^[0-9]+$")
        self.assertEqual(lines[15:], ["TARGETS", "KOSTREL_PAIR_4", "ATOM"] + OFFERED
                         + ["MULTIPLE", "None"])
        # MULTIPLE must name the property that holds its pairs.
        self.assertEqual(self.probe("MULTIPLE", "None"), (1, ["None"]))
        self.assert_alive()

    def test_refused_and_old_style_requests(self):
        # A target not offered is refused, and the owner goes on answering.
        self.assertNotEqual(self.xclip("-t", "image/png").returncode, 0)
        self.assertEqual(self.probe("image/png", "KOSTREL_PROBE"), (1, ["None"]))
        self.assertEqual(self.probe("STRING", "KOSTREL_PROBE"),
                         (0, ["KOSTREL_PROBE", "STRING", self.notation]))
        # A client that names no property is answered on the target atom.
        for target, want in [("UTF8_STRING", ["UTF8_STRING", self.notation]),
                             ("STRING", ["STRING", self.notation]),
                             ("TARGETS", ["ATOM"] + OFFERED)]:
            with self.subTest(target=target):
                self.assertEqual(self.probe(target, "None"), (0, [target] + want))
        self.assert_alive()

    def test_a_requestor_gone_before_the_answer_is_shrugged_off(self):
        for target in ("STRING", "TARGETS", "image/png"):
            with self.subTest(target=target):
                self.assertEqual(self.probe("--vanish", target)[0], 0)
                result = self.xclip("-t", "UTF8_STRING")
                self.assert_alive()
                self.assertEqual(result.stdout.decode(), self.notation, result.stderr)

    def test_another_owner_leaves_the_program_running_until_it_takes_the_clipboard_back(self):
        other = subprocess.Popen(["xclip", "-selection", "clipboard", "-i", "-quiet"],
                                 env=self.server.env, stdin=subprocess.PIPE,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.helpers.append(other)
        other.stdin.write(b"other")
        other.stdin.close()
        self.assertEqual(harness.clipboard(self.server, expect="other"), "other")
        self.assertEqual(self.xclip("-t", "TARGETS").returncode, 0)
        self.assert_alive()

        # Keys still work: the next pair goes on the board and the next
        # notation, which holds it, takes the clipboard back.
        notation = self.show_notation("b", "space")
        self.assertNotEqual(notation, self.notation)
        result = self.xclip()
        self.assertEqual(result.stdout.decode(), notation, result.stderr)
        self.assertEqual(self.cut_buffer(), notation)
        self.assert_alive()


if __name__ == "__main__":
    unittest.main()
