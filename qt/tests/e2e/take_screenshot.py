"""Writes a screenshot of the program's window in a typical state: P = 100 with Write
selected and the parameter value 100000, on the same throw-away desktop the end-to-end test
uses.

Usage: /usr/bin/python3 take_screenshot.py PROGRAM OUTPUT.png"""

import os
import sys

import kova_form as form
from desktop_session import DesktopSession, missing_tools


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    program, output = (os.path.abspath(path) for path in sys.argv[1:])
    missing = missing_tools()
    if missing:
        print("missing tools: " + ", ".join(missing) + " (scripts/install-deps.sh test)",
              file=sys.stderr)
        return 1
    with DesktopSession() as session:
        window = form.start(session, program)
        form.enter_typical_state(window)
        window.screenshot(output)
        status = window.close()
    if status != 0:
        print(f"the program ended with status {status}", file=sys.stderr)
        return 1
    print(output)
    return 0


if __name__ == "__main__":
    sys.exit(main())
