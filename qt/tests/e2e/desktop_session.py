# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
"""A throw-away desktop for driving the real program: an Xvfb display, a private D-Bus session
bus, the accessibility bus and its registry, all in a temporary folder and all stopped by their
own process ids, newest first. Nothing is found or stopped by name, so several sessions can run
side by side on one machine."""

import glob
import importlib
import os
import select
import shutil
import signal
import subprocess
import tempfile
import time

import x_display  # testing/: the private X display every test starts the same way

# The tools a session and its drivers run, with the Debian package that brings each.
REQUIRED_TOOLS = {
    "Xvfb": "xvfb",
    "dbus-daemon": "dbus",
    "/usr/libexec/at-spi-bus-launcher": "at-spi2-core",
    "/usr/libexec/at-spi2-registryd": "at-spi2-core",
    "xdotool": "xdotool",
    "xclip": "xclip",
    "import": "imagemagick",
    "convert": "imagemagick",
}

# Qt plugins the programs on a session load, with the Debian package that brings each.
REQUIRED_QT_PLUGINS = {
    "platformthemes/libqgtk3.so": "qt6-gtk-platformtheme",  # a GNOME desktop's dark style
}

# The session's own font settings: greyscale antialiasing, which GNOME's settings and Debian's
# fontconfig give. Ubuntu's fontconfig turns on subpixel (RGB) rendering, whose coloured glyph
# edges the screenshots' colour readings and pixel comparisons would take for the window's.
FONTS_CONF = """<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <match target="pattern"><edit name="rgba" mode="assign_replace"><const>none</const></edit></match>
</fontconfig>
"""

START_TIMEOUT = 20.0  # seconds; generous for a loaded machine or a sanitizer build
STOP_TIMEOUT = 5.0


def missing_tools():
    """The missing tools, each as 'tool (package)'; empty when a session can run here."""
    missing = [f"{tool} ({package})" for tool, package in REQUIRED_TOOLS.items()
               if shutil.which(tool) is None]
    missing += [f"Qt's {plugin} ({package})" for plugin, package in REQUIRED_QT_PLUGINS.items()
                if not glob.glob(f"/usr/lib/*/qt6/plugins/{plugin}")]
    try:
        import gi
        gi.require_version("Atspi", "2.0")
        importlib.import_module("pyatspi")
    except (ImportError, ValueError):
        missing.append("pyatspi for /usr/bin/python3 (python3-pyatspi)")
    return missing


def wait_until(probe, timeout, what):
    """Polls probe() until it returns something truthy and returns that; raises TimeoutError
    naming what was awaited when the time is up."""
    deadline = time.monotonic() + timeout
    while True:
        result = probe()
        if result:
            return result
        if time.monotonic() > deadline:
            raise TimeoutError(f"timed out after {timeout:.0f} s waiting for {what}")
        time.sleep(0.02)


