#pragma once

#include <xcb/xcb.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

// What one launch of a program measured.
struct LaunchFigures {
    double millisecondsToMapped;  // from starting the process until its window is mapped
    double millisecondsToExited;  // until it has painted, been asked to close and exited
    long peakResidentKiB;         // the process's peak resident memory over its whole life
};

// Starts programs on the X display named by DISPLAY and watches for their top-level window to
// be mapped, then closes it the way a window manager does (WM_DELETE_WINDOW). Needs a display
// without a window manager, so the program maps its window itself. POSIX and X11 only.
class StartupProbe {
public:
    StartupProbe();

    // Throws std::runtime_error when the program fails to start, map a window or exit cleanly.
    [[nodiscard]] LaunchFigures Launch(const std::vector<std::string>& command);

private:
    struct Disconnect {
        void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
    };

    [[nodiscard]] xcb_atom_t Atom(const char* name) const;
    [[nodiscard]] long WindowPid(xcb_window_t window) const;
    struct MappedWindow {
        xcb_window_t window;
        std::chrono::steady_clock::time_point seen;
    };

    [[nodiscard]] MappedWindow WaitForMappedWindow(int pid,
                                                   std::chrono::steady_clock::time_point deadline);
    void RequestClose(xcb_window_t window) const;

    std::unique_ptr<xcb_connection_t, Disconnect> connection_;
    xcb_window_t root_ = 0;
    xcb_atom_t wmPid_ = 0;
    xcb_atom_t wmProtocols_ = 0;
    xcb_atom_t wmDeleteWindow_ = 0;
};
