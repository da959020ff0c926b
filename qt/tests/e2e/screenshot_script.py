# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
"""What both windows' screenshot scripts do around their picture: read PROGRAM and OUTPUT.png
from the command line, check that the tools are there, run the program on a throw-away desktop
(the one the end-to-end tests use) and tell how it ended."""

import os
import sys

from desktop_session import DesktopSession, missing_tools


def run(arguments, usage, take):
    """Calls take(session, program, output) for arguments [PROGRAM, OUTPUT.png] on a throw-away
    desktop; take returns the program's window, which is then closed. Returns the script's exit
    status: 0 with the picture written, 2 with usage printed for other arguments, 1 otherwise."""
    if len(arguments) != 2:
        print(usage, file=sys.stderr)
        return 2
    program, output = (os.path.abspath(path) for path in arguments)
    missing = missing_tools()
    if missing:
        print("missing tools: " + ", ".join(missing) + " (scripts/install-deps.sh test)",
              file=sys.stderr)
        return 1
    with DesktopSession() as session:
        window = take(session, program, output)
        status = window.close()
    if status != 0:
        print(f"the program ended with status {status}", file=sys.stderr)
        return 1
    print(output)
    return 0
