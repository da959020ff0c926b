// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#include "x11_window_probe.h"

#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>
#include <utility>

namespace {

using Clock = std::chrono::steady_clock;

// Far beyond any real start or close, so only a hung program reaches it. The first start in a
// fresh Wine prefix loads more than later ones.
constexpr std::chrono::seconds LaunchTimeout{60};

double MillisecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Seconds and microseconds are joined in milliseconds: 1 s and 250000 µs give 1000 + 250 = 1250.
double Milliseconds(const timeval& time) {
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_usec) / 1e3;
}

// xcb hands out replies and events allocated with malloc.
template <typename T>
using XcbPointer = std::unique_ptr<T, decltype(&std::free)>;

// A null pointer may be passed: the result then tests false and free is not called, which is how
// callers notice a missing reply or an empty event queue.
template <typename T>
XcbPointer<T> Own(T* pointer) {
    return XcbPointer<T>(pointer, &std::free);
}

// Stops a started process that is not waited for in the normal way.
void KillAndReap(pid_t pid) {
    // SIGKILL cannot be caught or ignored, so the blocking wait below ends; that wait also keeps
    // the killed process from staying behind as a zombie.
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

}  // namespace

X11WindowProbe::X11WindowProbe() : connection_(xcb_connect(nullptr, nullptr)) {
    // xcb_connect reports failure through the connection's error state and not by a null pointer,
    // so this is the test that counts.
    if (xcb_connection_has_error(connection_.get()) != 0) {
        throw std::runtime_error("cannot connect to the X display named by DISPLAY");
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_.get())).data->root;
    // Map notifications of the root's children: every top-level window without a manager.
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // Selected here, before Launch can start a program, so that no map goes unnoticed. The server
    // handles requests in order, so the first atom reply below also means that this selection has
    // been handled.
    xcb_change_window_attributes(connection_.get(), root, XCB_CW_EVENT_MASK, &mask);
    wmPid_ = Atom("_NET_WM_PID");
    utf8String_ = Atom("UTF8_STRING");
    netWmName_ = Atom("_NET_WM_NAME");
    wmProtocols_ = Atom("WM_PROTOCOLS");
    wmDeleteWindow_ = Atom("WM_DELETE_WINDOW");
    xcb_flush(connection_.get());
}

xcb_atom_t X11WindowProbe::Atom(const char* name) const {
    const auto reply = Own(xcb_intern_atom_reply(
        connection_.get(),
        xcb_intern_atom(connection_.get(), 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr));
    if (!reply) {
        throw std::runtime_error(std::string("cannot intern atom ") + name);
    }
    return reply->atom;
}

long X11WindowProbe::WindowPid(xcb_window_t window) const {
    const auto reply = Own(xcb_get_property_reply(
        connection_.get(),
        xcb_get_property(connection_.get(), 0, window, wmPid_, XCB_ATOM_CARDINAL, 0, 1), nullptr));
    // One 32-bit item is 4 bytes. A window without the property, or one already gone, ends here
    // with -1, which equals no started process's id.
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 4) {
        return -1;
    }
    return static_cast<long>(
        *static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get())));
}

std::string X11WindowProbe::Title(xcb_window_t window) const {
    // _NET_WM_NAME (UTF-8) when the window has one, else WM_NAME.
    for (const auto& [property, type] :
         {std::pair{netWmName_, utf8String_},
          std::pair{xcb_atom_t{XCB_ATOM_WM_NAME}, xcb_atom_t{XCB_ATOM_STRING}}}) {
        // The length is counted in 32-bit units, so at most 4096 bytes of a title are read.
        const auto reply = Own(xcb_get_property_reply(
            connection_.get(),
            xcb_get_property(connection_.get(), 0, window, property, type, 0, 1024), nullptr));
        // A property that is missing, empty or of another type yields no bytes, and the next one
        // is tried.
        if (reply && reply->format == 8 && xcb_get_property_value_length(reply.get()) > 0) {
            return {static_cast<const char*>(xcb_get_property_value(reply.get())),
                    static_cast<std::size_t>(xcb_get_property_value_length(reply.get()))};
        }
    }
    return {};
}

bool X11WindowProbe::IsSought(xcb_window_t window, int pid,
                              const std::optional<std::string>& title) const {
    // With a title the process id is not compared, so a window mapped by a process other than the
    // started one counts too.
    return title ? Title(window) == *title : WindowPid(window) == pid;
}

