// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
// A browser that cannot run the compiled core (too old to allow WebAssembly under the page's
// security policy, or with WebAssembly turned off) would show boxes that never change: the page
// says so in plain words instead.

const CORE_UNAVAILABLE_TEXT =
    "This browser cannot run the converter: it does not let the page run its conversion code " +
    "(WebAssembly). The page works in Chrome and Edge from version 109, in Firefox from 115 and " +
    "in Safari from 16, on computers, phones and tablets. WebAssembly may also be turned off, " +
    "for example by Lockdown Mode on an iPhone or iPad.";

function ShowCoreUnavailable() {
    for (const screen of document.querySelectorAll(".screen")) {
        screen.hidden = true;
    }
    const note = document.createElement("p");
    note.id = "CoreUnavailable";
    note.className = "unavailable";
    note.setAttribute("role", "alert");
    note.textContent = CORE_UNAVAILABLE_TEXT;
    document.body.prepend(note);
}
