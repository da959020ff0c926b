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

// The core reads single-byte text. A UTF-16 code unit above 0xFF becomes '?', so it stops the
// reading at its own position like any other bad character.
function EntryBytes(text) {
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) {
        const unit = text.charCodeAt(i);
        bytes[i] = unit <= 0xff ? unit : NO_SINGLE_BYTE_FORM;
    }
    return bytes;
}

// Hands the entry text to a conversion of the core and reads back what it shows.
function Convert(text, conversion) {
    const bytes = EntryBytes(text);
    const block = coreModule._malloc(SHOWN_SIZE + bytes.length);
    try {
        const textAt = block + SHOWN_SIZE;
        coreModule.HEAPU8.set(bytes, textAt);
        conversion(textAt, bytes.length, block);
        const heap = coreModule.HEAPU8;
        // A text shorter than its field ends at its first zero byte.
        const readText = (offset) => {
            const field = heap.subarray(block + offset, block + offset + TEXT_LENGTH);
            const end = field.indexOf(0);
            return String.fromCharCode(...(end < 0 ? field : field.subarray(0, end)));
        };
        return {
            deviceText: readText(0),
            siemensText: readText(TEXT_LENGTH),
            tooBig: heap[block + 2 * TEXT_LENGTH] !== 0,
        };
    } finally {
        coreModule._free(block);
    }
}

// -1 when nothing is selected.
function ItemIndex() {
    return RadioGroup1Items.findIndex((item) => item.checked);
}

// A box not focused shows the start of its new text: in the narrow opcode boxes, the opcode
// bytes.
function ShowResult(box, text) {
    box.value = text;
}

function Edit1Change() {
    const result = Convert(Edit1.value, (text, length, shown) =>
        coreModule._KovaConvertOpcode(text, length, ItemIndex(), shown));
    Label1.hidden = !result.tooBig;
    ShowResult(Edit2, result.siemensText);
    ShowResult(Edit5, result.deviceText);
}

function Edit6Change() {
    const result = Convert(Edit6.value, (text, length, shown) =>
        coreModule._KovaConvertOperand(text, length, shown));
    Label1.hidden = !result.tooBig;
    ShowResult(Edit8, result.deviceText);
    ShowResult(Edit9, result.siemensText);
}

// Runs the handler on each real change of the entry's text, however it arrives (typing,
// deleting, pasting, cutting, undo, drag and drop). An edit that leaves the text as it was
// (a selected character typed over with itself) changes nothing, so it converts nothing.
function ConnectTextChange(entry, handler) {
    let shown = entry.value;
    entry.addEventListener("input", () => {
        if (entry.value !== shown) {
            shown = entry.value;
            handler();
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
// From here on the page converts: the benchmark reads this moment on the page's own clock.
performance.mark("kova-ready");
