// Starts a program on the X display named by DISPLAY, waits until it maps a top-level window
// with the given title, closes that window the way a window manager does (WM_DELETE_WINDOW) and
// waits for the program to exit. Prints the milliseconds from the start to the mapped window
// and to the exit, and the processor time the program's process used. Needs a display without a
// window manager, where programs map their windows themselves; Wine maps a Win32 window when it is
// shown, titled with the window's caption.
//
//   x11_window_probe TITLE COMMAND [ARGUMENT...]
//
// Exit status 0 when the window appeared and the program exited cleanly after the close.
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Far beyond any real start or close, so only a hung program reaches it. The first start in a
// fresh Wine prefix loads more than later ones.
constexpr std::chrono::seconds Timeout{60};

// xcb hands out replies and events allocated with malloc.
template <typename T>
std::unique_ptr<T, decltype(&std::free)> Own(T* pointer) {
    return {pointer, &std::free};
}

double MillisecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

class Display {
public:
    Display() : connection_(xcb_connect(nullptr, nullptr), &xcb_disconnect) {
        if (xcb_connection_has_error(connection_.get()) != 0) {
            throw std::runtime_error("cannot connect to the X display named by DISPLAY");
        }
        const xcb_window_t root =
            xcb_setup_roots_iterator(xcb_get_setup(connection_.get())).data->root;
        // Map notifications of the root's children: every top-level window without a manager.
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_.get(), root, XCB_CW_EVENT_MASK, &mask);
        utf8String_ = Atom("UTF8_STRING");
        netWmName_ = Atom("_NET_WM_NAME");
        wmProtocols_ = Atom("WM_PROTOCOLS");
        wmDeleteWindow_ = Atom("WM_DELETE_WINDOW");
        xcb_flush(connection_.get());
    }

    // The window mapped next whose title is `title`, and when its map was seen.
    std::optional<std::pair<xcb_window_t, Clock::time_point>> WaitForMap(
        std::string_view title, Clock::time_point deadline) const {
        for (;;) {
            while (const auto event = Own(xcb_poll_for_event(connection_.get()))) {
                if ((event->response_type & 0x7F) != XCB_MAP_NOTIFY) {
                    continue;
                }
                const Clock::time_point seen = Clock::now();
                const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event.get());
                if (map->override_redirect == 0 && Title(map->window) == title) {
                    return std::pair{map->window, seen};
                }
            }
            if (xcb_connection_has_error(connection_.get()) != 0) {
                throw std::runtime_error("lost the connection to the X display");
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) {
                return std::nullopt;
            }
            pollfd descriptor{xcb_get_file_descriptor(connection_.get()), POLLIN, 0};
            poll(&descriptor, 1, static_cast<int>(left.count()));
        }
    }

    void RequestClose(xcb_window_t window) const {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = wmProtocols_;
        message.data.data32[0] = wmDeleteWindow_;
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(connection_.get(), 0, window, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(connection_.get());
    }

private:
    xcb_atom_t Atom(const char* name) const {
        const auto reply = Own(xcb_intern_atom_reply(
            connection_.get(),
            xcb_intern_atom(connection_.get(), 0, static_cast<std::uint16_t>(std::strlen(name)),
                            name),
            nullptr));
        if (!reply) {
            throw std::runtime_error(std::string("cannot intern atom ") + name);
        }
        return reply->atom;
    }

    // _NET_WM_NAME (UTF-8) when the window has one, else WM_NAME.
    std::string Title(xcb_window_t window) const {
        for (const auto& [property, type] :
             {std::pair{netWmName_, utf8String_},
              std::pair{xcb_atom_t{XCB_ATOM_WM_NAME}, xcb_atom_t{XCB_ATOM_STRING}}}) {
            const auto reply = Own(xcb_get_property_reply(
                connection_.get(),
                xcb_get_property(connection_.get(), 0, window, property, type, 0, 1024), nullptr));
            if (reply && reply->format == 8 && xcb_get_property_value_length(reply.get()) > 0) {
                return {static_cast<const char*>(xcb_get_property_value(reply.get())),
                        static_cast<std::size_t>(xcb_get_property_value_length(reply.get()))};
            }
        }
        return {};
    }

    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection_;
    xcb_atom_t utf8String_ = 0;
    xcb_atom_t netWmName_ = 0;
    xcb_atom_t wmProtocols_ = 0;
    xcb_atom_t wmDeleteWindow_ = 0;
};

struct Exit {
    int status;
    double processorMilliseconds;  // user and system time of the process
};

double Milliseconds(const timeval& time) {
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_usec) / 1e3;
}

// How `pid` ended once it has exited, or nothing when the deadline passes first.
std::optional<Exit> WaitForExit(pid_t pid, Clock::time_point deadline) {
    while (Clock::now() < deadline) {
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, WNOHANG, &usage) == pid) {
            return Exit{status, Milliseconds(usage.ru_utime) + Milliseconds(usage.ru_stime)};
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return std::nullopt;
}

int Probe(const std::string& title, std::vector<char*> command) {
    const Display display;
    command.push_back(nullptr);
    const Clock::time_point started = Clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, command[0], nullptr, nullptr, command.data(), environ) != 0) {
        std::fprintf(stderr, "x11_window_probe: cannot start %s\n", command[0]);
        return 1;
    }
    const auto mapped = display.WaitForMap(title, started + Timeout);
    if (!mapped) {
        std::fprintf(stderr, "x11_window_probe: no window titled \"%s\" appeared\n", title.c_str());
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return 1;
    }
    display.RequestClose(mapped->first);
    const auto exit = WaitForExit(pid, Clock::now() + Timeout);
    const Clock::time_point exited = Clock::now();
    std::printf("mapped_ms %.1f\nexited_ms %.1f\n", MillisecondsBetween(started, mapped->second),
                MillisecondsBetween(started, exited));
    if (!exit) {
        std::fprintf(stderr, "x11_window_probe: the program did not exit after the close\n");
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return 1;
    }
    std::printf("processor_ms %.1f\n", exit->processorMilliseconds);
    if (!WIFEXITED(exit->status) || WEXITSTATUS(exit->status) != 0) {
        std::fprintf(stderr, "x11_window_probe: the program did not exit cleanly\n");
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s TITLE COMMAND [ARGUMENT...]\n", argv[0]);
        return 2;
    }
    try {
        return Probe(argv[1], std::vector<char*>(argv + 2, argv + argc));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "x11_window_probe: %s\n", error.what());
        return 1;
    }
}
