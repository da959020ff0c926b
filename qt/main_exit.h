// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

// What main returns once its event loop has ended and its windows are gone, with the
// QApplication still there. On X11 and offscreen that is `status`, and main's return tears the
// application down as usual.
//
// As a Wayland client the process ends here instead, with `status`, and leaves its connection
// to the compositor for the system to close: Qt's Wayland client (6.4 to 6.11 at least) can hang
// for good while it tears that connection down. Its display event thread may be waiting for
// the main thread's last read to be handed over just as the application stops it; the thread
// then quits without reading or cancelling, and the frame event thread, already in
// wl_display_read_events, waits for that read for ever while the main thread waits for it.
// A loaded machine makes that likely enough to see. Nothing of this program outlives it; the
// compositor frees whatever the connection held when it closes. A leak check that a sanitizer
// build would run at exit runs here first.
int MainExitStatus(int status);
