// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
// Every window of the page, tied to its behaviour in the compiled core: on each change
// notification of an entry or of the choice, the entries' texts and the selected item go to the
// core, and what it returns, control by control, goes into the controls. Which box shows what,
// and whether a notification changed anything at all, the core decides. Runs once the controls
// are in the page, with `coreModule`, the compiled core, and the helpers of entries.js in scope.

const encoder = new TextEncoder();
const decoder = new TextDecoder();
// UTF-8 takes at most three bytes for each UTF-16 code unit.
const UTF8_PER_CODE_UNIT = 3;

// The zero-ended texts the core wrote at KovaShown, `size` bytes in all. They are plain ASCII
// but for a reason naming a character, which the decoder of UTF-8 reads.
function ShownTexts(behaviour, size) {
    const heap = coreModule.HEAPU8;
    const at = coreModule._KovaShown(behaviour);
    const texts = [];
    let text = "";
    for (let i = at, end = at + size; i < end; ++i) {
        const byte = heap[i];
        if (byte === 0) {
            texts.push(text);
            text = "";
        } else if (byte < 0x80) {
            text += String.fromCharCode(byte);
        } else {
            return decoder.decode(heap.subarray(at, at + size - 1)).split("\0");
        }
    }
    return texts;
}

// Opens the behaviour of the window `form` (its class name), in the core's memory for as long as
// the page is open.
function OpenBehaviour(form) {
    const name = encoder.encode(form);
    const at = coreModule._malloc(name.length);
    if (at === 0) {
        throw new RangeError(`no memory for the name of ${form}`);
    }
    coreModule.HEAPU8.set(name, at);
    const behaviour = coreModule._KovaOpenWindow(at, name.length);
    coreModule._free(at);
    if (behaviour === 0) {
        throw new RangeError(`no behaviour for a window named ${form}`);
    }
    return behaviour;
}

// Hands an entry's text to the core as UTF-8: an ASCII text byte by byte, any other through the
// encoder.
function HandOver(behaviour, index, text) {
    const capacity = UTF8_PER_CODE_UNIT * text.length;
    const at = coreModule._KovaEntryText(behaviour, index, capacity);
    const heap = coreModule.HEAPU8;
    let written = 0;
    while (written < text.length && text.charCodeAt(written) < 0x80) {
        heap[at + written] = text.charCodeAt(written);
        ++written;
    }
    if (written < text.length) {
        written = encoder.encodeInto(text, heap.subarray(at, at + capacity)).written;
    }
    coreModule._KovaEntryWritten(behaviour, index, written);
}

// What the core says a control must show: an edit its new text (ShowResult), a label its new
// caption, a control shown or hidden. A label's text is replaced only when it changes, so a
// screen reader announces a status line once for each new text.
function Show(control, aspect, value) {
    if (aspect === "visible") {
        const hidden = value !== "1";
        if (control.hidden !== hidden) {
            control.hidden = hidden;
        }
    } else if (control.classList.contains("edit")) {
        ShowResult(control, value);
    } else if (control.textContent !== value) {
        control.textContent = value;
    }
}

function ConnectWindow(panel) {
    const form = panel.id;
    // The first window's controls keep their stored names as ids; every other window's ids
    // start with its class name (generate_page.py).
    const prefix = panel.dataset.idPrefix || "";
    const controls = new Map();
    const control = (name) => {
        if (!controls.has(name)) {
            controls.set(name, panel.querySelector(`#${CSS.escape(prefix + name)}`));
        }
        return controls.get(name);
    };
    const behaviour = OpenBehaviour(form);
    const entries = ShownTexts(behaviour, coreModule._KovaEntries(behaviour)).map(control);
    const items = [...panel.querySelectorAll("input[type=radio]")];
    // The labels as the page shows them at start, for a window that starts again from there.
    const storedLabels = [...panel.querySelectorAll(".label")].map((label) => ({
        label,
        text: label.textContent,
        hidden: label.hidden,
    }));

    function Changed() {
        entries.forEach((entry, index) => HandOver(behaviour, index, entry.value));
        const shown = ShownTexts(behaviour, coreModule._KovaChanged(behaviour, CheckedIndex(items)));
        for (let i = 0; i + 2 < shown.length; i += 3) {
            const target = control(shown[i]);
            if (target) {
                Show(target, shown[i + 1], shown[i + 2]);
            }
        }
    }

    // Nothing changes while the page is built: the controls keep their stored texts until the
    // first change. "input" comes with every change of an entry's text, however it arrives
    // (typing, deleting, pasting, cutting, undo, drag and drop); "change" when the selection
    // moves to another item (click or arrow keys).
    for (const entry of entries) {
        entry.addEventListener("input", Changed);
    }
    for (const item of items) {
        item.addEventListener("change", Changed);
    }
    ConnectEnterKeys(panel);
    StartAfreshOnReturn(panel, () => {
        coreModule._KovaRestart(behaviour);
        for (const { label, text, hidden } of storedLabels) {
            label.textContent = text;
            label.hidden = hidden;
        }
    });
}

for (const view of pageViews) {
    ConnectWindow(view.querySelector("main.form"));
}
