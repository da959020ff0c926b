// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
// The window's behaviour: every change of an entry, and every new Write/Read choice, runs a
// conversion in the compiled core and writes its results into the boxes. Runs once the controls
// are in the page, with `coreModule`, the compiled core, and the helpers of entries.js in scope.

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
// block serves every conversion; an entry holds at most its maximum length, and only a longer
// text set by a script needs a larger block.
const conversionBlock = CoreBlock();

function ConversionBlock(textLength) {
    return conversionBlock(SHOWN_SIZE + Math.max(textLength, 2 * TEXT_LENGTH));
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
    return CheckedIndex(RadioGroup1Items);
}

// ShowResult leaves a box that is not focused showing the start of its new text: in the narrow
// opcode boxes, the opcode bytes.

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

// Nothing converts while the page is built: the boxes keep their stored texts until the first
// change.
ConnectTextChange(Edit1, Edit1Change);
ConnectTextChange(Edit6, Edit6Change);
// "change" fires when the selection moves to another item (click or arrow keys), never for a
// click on the item already selected.
for (const item of RadioGroup1Items) {
    item.addEventListener("change", Edit1Change);
}
ConnectEnterKeys(control("TForm1"));
StartAfreshOnReturn(control("TForm1"), () => {
    Label1.hidden = true;
});
