// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
// The boxes the stored layout marks as narrower than their texts, whose first characters are the
// ones that matter (the converter window's narrow opcode boxes: the opcode bytes): each shows the
// start of its text whenever it does not have the focus. Entered by the keyboard (Tab,
// Shift+Tab) a box selects its whole text, as every box does, but from its end back to its start,
// so that the caret, and the view, stay at the start. While it has the focus the user may scroll
// it (a click, End, the arrow keys, Ctrl+A); when the focus leaves it, it shows its start again.

const narrowBoxes = pageViews.flatMap((view) => [...view.querySelectorAll(".keeps-start-in-view")]);

function SelectFromTheEnd(box) {
    box.setSelectionRange(0, box.value.length, "backward");
    box.scrollLeft = 0;
}

for (const box of narrowBoxes) {
    // A press of the pointer focuses the box and puts the caret where it lands.
    let pressed = false;
    box.addEventListener("pointerdown", () => {
        pressed = true;
    });
    box.addEventListener("focus", () => {
        if (!pressed) {
            SelectFromTheEnd(box);
            // Again before the next frame: WebKit selects the text of a box entered by the
            // keyboard only after its focus event, with the caret at the end.
            requestAnimationFrame(() => {
                const whole = box.selectionStart === 0 && box.selectionEnd === box.value.length;
                if (document.activeElement === box && whole) {
                    SelectFromTheEnd(box);
                }
            });
        }
        pressed = false;
    });
    box.addEventListener("blur", () => {
        pressed = false;
        box.scrollLeft = 0;
    });
    // A browser may still scroll a box to its caret after the focus has left it, as it draws the
    // key that moved the caret just before (Firefox does, on a busy machine): back to its start.
    box.addEventListener("scroll", () => {
        if (document.activeElement !== box && box.scrollLeft !== 0) {
            box.scrollLeft = 0;
        }
    });
}
