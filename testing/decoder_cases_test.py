# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
"""Checks the shared table of decoder cases against the decoding model, and the model against
values worked out by hand: a wrong row, or a fault in the model, fails here before it can mislead
a front end's tests."""

import json
import os
import unittest

import expected_decoding

TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "decoder_cases.json")


def load_cases():
    with open(TABLE, encoding="utf-8") as table:
        return json.load(table)["cases"]


class DecoderCasesTest(unittest.TestCase):
    def test_every_row_agrees_with_the_model(self):
        for case in load_cases():
            with self.subTest(entry=case["entry"], order=case["order"]):
                self.assertIn(case["order"], expected_decoding.ORDERS)
                shown = expected_decoding.decode(case["entry"], case["order"])
                self.assertEqual(
                    (shown.signed, shown.unsigned, shown.hex, shown.other, shown.reason),
                    (case["signed"], case["unsigned"], case["hex"], case["other"],
                     case["reason"]))

    def test_the_model_agrees_with_values_worked_out_by_hand(self):
        # 100000 = 0x000186A0: bus bytes 7 8 9 10 are A0 86 01 00.
        hundred_thousand = ("100000", "100000", "$000186A0")
        for entry, order, other in (("A0 86 01 00", "device", "86 A0 00 01"),
                                    ("86 A0 00 01", "Siemens", "A0 86 01 00"),
                                    ("a0860100", "device", "86 A0 00 01")):
            with self.subTest(entry=entry, order=order):
                shown = expected_decoding.decode(entry, order)
                self.assertEqual((shown.signed, shown.unsigned, shown.hex, shown.other,
                                  shown.reason), hundred_thousand + (other, ""))
        self.assertEqual(expected_decoding.decode("00 00 00 80", "device").signed, "-2147483648")
        self.assertEqual(expected_decoding.decode("12 34 56 78", "Siemens").hex, "$56781234")
        self.assertEqual(expected_decoding.decode("A0 86 01", "device").reason,
                         "8 hex digits needed, 6 found")
        self.assertEqual(expected_decoding.decode("A0 8G 01 00", "Siemens").reason,
                         '"G" at position 5 is not a hex digit')
        self.assertEqual(expected_decoding.decode("", "device"), expected_decoding.Decoded())

    def test_the_table_holds_the_cases_every_front_end_must_show(self):
        rows = {(case["entry"], case["order"]) for case in load_cases()}
        for needed in (("86 A0 00 01", "Siemens"), ("A0 86 01 00", "device"),
                       ("FF FF FF FF", "device"), ("A0 86 01", "device"),
                       ("A0 8G 01 00", "device"), ("", "device")):
            self.assertIn(needed, rows)
        self.assertTrue(any(len(entry) >= 23 for entry, _ in rows),
                        "an entry longer than the byte text, typed whole")


if __name__ == "__main__":
    unittest.main()
