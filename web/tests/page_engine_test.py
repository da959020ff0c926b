# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
"""Every end-to-end test of kova-pb-dp.html, the desktop's (page_test.py), the phones' and
tablets' (page_touch_test.py), the decoder window's (decoder_test.py) and the viewport's as
iPhones', iPads' and other browsers (focus_zoom_test.py), in one browser of the engine --engine
names (engines.py), which the tests share across every screen. Tests that need more than the
engine's driver allows are skipped with the reason.

Usage: page_engine_test.py --page PATH --layout PATH --decoder-layout PATH --engine ENGINE
       [unittest options]"""


import decoder_test
import focus_zoom_test
import page_test
import page_touch_test
from page_session import run_page_tests

if __name__ == "__main__":
    run_page_tests(__doc__, page_test, page_touch_test, decoder_test, focus_zoom_test)
