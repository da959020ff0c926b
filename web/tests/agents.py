# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
"""Browsers the page is tried as, by what a page can see of them: the name each gives itself
(its user agent string), its number of touch points and its screen. On an iPhone or iPad every
browser is WebKit, which zooms into a small text box taking the focus; everywhere else the page
must leave pinch-zoom free."""

import dataclasses

import screens

PHONE = next(screen for screen in screens.SCREENS if screen.name == "wide phone")
TABLET = next(screen for screen in screens.SCREENS if screen.name == "tablet")
LANDSCAPE_TABLET = next(screen for screen in screens.SCREENS
                        if screen.name == "large tablet, landscape")
DESKTOP = next(screen for screen in screens.SCREENS if screen.name == "desktop")

# iPadOS's Safari names itself as a Mac's Safari does, word for word.
MAC_SAFARI = ("Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15"
              " (KHTML, like Gecko) Version/18.5 Safari/605.1.15")


@dataclasses.dataclass(frozen=True)
class Agent:
    name: str
    user_agent: str
    touch_points: int  # navigator.maxTouchPoints
    screen: screens.Screen
    ios: bool  # an iPhone's or iPad's browser


IOS_AGENTS = [
    Agent("Safari on an iPhone",
          "Mozilla/5.0 (iPhone; CPU iPhone OS 18_5 like Mac OS X) AppleWebKit/605.1.15"
          " (KHTML, like Gecko) Version/18.5 Mobile/15E148 Safari/604.1", 5, PHONE, True),
    Agent("Chrome on an iPhone",
          "Mozilla/5.0 (iPhone; CPU iPhone OS 18_5 like Mac OS X) AppleWebKit/605.1.15"
          " (KHTML, like Gecko) CriOS/138.0.7204.156 Mobile/15E148 Safari/604.1", 5, PHONE, True),
    # Opened from the Home Screen the web app's browser names no browser at all.
    Agent("the web app on an iPhone's Home Screen",
          "Mozilla/5.0 (iPhone; CPU iPhone OS 18_5 like Mac OS X) AppleWebKit/605.1.15"
          " (KHTML, like Gecko) Mobile/15E148", 5, PHONE, True),
    Agent("Chrome on an iPad",
          "Mozilla/5.0 (iPad; CPU OS 18_5 like Mac OS X) AppleWebKit/605.1.15"
          " (KHTML, like Gecko) CriOS/138.0.7204.156 Mobile/15E148 Safari/604.1", 5, TABLET, True),
    Agent("Safari on an iPad (iPadOS), as a Mac's", MAC_SAFARI, 5, TABLET, True),
]

OTHER_AGENTS = [
    Agent("Chrome on an Android phone",
          "Mozilla/5.0 (Linux; Android 10; K) AppleWebKit/537.36 (KHTML, like Gecko)"
          " Chrome/138.0.0.0 Mobile Safari/537.36", 5, PHONE, False),
    Agent("Firefox on an Android phone",
          "Mozilla/5.0 (Android 15; Mobile; rv:140.0) Gecko/140.0 Firefox/140.0", 5, PHONE, False),
    Agent("Chrome on an Android tablet",
          "Mozilla/5.0 (Linux; Android 10; K) AppleWebKit/537.36 (KHTML, like Gecko)"
          " Chrome/138.0.0.0 Safari/537.36", 5, TABLET, False),
    Agent("Safari on a Mac", MAC_SAFARI, 0, DESKTOP, False),
    Agent("Edge on a Windows tablet",
          "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko)"
          " Chrome/138.0.0.0 Safari/537.36 Edg/138.0.0.0", 10, LANDSCAPE_TABLET, False),
]


def told_apart_only_by_touch(agent):
    """Whether another agent of the tables gives the same name and differs only in its touch
    points (iPadOS's Safari and a Mac's)."""
    return any(other.user_agent == agent.user_agent and other.ios != agent.ios
               for other in IOS_AGENTS + OTHER_AGENTS)
