// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
// Starts a program on the X display named by DISPLAY, waits until it maps a top-level window
// with the given title, closes that window the way a window manager does (WM_DELETE_WINDOW) and
// waits for the program to exit. Prints the milliseconds from the start to the mapped window
// and to the exit, the processor time the program's process used and its peak resident memory.
// Wine maps a Win32 window when it is shown, titled with the window's caption.
//
//   kova_x11_window_probe TITLE COMMAND [ARGUMENT...]
//
// Exit status 0 when the window appeared and the program exited cleanly after the close.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "x11_window_probe.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s TITLE COMMAND [ARGUMENT...]\n", argv[0]);
        return 2;
    }
    try {
        X11WindowProbe probe;
        const LaunchFigures figures =
            probe.Launch(std::vector<std::string>(argv + 2, argv + argc), std::string(argv[1]));
        std::printf("mapped_ms %.1f\nexited_ms %.1f\nprocessor_ms %.1f\npeak_rss_kib %ld\n",
                    figures.millisecondsToMapped, figures.millisecondsToExited,
                    figures.processorMilliseconds, figures.peakResidentKiB);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kova_x11_window_probe: %s\n", error.what());
        return 1;
    }
}
