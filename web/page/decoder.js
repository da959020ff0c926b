// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
// The decoder window's behaviour: one handler, Edit1Change, runs on every change of the bytes
// entry and of the byte-order choice. It decodes the entry in the compiled core and writes the
// value's texts into the boxes, the reason into the reason line and the other order's caption
// beside the other-order box. Runs once the controls are in the page, with `coreModule`, the
// compiled core, and the helpers of entries.js in scope.

const view = ViewOf("TForm2");
const panel = view.querySelector("main");
const control = (name) => view.querySelector(`#TForm2-${name}`);
const Edit1 = control("Edit1");
const Edit2 = control("Edit2");
const Edit3 = control("Edit3");
const Edit4 = control("Edit4");
const Edit5 = control("Edit5");
const Label2 = control("Label2");
const Label7 = control("Label7");
const RadioGroup1Items = [...control("RadioGroup1").querySelectorAll("input[type=radio]")];

// The core reads the entry as UTF-8, which takes at most three bytes for each UTF-16 code unit.
const UTF8_PER_CODE_UNIT = 3;
const encoder = new TextEncoder();
const decoder = new TextDecoder();

// The core's memory for a decoding: first the block it writes its texts into, then the entry's
// text. The texts take about a hundred bytes; a reason that names a place far into a long entry
// takes a few more, and the block grows to what the core asks for.
const decodingBlock = CoreBlock();
let shownCapacity = 128;

// Decodes the text in `order` and returns the texts the core wrote: signed, unsigned, hex, other
// order and reason.
function Decode(text, order) {
    for (;;) {
        const block = decodingBlock(shownCapacity + UTF8_PER_CODE_UNIT * text.length);
        const at = block + shownCapacity;
        const { written } = encoder.encodeInto(
            text, coreModule.HEAPU8.subarray(at, at + UTF8_PER_CODE_UNIT * text.length));
        const size = coreModule._KovaDecodeOperand(at, written, order, block, shownCapacity) >>> 0;
        if (size <= shownCapacity) {
            // Read after the call: the core's memory may have grown and moved during it.
            return decoder.decode(coreModule.HEAPU8.subarray(block, block + size - 1)).split("\0");
        }
        shownCapacity = size;
    }
}

// A line's text is replaced only when it changes, so a screen reader announces the reason line
// once for each new reason, not for every key press that keeps it.
function ShowText(label, text) {
    if (label.textContent !== text) {
        label.textContent = text;
    }
}

function Edit1Change() {
    const order = CheckedIndex(RadioGroup1Items);
    const [signedText, unsignedText, hexText, otherOrderText, reason] = Decode(Edit1.value, order);
    ShowResult(Edit2, signedText);
    ShowResult(Edit3, unsignedText);
    ShowResult(Edit4, hexText);
    ShowResult(Edit5, otherOrderText);
    ShowText(Label2, reason);
    // The other-order box is captioned with the byte order not chosen.
    const other = RadioGroup1Items.find((item) => !item.checked);
    ShowText(Label7, other.parentElement.textContent);
}

// The caption the other-order box has at start, for a return to the stored texts.
const storedOtherCaption = Label7.textContent;

// Nothing decodes while the page is built: every box starts empty.
ConnectTextChange(Edit1, Edit1Change);
// "change" fires when the selection moves to another item (click or arrow keys), never for a
// click on the item already selected.
for (const item of RadioGroup1Items) {
    item.addEventListener("change", Edit1Change);
}
ConnectEnterKeys(panel);
StartAfreshOnReturn(panel, () => {
    ShowText(Label2, "");
    ShowText(Label7, storedOtherCaption);
});
