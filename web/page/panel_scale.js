// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
// The whole window scales as one, as a display scale factor does: every control keeps its stored
// place and size relative to the others, and nothing re-flows. Each panel (a `.form` inside its
// `.screen`) keeps the stored client size its own style gives it and is drawn scaled from its
// top-left corner; its screen takes the scaled size, so the page scrolls and centres by it. The
// division is done here, in plain arithmetic, because engines differ in how they divide lengths
// in CSS. Without this script every panel shows at its stored size.

const MAX_FINGER_SCALE = 2;

// With a mouse a panel keeps its stored size and shrinks only to fit a narrower window. With a
// finger it fills a portrait phone's width and grows on larger screens to what fits both ways,
// at most twice.
function PanelScale(stored, view, finger) {
    const across = view.width / stored.width;
    if (!finger) {
        return Math.min(1, across);
    }
    return Math.min(MAX_FINGER_SCALE, across, view.height / stored.height);
}

const fingerPointer = matchMedia("(pointer: coarse)");

// The view is the layout viewport without scroll bars and with the browser's bars shown: pinch-zoom
// and bars that slide away while scrolling leave it alone, so the window does not jump then.
function ScalePanels() {
    const root = document.documentElement;
    const view = { width: root.clientWidth, height: root.clientHeight };
    for (const screen of document.querySelectorAll(".screen")) {
        const panel = screen.querySelector(".form");
        // The layout size, which the drawing transform leaves alone: the stored client size.
        const stored = { width: panel.offsetWidth, height: panel.offsetHeight };
        const scale = PanelScale(stored, view, fingerPointer.matches);
        screen.style.setProperty("--scale", String(scale));
        screen.style.width = `${stored.width * scale}px`;
        screen.style.height = `${stored.height * scale}px`;
    }
}

ScalePanels();
// A new window size, a turned device, the browser's bars, and a mouse or a finger taking over.
window.addEventListener("resize", ScalePanels);
fingerPointer.addEventListener("change", ScalePanels);
