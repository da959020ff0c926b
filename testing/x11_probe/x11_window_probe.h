// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

#include <xcb/xcb.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// What one launch of a program measured.
struct LaunchFigures {
    double millisecondsToMapped;   // from starting the process until its window is mapped
    double millisecondsToExited;   // until it has been asked to close and has exited
    double processorMilliseconds;  // user and system time of the process, start to exit
    long peakResidentKiB;          // the process's peak resident memory over its whole life
};

// Starts programs on the X display named by DISPLAY, waits for their top-level window to be
// mapped, closes it the way a window manager does (WM_DELETE_WINDOW) and waits for the program to
// exit. Needs a display without a window manager, where programs map their windows themselves.
// The start-up benchmarks of the Qt program and of the Windows program under Wine both measure
// through it, so their figures mean the same. POSIX and X11 only.
class X11WindowProbe {
public:
    X11WindowProbe();

    // Runs `command` (its first word looked up on PATH) and waits for the window titled `title`,
    // or, without a title, for the window whose _NET_WM_PID is the started process. Throws
    // std::runtime_error when the program fails to start, to map that window or to exit cleanly.
    [[nodiscard]] LaunchFigures Launch(const std::vector<std::string>& command,
                                       const std::optional<std::string>& title = std::nullopt);

private:
    struct Disconnect {
        void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
    };
    struct MappedWindow {
        xcb_window_t window;
        std::chrono::steady_clock::time_point seen;
    };

    [[nodiscard]] xcb_atom_t Atom(const char* name) const;
    [[nodiscard]] long WindowPid(xcb_window_t window) const;
    [[nodiscard]] std::string Title(xcb_window_t window) const;
    [[nodiscard]] bool IsSought(xcb_window_t window, int pid,
                                const std::optional<std::string>& title) const;
    [[nodiscard]] MappedWindow WaitForMappedWindow(int pid, const std::optional<std::string>& title,
                                                   std::chrono::steady_clock::time_point deadline);
    void RequestClose(xcb_window_t window) const;

    std::unique_ptr<xcb_connection_t, Disconnect> connection_;
    xcb_atom_t wmPid_ = 0;
    xcb_atom_t utf8String_ = 0;
    xcb_atom_t netWmName_ = 0;
    xcb_atom_t wmProtocols_ = 0;
    xcb_atom_t wmDeleteWindow_ = 0;
};
