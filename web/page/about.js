// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
// The About view, over the window while the address names it (#About), as the licences cover it:
// the program's name and release, what it is, its licence, where its third-party notices are and
// the project's address, in the words the core has for every edition. Its link below the window
// shows once the view holds them. Escape in it goes back to the window, as its link back does.
// Runs once the page is built, before the page moves to the view its address names (views.js),
// with `coreModule`, the compiled core, in scope.

const aboutView = document.getElementById("About");

// The zero-ended texts the core writes: the link's text, the title, name and version, then the
// lines.
function AboutTexts() {
    let capacity = 512;
    for (;;) {
        const at = coreModule._malloc(capacity);
        if (at === 0) {
            throw new RangeError(`no memory for ${capacity} bytes of the About view`);
        }
        const size = coreModule._KovaAbout(at, capacity) >>> 0;
        const texts = size <= capacity
            ? new TextDecoder().decode(coreModule.HEAPU8.subarray(at, at + size - 1)).split("\0")
            : null;
        coreModule._free(at);
        if (texts) {
            return texts;
        }
        capacity = size;
    }
}

const [aboutItem, aboutTitle, nameAndVersion, ...aboutLines] = AboutTexts();
aboutView.querySelector("h1").textContent = aboutTitle;
const aboutText = aboutView.querySelector("#AboutText");
for (const line of [nameAndVersion, ...aboutLines]) {
    const paragraph = document.createElement("p");
    paragraph.textContent = line;
    aboutText.append(paragraph);
}
const aboutLink = document.getElementById("AboutLink");
aboutLink.textContent = aboutItem;
aboutLink.hidden = false;

document.addEventListener("keydown", (event) => {
    const modified = event.ctrlKey || event.altKey || event.metaKey || event.shiftKey;
    if (event.key === "Escape" && !modified && !event.isComposing && location.hash === "#About") {
        event.preventDefault();
        document.getElementById("AboutBack").click();
    }
});
