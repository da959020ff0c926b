// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
// The window's behaviour: every change of an entry, and every new Write/Read choice, runs a
// conversion in the compiled core and writes its results into the boxes. Runs once the controls
// are in the page, with `coreModule`, the compiled core, in scope.

const TEXT_LENGTH = 11; // a byte text: four hex pairs and three blanks
// The block a conversion writes: device text, Siemens text, then the "to big" flag.
const SHOWN_SIZE = 2 * TEXT_LENGTH + 1;
const NO_SINGLE_BYTE_FORM = 0x3f; // '?', which no entry accepts

const control = (name) => document.getElementById(name);
const Label1 = control("Label1");
const Edit1 = control("Edit1");
const Edit2 = control("Edit2");
const Edit5 = control("Edit5");
const Edit6 = control("Edit6");
const Edit8 = control("Edit8");
const Edit9 = control("Edit9");
const RadioGroup1Items = [...control("RadioGroup1").querySelectorAll("input[type=radio]")];

// The core's memory for a conversion: first the block it writes, then the entry's text. One
// block serves every conversion, so a key press allocates nothing; an entry holds at most its
// maximum length, and only a longer text set by a script needs a larger block.
const conversionMemory = { at: 0, textCapacity: 0 };

function ConversionBlock(textLength) {
    if (textLength > conversionMemory.textCapacity) {
        const capacity = Math.max(textLength, 2 * TEXT_LENGTH);
        const at = coreModule._malloc(SHOWN_SIZE + capacity);
        if (at === 0) {
            throw new RangeError(`no memory for a text of ${textLength} characters`);
        }
        if (conversionMemory.at !== 0) {
            coreModule._free(conversionMemory.at);
        }
        conversionMemory.at = at;
        conversionMemory.textCapacity = capacity;
    }
    return conversionMemory.at;
}

// Puts the entry's text into the core's memory, after the block the conversion fills, as the
// single-byte text the core reads. A UTF-16 code unit above 0xFF becomes '?', so it stops the
// reading at its own position like any other bad character.
function PrepareConversion(text) {
    const block = ConversionBlock(text.length);
    const heap = coreModule.HEAPU8;
    const at = block + SHOWN_SIZE;
    for (let i = 0; i < text.length; ++i) {
        const unit = text.charCodeAt(i);
        heap[at + i] = unit <= 0xff ? unit : NO_SINGLE_BYTE_FORM;
    }
    return block;
}

// A text shorter than its field ends at its first zero byte.
function ReadShownText(heap, at) {
    let text = "";
    for (let i = at, end = at + TEXT_LENGTH; i < end && heap[i] !== 0; ++i) {
        text += String.fromCharCode(heap[i]);
    }
    return text;
}

// -1 when nothing is selected.
function ItemIndex() {
    for (let i = 0; i < RadioGroup1Items.length; ++i) {
        if (RadioGroup1Items[i].checked) {
            return i;
        }
    }
    return -1;
}

// A box not focused shows the start of its new text: in the narrow opcode boxes, the opcode
// bytes. A box that already holds the text is left alone.
function ShowResult(box, text) {
    if (box.value !== text) {
        box.value = text;
    }
}

// Reads the block a conversion wrote: Label1 shows exactly when the entry was too big.
function ShowWarning(heap, block) {
    const hidden = heap[block + 2 * TEXT_LENGTH] === 0;
    if (Label1.hidden !== hidden) {
        Label1.hidden = hidden;
    }
}

function Edit1Change() {
    const text = Edit1.value;
    const block = PrepareConversion(text);
    coreModule._KovaConvertOpcode(block + SHOWN_SIZE, text.length, ItemIndex(), block);
    const heap = coreModule.HEAPU8;
    ShowWarning(heap, block);
    ShowResult(Edit2, ReadShownText(heap, block + TEXT_LENGTH)); // Siemens order
    ShowResult(Edit5, ReadShownText(heap, block)); // device order
}

function Edit6Change() {
    const text = Edit6.value;
    const block = PrepareConversion(text);
    coreModule._KovaConvertOperand(block + SHOWN_SIZE, text.length, block);
    const heap = coreModule.HEAPU8;
    ShowWarning(heap, block);
    ShowResult(Edit8, ReadShownText(heap, block)); // device order
    ShowResult(Edit9, ReadShownText(heap, block + TEXT_LENGTH)); // Siemens order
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
// keeps the entries and the boxes, which then disagree). Such a page starts again from its
// stored texts, as a page loaded afresh does.
function ShowStoredTexts() {
    for (const box of document.querySelectorAll(".edit")) {
        box.value = box.defaultValue;
    }
    for (const item of RadioGroup1Items) {
        item.checked = item.defaultChecked;
    }
    Label1.hidden = true;
    for (const entry of convertedTexts.keys()) {
        convertedTexts.set(entry, entry.value);
    }
}

// On a touch screen's keyboard, Enter (labelled as each entry asks: "next" or "done") moves on
// to the next entry and selects its text, as Tab does, and after the last entry puts the
// keyboard away. With a mouse and a keyboard Enter does nothing, as in the desktop window.
const touchScreen = matchMedia("(pointer: coarse)");

function ConnectEnterKey(entry, next) {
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
}

// Nothing converts while the page is built: the boxes keep their stored texts until the first
// change.
ConnectTextChange(Edit1, Edit1Change);
ConnectTextChange(Edit6, Edit6Change);
// "change" fires when the selection moves to another item (click or arrow keys), never for a
// click on the item already selected.
for (const item of RadioGroup1Items) {
    item.addEventListener("change", Edit1Change);
}
// The entries a person types into, in tab order.
const entries = [...document.querySelectorAll(".edit:not([readonly])")];
entries.forEach((entry, index) => ConnectEnterKey(entry, entries[index + 1]));
window.addEventListener("pageshow", (event) => {
    if (event.persisted) {
        ShowStoredTexts();
    }
});
// From here on the page converts: the benchmark reads this moment on the page's own clock.
performance.mark("kova-ready");