class DesktopSession:
    """Use as a context manager; env holds the variables a program needs to join the session."""

    # Large enough for a window at scale factor 2, which also opens at twice its position;
    # screenshots are cut at the screen's edge.
    def __init__(self, screen="1600x1200x24"):
        self.screen = screen
        self.folder = None
        self.env = None
        self._processes = []  # (name, Popen, log path), in start order

    def __enter__(self):
        try:
            self._start()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()

    # --- start-up -------------------------------------------------------------------------

    def _start(self):
        self.folder = tempfile.mkdtemp(prefix="kova-desktop-")
        self.env = self._base_env()
        self.env["DISPLAY"] = self._start_xvfb()
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self._start_session_bus()
        self.env["AT_SPI_BUS_ADDRESS"] = self._start_accessibility_bus()
        self._spawn("at-spi2-registryd", ["/usr/libexec/at-spi2-registryd"])
        self._wait_for_bus_name(self.env["AT_SPI_BUS_ADDRESS"], "org.a11y.atspi.Registry")
        # The AT-SPI client library in this process reads the buses from the environment.
        for name in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS"):
            os.environ[name] = self.env[name]

    def _base_env(self):
        env = dict(os.environ)
        for name in ("RUNTIME", "CONFIG", "CACHE", "DATA"):
            path = os.path.join(self.folder, name.lower())
            os.mkdir(path, 0o700)
            env[f"XDG_{name}_HOME" if name != "RUNTIME" else "XDG_RUNTIME_DIR"] = path
        os.mkdir(os.path.join(env["XDG_CONFIG_HOME"], "fontconfig"))
        with open(os.path.join(env["XDG_CONFIG_HOME"], "fontconfig", "fonts.conf"), "w") as conf:
            conf.write(FONTS_CONF)
        env["GSETTINGS_BACKEND"] = "memory"
        # The caller's desktop must not leak in: no Wayland, no session manager, and nothing
        # that makes Qt pick another style, platform theme or scale factor.
        outside = ("WAYLAND_DISPLAY", "SESSION_MANAGER", "XAUTHORITY", "DESKTOP_SESSION",
                   "XDG_CURRENT_DESKTOP", "XDG_SESSION_TYPE", "KDE_FULL_SESSION",
                   "GNOME_DESKTOP_SESSION_ID")
        for name in list(env):
            if name.startswith("QT_") or name in outside:
                del env[name]
        return env

    def _start_xvfb(self):
        return x_display.start(self.screen, spawn=lambda argv, pass_fds: self._spawn(
            "Xvfb", argv, pass_fds=pass_fds))[1]

    def _start_session_bus(self):
        read_end, write_end = os.pipe()
        try:
            self._spawn("dbus-daemon", ["dbus-daemon", "--session", "--nofork",
                                        f"--address=unix:dir={self.folder}",
                                        f"--print-address={write_end}"],
                        pass_fds=(write_end,))
            os.close(write_end)
            write_end = None
            return self._read_line(read_end, "the session bus address")
        finally:
            if write_end is not None:
                os.close(write_end)
            os.close(read_end)

    def _start_accessibility_bus(self):
        session_bus = self.env["DBUS_SESSION_BUS_ADDRESS"]
        self._spawn("at-spi-bus-launcher",
                    ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
        self._wait_for_bus_name(session_bus, "org.a11y.Bus")
        return self._call(session_bus, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus",
                          "GetAddress")[0]

    def _read_line(self, fd, what):
        data = b""
        deadline = time.monotonic() + START_TIMEOUT
        while not data.endswith(b"\n"):
            self._check_alive()
            remaining = deadline - time.monotonic()
            if remaining <= 0:
                raise TimeoutError(f"timed out waiting for {what}")
            ready, _, _ = select.select([fd], [], [], min(remaining, 0.1))
            if ready:
                chunk = os.read(fd, 256)
                if not chunk:
                    raise RuntimeError(f"no {what}: the process closed its end")
                data += chunk
        return data.decode().strip()

    # --- D-Bus ----------------------------------------------------------------------------

    @staticmethod
    def _call(address, destination, path, interface, method, parameters=None):
        from gi.repository import Gio
        flags = (Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
                 | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION)
        connection = Gio.DBusConnection.new_for_address_sync(address, flags, None, None)
        try:
            reply = connection.call_sync(destination, path, interface, method, parameters,
                                         None, Gio.DBusCallFlags.NONE, 5000, None)
            return reply.unpack()
        finally:
            connection.close_sync(None)

    def _wait_for_bus_name(self, address, name):
        from gi.repository import GLib

        def has_owner():
            self._check_alive()
            # NameHasOwner asks without starting the service by D-Bus activation.
            return self._call(address, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                              "org.freedesktop.DBus", "NameHasOwner",
                              GLib.Variant("(s)", (name,)))[0]
        wait_until(has_owner, START_TIMEOUT, f"{name} on the bus")

    # --- processes ------------------------------------------------------------------------

    def _spawn(self, name, argv, env=None, pass_fds=(), stdin=subprocess.DEVNULL):
        log_path = os.path.join(self.folder, f"{len(self._processes):02d}-{name}.log")
        with open(log_path, "wb") as log:
            process = subprocess.Popen(argv, env=env or self.env, stdin=stdin,
                                       stdout=log, stderr=subprocess.STDOUT,
                                       pass_fds=pass_fds)
        self._processes.append((name, process, log_path))
        return process

    def _check_alive(self):
        for name, process, _ in self._processes:
            if process.poll() is not None:
                raise RuntimeError(f"{name} ended early with status {process.returncode}:\n"
                                   + self.log_of(process))

    def start_program(self, argv, extra_env=None):
        """Starts a Qt program on this desktop with its accessibility bridge on; returns its
        Popen. Its output goes to a log, see log_of()."""
        env = dict(self.env)
        env.pop("AT_SPI_BUS_ADDRESS", None)  # Qt finds the bus through the session bus
        env.update({"QT_QPA_PLATFORM": "xcb", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"})
        env.update(extra_env or {})
        return self._spawn(os.path.basename(argv[0]), argv, env=env)

    def start_helper(self, name, argv, **kwargs):
        """Starts a helper tool (a clipboard owner, say) that is stopped with the session."""
        return self._spawn(name, argv, **kwargs)

    def log_of(self, process):
        for _, candidate, path in self._processes:
            if candidate is process:
                with open(path, "rb") as log:
                    return log.read().decode(errors="replace")
        return ""

    def stop(self, process):
        """Stops one process this session started, and the processes it started itself."""
        for pid in reversed(_children_of(process.pid)):
            x_display.stop_pid(pid)
        if process.poll() is None:
            process.send_signal(signal.SIGTERM)
            try:
                process.wait(STOP_TIMEOUT)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()

    def close(self):
        # Newest first: the program before the buses it talks to, the X server last. The bus
        # launcher's own dbus-daemon is its child, found by pid before the launcher stops.
        while self._processes:
            self.stop(self._processes[-1][1])
            self._processes.pop()
        if self.folder:
            shutil.rmtree(self.folder, ignore_errors=True)
            self.folder = None


def _children_of(pid):
    children = []
    try:
        for task in os.listdir(f"/proc/{pid}/task"):
            with open(f"/proc/{pid}/task/{task}/children") as listing:
                children += [int(child) for child in listing.read().split()]
    except OSError:
        pass
    return children
