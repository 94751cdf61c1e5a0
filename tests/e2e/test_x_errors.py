"""X errors as the program meets them: one of its own requests failing ends it
with status 1 and one line on standard error; on the clipboard, what a
requestor's own atoms that do not exist cause is dropped unreported, and a
MULTIPLE pair whose property does not exist is handed back refused."""
import os
import re
import unittest

import harness

PROBE = os.environ.get("KOSTREL_PROBE", "build/selection_probe")
# tests/tools/bad_request.cpp, loaded into the program alone.
BAD_REQUEST = os.path.abspath(os.environ.get("KOSTREL_BAD_REQUEST", "build/libbad_request.so"))
NOTATION = r"^[1-8KQBNRPkqbnrp]+(/[1-8KQBNRPkqbnrp]+){7}$"
ENDED_S = harness.PATIENCE_S  # for the program to end; a few hundredths of a second idle


class ProgramErrorTest(unittest.TestCase):
    def test_a_failing_request_of_the_programs_own_ends_it_with_status_1_and_one_line(self):
        # bad_request asks, on the window's connection, to map a window that
        # does not exist as the first key is read: BadWindow (3) on MapWindow
        # (8), while the program has nothing else to do.
        server = harness.XServer()
        self.addCleanup(server.stop)
        program = harness.Program(harness.Preloaded(server, BAD_REQUEST))
        self.addCleanup(program.kill)
        title = harness.headless_picture("")
        self.assertEqual(program.wait_screen(lambda shot: shot == title, timeout=30), title)
        program.keys("x", pause=0)
        status = program.wait(timeout=ENDED_S)
        errors = program.errors()
        self.assertEqual((status, errors.splitlines()),
                         (1, ["kostrel: X error 3 on request 8 (minor 0)"]), errors)


class RequestorAtomsTest(unittest.TestCase):
    """The program showing a Chess notation, which CLIPBOARD offers."""

    def setUp(self):
        self.server = harness.XServer()
        self.addCleanup(self.server.stop)
        self.program = harness.Program(self.server)
        self.addCleanup(self.program.kill)
        title = harness.headless_picture("")
        self.program.wait_screen(lambda shot: shot == title, timeout=30)
        self.program.keys("1", "Return")
        self.program.wait_screen(lambda s: any("a" in line for line in s[16:32]), timeout=30)
        self.program.keys("a")
        shot = self.program.wait_screen(lambda s: re.match(NOTATION, harness.row_text(s, 2, "c")),
                                        timeout=30)
        self.notation = harness.row_text(shot, 2, "c")
        self.assertRegex(self.notation, NOTATION)
        self.assertEqual(harness.clipboard(self.server, expect=self.notation), self.notation)

    def probe(self, *args):
        result = self.server.run(PROBE, *args, check=False)
        return result.returncode, result.stdout.decode().splitlines()

    def assert_still_serves_and_ends_quietly(self):
        """The clipboard still answers; closed, the program ends with status
        0 and nothing on standard error."""
        self.assertEqual(harness.clipboard(self.server, expect=self.notation), self.notation)
        self.program.close()
        status = self.program.wait(timeout=ENDED_S)
        errors = self.program.errors()
        self.assertEqual((status, errors), (0, ""))

    def test_a_multiple_request_whose_property_does_not_exist_is_refused_quietly(self):
        # Sent as an event straight to the program, as XConvertSelection would
        # not let it through: reading the list of pairs fails (BadAtom on
        # GetProperty), which is the requestor's doing.
        self.assertEqual(self.probe("--sent", "MULTIPLE"), (1, ["None"]))
        self.assert_still_serves_and_ends_quietly()

    def test_a_multiple_pair_whose_property_does_not_exist_comes_back_refused(self):
        # Nothing can be written to a property that does not exist: the pair
        # comes back with None for its target, the others converted.
        status, lines = self.probe("--multiple", "UTF8_STRING", "--unknown-property", "STRING",
                                   "TEXT")
        self.assertEqual((status, lines), (0, [
            "KOSTREL_MULTIPLE",
            "UTF8_STRING", "KOSTREL_PAIR_0", "UTF8_STRING", self.notation,
            "None", "(no such atom)",
            "TEXT", "KOSTREL_PAIR_2", "STRING", self.notation]))
        self.assert_still_serves_and_ends_quietly()


if __name__ == "__main__":
    unittest.main()