X11WindowProbe::MappedWindow X11WindowProbe::WaitForMappedWindow(
    int pid, const std::optional<std::string>& title, Clock::time_point deadline) {
    for (;;) {
        // The queue is emptied before each poll because xcb may already have read events from the
        // socket while IsSought waited for a reply. Polling first could sleep until the deadline
        // with the sought map already queued.
        while (const auto event = Own(xcb_poll_for_event(connection_.get()))) {
            // The top bit marks events sent by another client: 0x93 & 0x7F is 0x13, or 19, a map
            // notification.
            if ((event->response_type & 0x7F) != XCB_MAP_NOTIFY) {
                continue;
            }
            // Taken before asking the window for its process id or title, a round trip each.
            const Clock::time_point seen = Clock::now();
            const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event.get());
            // Override-redirect windows, such as menus and tooltips, are passed over. Each map is
            // judged once, so the title or process id has to be set by then.
            if (map->override_redirect == 0 && IsSought(map->window, pid, title)) {
                return {map->window, seen};
            }
        }
        // A broken connection also yields no event, so it has to be told apart from an empty queue
        // here.
        if (xcb_connection_has_error(connection_.get()) != 0) {
            throw std::runtime_error("lost the connection to the X display");
        }
        // The cast drops fractions: with 0.4 ms left the count is 0 and the wait is over.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            throw std::runtime_error(title ? "no window titled \"" + *title + "\" appeared"
                                           : std::string("no window was mapped in time"));
        }
        pollfd descriptor{xcb_get_file_descriptor(connection_.get()), POLLIN, 0};
        // The result is not needed: after an event, a timeout or an interruption the loop checks
        // everything again.
        poll(&descriptor, 1, static_cast<int>(left.count()));
    }
}

void X11WindowProbe::RequestClose(xcb_window_t window) const {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = wmProtocols_;
    message.data.data32[0] = wmDeleteWindow_;
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection_.get(), 0, window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&message));
    // Without the flush the request could stay in xcb's buffer while Launch waits for an exit
    // nobody asked for.
    xcb_flush(connection_.get());
}

LaunchFigures X11WindowProbe::Launch(const std::vector<std::string>& command,
                                     const std::optional<std::string>& title) {
    if (command.empty()) {
        throw std::invalid_argument("no command to launch");
    }
    // Notifications left over from the previous launch belong to no one now.
    while (Own(xcb_poll_for_event(connection_.get()))) {
    }
    std::vector<char*> arguments;
    arguments.reserve(command.size() + 1);
    for (const std::string& argument : command) {
        arguments.push_back(const_cast<char*>(argument.c_str()));
    }
    // posix_spawnp finds the end of the arguments by this null pointer.
    arguments.push_back(nullptr);

    // Taken before the spawn, so creating the process counts in both durations.
    const Clock::time_point started = Clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, arguments[0], nullptr, nullptr, arguments.data(), environ) != 0) {
        throw std::runtime_error("cannot start " + command[0]);
    }
    int status = 0;
    rusage usage{};
    Clock::time_point mappedAt;
    try {
        const MappedWindow mapped = WaitForMappedWindow(pid, title, started + LaunchTimeout);
        mappedAt = mapped.seen;
        RequestClose(mapped.window);
        // Closing gets a full timeout of its own, however long the window took to appear.
        const Clock::time_point deadline = Clock::now() + LaunchTimeout;
        // WNOHANG returns 0 while the program runs. The call that returns its id reaps it and
        // fills in both status and usage.
        while (wait4(pid, &status, WNOHANG, &usage) != pid) {
            if (Clock::now() > deadline) {
                throw std::runtime_error(command[0] + " did not exit after its window was closed");
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    } catch (const std::runtime_error&) {
        // Not reaped yet: the process id is still this program's.
        KillAndReap(pid);
        throw;
    }
    const Clock::time_point exited = Clock::now();
    // Checked outside the try block: the process is already reaped, so its id must not be killed
    // any more. Death by a signal and a nonzero exit status both count as failure.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error(command[0] + " did not exit cleanly");
    }
    return {MillisecondsBetween(started, mappedAt), MillisecondsBetween(started, exited),
            Milliseconds(usage.ru_utime) + Milliseconds(usage.ru_stime), usage.ru_maxrss};
}
