// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kova/window/control_change.h"
#include "kova/window/stored_entry.h"

namespace kova::window {

// What a person can change in a window, as its controls hold it now.
struct Inputs {
    // The text of each entry in UTF-8, in the order of the window's Entries().
    std::vector<std::string> texts;
    // The item selected in the window's choice; -1 when none is.
    int itemIndex = -1;
};

// A window's behaviour, over the texts and the choice its controls hold: on each change it
// decides which handler runs and what each control must then show. It keeps what it last saw of
// the entries and the choice, because toolkits notify more than real changes (an edit that types
// a selected character over with itself, a click on the item already selected): those change no
// entry, so they run no handler. Everything else it knows comes from the stored layout.
class FormBehaviour {
public:
    FormBehaviour(const FormBehaviour&) = delete;
    FormBehaviour& operator=(const FormBehaviour&) = delete;
    FormBehaviour(FormBehaviour&&) = delete;
    FormBehaviour& operator=(FormBehaviour&&) = delete;
    virtual ~FormBehaviour() = default;

    // The window's class name in the stored layout ("TForm1").
    [[nodiscard]] std::string_view Form() const { return form_; }
    // The entries whose texts Inputs holds, in its order, with their stored texts.
    [[nodiscard]] std::span<const StoredEntry> Entries() const { return entries_; }

    // Call after any change notification of an entry or of the choice, with what the controls
    // hold now: runs the handler of what really changed and returns what the controls must show.
    [[nodiscard]] Changes Changed(const Inputs& now);

    // The window's controls are back at their stored texts and choice (a page brought back as
    // it was first shown): what it saw starts again from there.
    void Restart();

protected:
    FormBehaviour(std::string_view form, std::span<const StoredEntry> entries, int storedItemIndex);

    // The handler of a real change of the entry Entries()[entry], and of the choice.
    [[nodiscard]] virtual Changes EntryChange(std::size_t entry, const Inputs& now) const = 0;
    [[nodiscard]] virtual Changes ChoiceChange(const Inputs& now) const = 0;

    // The text of the entry `name` in `now`; empty for an entry the window does not have.
    [[nodiscard]] std::string_view Text(const Inputs& now, std::string_view name) const;

private:
    std::string_view form_;
    std::span<const StoredEntry> entries_;
    int storedItemIndex_;
    std::vector<std::string> textsSeen_;
    int itemSeen_;
};

}  // namespace kova::window
