// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
// What every window of the page does with its entries and its choice. Runs before the windows'
// scripts, with `coreModule`, the compiled core, in scope.

// The page's views, each a window's panel and the links below it: the first window's in the
// document, every other window's in a template, which becomes a view of its own here, out of the
// document until its address is shown (views.js). Where script or the core cannot run, the
// page holds the first window alone.
const pageViews = [
    ...document.querySelectorAll(".view"),
    ...[...document.querySelectorAll("template.view-template")].map(
        (template) => document.importNode(template.content, true).firstElementChild),
];

// A browser that kept the page while its user was elsewhere (its back-forward cache) brings it
// back as it was left, but may reset some controls and not others (WebKit resets the choice and
// keeps the entries and the boxes, which then disagree). Such a window starts again from its
// stored texts and choice, as on a page loaded afresh; `showStored` puts back whatever else the
// window shows and tells its behaviour.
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
