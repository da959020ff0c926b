// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
// The page's way into the windows' behaviour, one way for every window: the page opens a window's
// behaviour by the window's name, hands over its entries' texts and the choice on each change
// notification, and gets back what each control must show, as plain texts it reads out of the
// core's memory; and what its About view says. No behaviour lives in the page's script, and the
// page reads no structure whose layout it would have to know.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "kova/window/about.h"
#include "kova/window/form_behaviours.h"

namespace {

// A window of the page: its behaviour, what its controls hold as the page last handed it over,
// and the texts the page reads back.
struct PageWindow {
    std::unique_ptr<kova::window::FormBehaviour> behaviour;
    kova::window::Inputs inputs;
    std::string shown;
};

// Appends texts to what the page reads, each ended by a zero byte.
void Append(std::string& shown, std::string_view text) {
    shown.append(text);
    shown.push_back('\0');
}

}  // namespace

extern "C" {

// The behaviour of the window whose class name is the `length` bytes at `form`; null for a name no
// window has. The page keeps each window it opens for as long as it is open itself.
EMSCRIPTEN_KEEPALIVE PageWindow* KovaOpenWindow(const char* form, std::size_t length) {
    std::unique_ptr<kova::window::FormBehaviour> behaviour =
        kova::window::BehaviourOf(std::string_view(form, length));
    if (!behaviour) {
        return nullptr;
    }
    auto window = std::make_unique<PageWindow>();
    window->inputs.texts.resize(behaviour->Entries().size());
    window->behaviour = std::move(behaviour);
    return window.release();
}

// The names of the window's entries, in the order the page hands over their texts: the texts
// at KovaShown, each ended by a zero byte. Returns the bytes they take.
EMSCRIPTEN_KEEPALIVE std::size_t KovaEntries(PageWindow* window) {
    window->shown.clear();
    for (const kova::window::StoredEntry& entry : window->behaviour->Entries()) {
        Append(window->shown, entry.name);
    }
    return window->shown.size();
}

// Room for `capacity` bytes of the UTF-8 text of entry `entry`, which the page writes there and
// then cuts to what it wrote with KovaEntryWritten. The room is kept for the next change.
EMSCRIPTEN_KEEPALIVE char* KovaEntryText(PageWindow* window, std::size_t entry,
                                         std::size_t capacity) {
    std::string& text = window->inputs.texts.at(entry);
    text.resize(capacity);
    return text.data();
}

EMSCRIPTEN_KEEPALIVE void KovaEntryWritten(PageWindow* window, std::size_t entry,
                                           std::size_t length) {
    window->inputs.texts.at(entry).resize(length);
}

// After a change notification of an entry or the choice (`itemIndex`, -1 when no item is
// selected), with the entries' texts handed over: what the controls must show, at KovaShown as
// triples of zero-ended texts: the control's name, "text" or "visible", and the new text or
// "1"/"0". Returns the bytes they take; none when nothing really changed.
EMSCRIPTEN_KEEPALIVE std::size_t KovaChanged(PageWindow* window, int itemIndex) {
    window->inputs.itemIndex = itemIndex;
    const kova::window::Changes changes = window->behaviour->Changed(window->inputs);
    window->shown.clear();
    for (const kova::window::ControlChange& change : changes) {
        Append(window->shown, change.control);
        if (change.aspect == kova::window::ControlChange::Aspect::Visible) {
            Append(window->shown, "visible");
            Append(window->shown, change.visible ? "1" : "0");
        } else {
            Append(window->shown, "text");
            Append(window->shown, change.text);
        }
    }
    return window->shown.size();
}

// Where the texts of the last KovaEntries or KovaChanged are; valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* KovaShown(const PageWindow* window) {
    return window->shown.data();
}

// The window's controls are back at their stored texts and choice.
EMSCRIPTEN_KEEPALIVE void KovaRestart(PageWindow* window) { window->behaviour->Restart(); }

// What the page's About link and view say, into the `capacity` bytes at `shown` when they fit:
// the link's text, the title, the name and version, then each line, each ended by a zero byte.
// Returns the bytes they take either way, for the page to call again with room enough.
EMSCRIPTEN_KEEPALIVE std::size_t KovaAbout(char* shown, std::size_t capacity) {
    const kova::window::About about = kova::window::AboutOf(kova::window::Edition::Web);
    std::string texts;
    Append(texts, kova::window::AboutItemText);
    Append(texts, about.title);
    Append(texts, about.nameAndVersion);
    for (const std::string& line : about.lines) {
        Append(texts, line);
    }
    if (texts.size() <= capacity) {
        std::copy(texts.begin(), texts.end(), shown);
    }
    return texts.size();
}

}  // extern "C"
