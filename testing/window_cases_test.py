# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
"""Checks the shared table of window cases against the expected-results model: a wrong row in
the table, or a fault in the model, fails here before it can mislead a front end's tests."""

import json
import os
import unittest

import expected

TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "window_cases.json")


def load_cases():
    with open(TABLE, encoding="utf-8") as table:
        return json.load(table)["cases"]


class WindowCasesTest(unittest.TestCase):
    def test_every_row_agrees_with_the_model(self):
        for case in load_cases():
            with self.subTest(entry=case["entry"], mode=case.get("mode")):
                if case["conversion"] == "opcode":
                    shown = expected.opcode(case["entry"], case["mode"])
                else:
                    shown = expected.operand(case["entry"])
                self.assertEqual((shown.device, shown.siemens, shown.too_big),
                                 (case["device"], case["siemens"], case["tooBig"]))

    def test_entries_fit_the_entry_limit(self):
        for case in load_cases():
            self.assertLessEqual(len(case["entry"]), expected.MAX_ENTRY_LENGTH, case["entry"])


if __name__ == "__main__":
    unittest.main()
