// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
// What every window of the page does with its entries, and the core's memory they use. Runs
// before the windows' scripts, with `coreModule`, the compiled core, in scope.

// The page's views, each a window's panel and the links below it: the first window's in the
// document, every other window's in a template, which becomes a view of its own here, out of the
// document until its address is shown (views.js). Where script or the core cannot run, the
// page holds the first window alone.
const pageViews = [
    ...document.querySelectorAll(".view"),
    ...[...document.querySelectorAll("template.view-template")].map(
        (template) => document.importNode(template.content, true).firstElementChild),
];

// The view holding the panel of the window `form` (its class name), in the document or not.
function ViewOf(form) {
    return pageViews.find((view) => view.querySelector(`main#${form}`));
}

// A block of the core's memory that a window's handler uses on every call: it grows when a call
// needs more and is kept for the next, so a key press allocates nothing.
function CoreBlock() {
    let at = 0;
    let size = 0;
    return (needed) => {
        if (needed > size) {
            const grown = coreModule._malloc(needed);
            if (grown === 0) {
                throw new RangeError(`no memory for a block of ${needed} bytes`);
            }
            if (at !== 0) {
                coreModule._free(at);
            }
            at = grown;
            size = needed;
        }
        return at;
    };
}

// The text each entry had at its last conversion (or at start).
const convertedTexts = new Map();

// Runs the handler on each real change of the entry's text, however it arrives (typing,
// deleting, pasting, cutting, undo, drag and drop). An edit that leaves the text as it was
// (a selected character typed over with itself) changes nothing, so it converts nothing.
function ConnectTextChange(entry, handler) {
    convertedTexts.set(entry, entry.value);
    entry.addEventListener("input", () => {
        const text = entry.value;
        if (text !== convertedTexts.get(entry)) {
            convertedTexts.set(entry, text);
            handler();
        }
    });
}

// A browser that kept the page while its user was elsewhere (its back-forward cache) brings it
// back as it was left, but may reset some controls and not others (WebKit resets the choice and
// keeps the entries and the boxes, which then disagree). Such a window starts again from its
// stored texts and choice, as on a page loaded afresh; `showStored` puts back whatever else the
// window's script shows.
function StartAfreshOnReturn(panel, showStored) {
    window.addEventListener("pageshow", (event) => {
        if (!event.persisted) {
            return;
        }
        for (const box of panel.querySelectorAll(".edit")) {
            box.value = box.defaultValue;
        }
        for (const item of panel.querySelectorAll("input[type=radio]")) {
            item.checked = item.defaultChecked;
        }
        for (const entry of convertedTexts.keys()) {
            if (panel.contains(entry)) {
                convertedTexts.set(entry, entry.value);
            }
        }
        showStored();
    });
}

// A box not focused shows the start of its new text. A box that already holds the text is left
// alone.
function ShowResult(box, text) {
    if (box.value !== text) {
        box.value = text;
    }
}

// The index of the radio item selected, -1 when none is.
function CheckedIndex(items) {
    for (let i = 0; i < items.length; ++i) {
        if (items[i].checked) {
            return i;
        }
    }
    return -1;
}

// On a touch screen's keyboard, Enter (labelled as each entry asks: "next" or "done") moves on
// to the next entry of the window and selects its text, as Tab does, and after the last entry
// puts the keyboard away. With a mouse and a keyboard Enter does nothing, as in the desktop
// window.
const touchScreen = matchMedia("(pointer: coarse)");

function ConnectEnterKeys(panel) {
    // The entries a person types into, in tab order.
    const entries = [...panel.querySelectorAll(".edit:not([readonly])")];
    entries.forEach((entry, index) => {
        const next = entries[index + 1];
        entry.addEventListener("keydown", (event) => {
            if (event.key !== "Enter" || event.isComposing || !touchScreen.matches) {
                return;
            }
            event.preventDefault();
            if (next) {
                next.focus();
                next.select();
            } else {
                entry.blur();
            }
        });
    });
}
