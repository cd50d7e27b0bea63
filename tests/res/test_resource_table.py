"""res/resource.h as the one table of resource ids: the art tools and the whole-program
tests read it through res/tools/resource_ids.py, and the artwork agrees with it and with
the resource script.

Run with: /usr/bin/python3 tests/res/test_resource_table.py
"""

import os
import sys
import tempfile
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "res", "tools"))
sys.path.insert(0, os.path.join(ROOT, "tests", "harness"))

import check_art  # noqa: E402
import resource_ids  # noqa: E402
from qmharness.resources import ids  # noqa: E402


def read_text(text):
    with tempfile.NamedTemporaryFile("w", suffix=".h", delete=False) as header:
        header.write(text)
    try:
        return resource_ids.read(header.name)
    finally:
        os.remove(header.name)


class ResourceTableTest(unittest.TestCase):
    def test_every_define_of_resource_h_is_read(self):
        with open(resource_ids.RESOURCE_H, encoding="utf-8") as header:
            defines = [line for line in header if line.startswith("#define")]
        self.assertEqual(len(resource_ids.read()), len(defines))

    def test_numbers_are_read_past_comments_and_other_lines(self):
        self.assertEqual(read_text("#pragma once\n// #define NOT_THIS 1\n"
                                   "#define IDD_A 102\n  #define IDC_B  1005 // the close box\n"),
                         {"IDD_A": 102, "IDC_B": 1005})

    def test_a_define_that_is_not_a_plain_number_is_refused(self):
        for define in ("#define IDC_SUM (1000 + 1)", "#define IDC_HEX 0x3e8", "#define IDC_NONE"):
            with self.subTest(define=define), self.assertRaisesRegex(ValueError, "IDC_"):
                read_text(define + "\n")

    def test_the_harness_reads_the_same_table(self):
        self.assertEqual(vars(ids), resource_ids.read())

    def test_the_artwork_matches_the_table_and_the_resource_script(self):
        errors = []
        check_art.check(errors)
        self.assertEqual(errors, [])


if __name__ == "__main__":
    unittest.main(verbosity=2)
