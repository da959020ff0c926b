# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
"""A static web server on this machine (127.0.0.1) for the web app's tests and benchmark: it
serves one folder under a path of the server's (the site in a folder of its own, as a plant's
server or GitHub Pages puts it), with the MIME types docs/web.md asks a server for, and records
every path it is asked for. It stops for real: after stop() its port refuses connections, which
is what a phone without a network meets (a browser's offline emulation does not cover a service
worker's fetches in every engine). A gate can hold back the answers for one file until the test
lets them go."""

import errno
import functools
import http.server
import pathlib
import socket
import threading

# What a server must send each file of the site as: the service worker's script above all,
# which a browser refuses to register under any other type.
MIME_TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
    "": "application/octet-stream",
}
GATE_TIMEOUT = 60  # seconds a held answer waits at most


class SiteServer:
    """Serves `folder` at http://127.0.0.1:PORT`prefix` (prefix: "/" or "/a/folder/"), on `port`
    (0: a free one). Use as a context manager, or call stop()."""

    def __init__(self, folder, prefix="/", port=0, held=None):
        self.folder = pathlib.Path(folder)
        self.prefix = prefix
        self.requested = []
        self.stopped = False
        self.held = held  # a path under the prefix whose answers wait for release()
        self._release = threading.Event()
        server = self

        class Handler(http.server.SimpleHTTPRequestHandler):
            extensions_map = MIME_TYPES

            def translate_path(self, path):
                # Only the site's folder, under its prefix; anything else is not found.
                url_path = path.split("?", 1)[0].split("#", 1)[0]
                if not url_path.startswith(server.prefix):
                    return ""  # not found
                return super().translate_path("/" + url_path[len(server.prefix):])

            def do_GET(self):
                server.requested.append(self.path)
                if server.held and self.path == server.prefix + server.held:
                    server._release.wait(GATE_TIMEOUT)
                super().do_GET()

            def log_message(self, *args):
                pass

        self._server = http.server.ThreadingHTTPServer(
            ("127.0.0.1", port), functools.partial(Handler, directory=str(self.folder)))
        self._server.daemon_threads = True
        self.port = self._server.server_port
        self.url = f"http://127.0.0.1:{self.port}{prefix}"
        self._thread = threading.Thread(target=self._server.serve_forever, daemon=True)
        self._thread.start()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()

    def release(self):
        """Lets the held answers go."""
        self._release.set()

    def stop(self):
        """Stops serving and closes the port; returns once the port refuses connections."""
        if self.stopped:
            return
        self.stopped = True
        self._release.set()
        self._server.shutdown()
        self._server.server_close()
        self._thread.join()
        if not refuses_connections(self.port):
            raise RuntimeError(f"port {self.port} still takes connections after the stop")

    def paths(self):
        """The paths asked for, under the prefix."""
        return [path[len(self.prefix):] for path in self.requested if path.startswith(self.prefix)]


def refuses_connections(port):
    try:
        socket.create_connection(("127.0.0.1", port), timeout=2).close()
    except OSError as error:
        return error.errno == errno.ECONNREFUSED
    return False
