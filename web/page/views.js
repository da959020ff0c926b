// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
// Which view the page shows: the one whose fragment the address ends with (the decoder window:
// "#hex-to-decimal"), or the converter window when it ends with none. The links between the
// views are plain links to fragments, so each view has an address of its own in the browser's
// history: Back and Forward move between them, a reload keeps the view, and it all works
// offline and without a line of script in the markup. A view brought in is scaled as the page
// scales its panels (panel_scale.js).

const views = pageViews;
const firstView = views.find((view) => !view.dataset.fragment);

function ViewAt(fragment) {
    return views.find((view) => view.dataset.fragment === fragment) || firstView;
}

// Only the view shown is in the document: the page holds one window at a time, as its markup
// starts, and whatever reads the document finds that window's controls alone. A view taken out
// keeps its texts, choices and handlers for its return. Its window's caption is the page's title.
function ShowView(shown, replaced) {
    for (const view of views) {
        // A view out of sight is hidden with its panel: the page has one main part at a time.
        view.hidden = view !== shown;
        view.querySelector("main").hidden = view !== shown;
    }
    if (replaced !== shown) {
        replaced.replaceWith(shown);
    }
    // Panels are scaled while they are in the document: the one brought in, at once.
    ScalePanels();
    document.title = shown.querySelector("main").getAttribute("aria-label");
}

// Where the keyboard goes when the page moves to another view, as when a window opens or the
// one behind it comes back: into the decoder's first box (with a finger, onto the window
// itself, which brings up no on-screen keyboard), or back onto the link that opened the view
// that was left.
function FocusAfterMove(shown, left) {
    if (shown !== firstView) {
        const panel = shown.querySelector("main");
        if (touchScreen.matches) {
            panel.tabIndex = -1;
            panel.focus();
        } else {
            panel.querySelector("input, textarea").focus();
        }
        return;
    }
    const opener = shown.querySelector(`a[href="${left.dataset.fragment}"]`);
    if (opener) {
        opener.focus();
    }
}

let current = ViewAt(location.hash);
// The links to the other windows show once the page can follow them: not where script or the
// core cannot run.
for (const view of views.filter((view) => view.dataset.fragment)) {
    for (const link of firstView.querySelectorAll(`a[href="${view.dataset.fragment}"]`)) {
        link.hidden = false;
    }
}
ShowView(current, firstView);

window.addEventListener("hashchange", (event) => {
    const shown = ViewAt(location.hash);
    if (shown === current) {
        return;
    }
    const left = current;
    current = shown;
    ShowView(shown, left);
    FocusAfterMove(shown, left);
    // Remembers that this view was reached from the first one, right before it in the history.
    if (shown !== firstView && ViewAt(new URL(event.oldURL).hash) === firstView) {
        history.replaceState({ overFirstView: true }, "");
    }
});

// Escape in any other view goes back to the first as the view's link back does ("decimal ->
// HEX" in the decoder's), the way Escape closes a window opened beside the main one. In the first
// view, the page's main window, it does nothing.
document.addEventListener("keydown", (event) => {
    const modified = event.ctrlKey || event.altKey || event.metaKey || event.shiftKey;
    if (event.key !== "Escape" || modified || event.isComposing || current === firstView) {
        return;
    }
    const back = current.querySelector('.page-links a[href="#"]');
    if (back) {
        event.preventDefault();
        back.click();
    }
});

// A link back to the first view goes back in the history when that is where the view was
// reached from, as the browser's Back button does, rather than adding the first view again.
for (const link of views.flatMap((view) => [...view.querySelectorAll('.page-links a[href="#"]')])) {
    link.addEventListener("click", (event) => {
        if (history.state && history.state.overFirstView) {
            event.preventDefault();
            history.back();
        }
    });
}
