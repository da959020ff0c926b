#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
"""The smallest WebKitGTK browser that WebKitWebDriver can drive, in place of WebKit's
MiniBrowser: each window holds nothing but the web view, so a window of a phone's size is a
viewport of that size (MiniBrowser's toolbar keeps its windows at least 447 pixels wide), and the
web views write the pages' console messages, policy violations included, to standard output
(which MiniBrowser's web views made for automation do not). Every request that is not for a file
or this machine goes to a closed local port. WebKitWebDriver starts it with the address it listens on in the
environment and ends it at the end of the session.

With --user-agent AGENT its pages see AGENT as the browser's name (navigator.userAgent), as they
would in another browser."""

import argparse

import gi

gi.require_version("Gtk", "3.0")
gi.require_version("WebKit2", "4.1")
from gi.repository import Gtk, WebKit2  # noqa: E402

CLOSED_PORT = "http://127.0.0.1:9"
LOCAL = ["127.0.0.1", "localhost"]  # the tests' own web server


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--user-agent", help="the name the browser gives itself to its pages")
    args, _ = parser.parse_known_args()  # and whatever WebKitWebDriver adds
    context = WebKit2.WebContext.get_default()
    context.set_automation_allowed(True)
    context.set_network_proxy_settings(
        WebKit2.NetworkProxyMode.CUSTOM, WebKit2.NetworkProxySettings.new(CLOSED_PORT, LOCAL))
    windows = []

    def create_web_view(session):
        settings = WebKit2.Settings(enable_write_console_messages_to_stdout=True,
                                    enable_dns_prefetching=False)
        if args.user_agent:
            settings.set_user_agent(args.user_agent)
        view = WebKit2.WebView(web_context=context, is_controlled_by_automation=True,
                               settings=settings)
        window = Gtk.Window()
        window.set_default_size(800, 600)
        window.add(view)
        window.show_all()
        windows.append(window)
        view.connect("close", lambda _: window.destroy())
        return view

    def automation_started(_, session):
        # Named after the engine, whose version the driver's session reports.
        info = WebKit2.ApplicationInfo()
        info.set_name("WebKitGTK")
        info.set_version(WebKit2.get_major_version(), WebKit2.get_minor_version(),
                         WebKit2.get_micro_version())
        session.set_application_info(info)
        session.connect("create-web-view", create_web_view)

    context.connect("automation-started", automation_started)
    Gtk.main()


if __name__ == "__main__":
    main()
