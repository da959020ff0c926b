// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
// On an iPhone or iPad every browser is WebKit, which zooms the page in when a text box whose
// text is smaller than 16 px takes the focus, and does not zoom back out: the window's entries
// are far smaller, so the first tap would push the result boxes off the screen. A viewport whose
// largest scale is 1 stops that zoom; Safari still lets people pinch past it. Everywhere else the
// viewport stays as the markup has it, so pinch-zoom is never limited there.

// iPadOS's Safari names itself as a Mac's does ("Macintosh"), but a Mac has no touch screen.
function RunsOnIOS(agent, touchPoints) {
    return /\b(iPhone|iPad)\b/.test(agent) || (/\bMacintosh\b/.test(agent) && touchPoints > 1);
}

if (RunsOnIOS(navigator.userAgent, navigator.maxTouchPoints)) {
    const viewport = document.querySelector('meta[name="viewport"]');
    viewport.content += ", maximum-scale=1";
}
