// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#include "kova/window/form_behaviour.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace kova::window {

// Turns change notifications into handler calls by comparing the texts and choice passed in with
// those last seen. Construction fills that memory through Restart, and Changed then updates it as
// it calls the derived class's EntryChange and ChoiceChange, which can read an entry by name
// through Text. The entries are held as a span, so the array behind them must outlive the object.
FormBehaviour::FormBehaviour(std::string_view form, std::span<const StoredEntry> entries,
                             int storedItemIndex)
    : form_(form), entries_(entries), storedItemIndex_(storedItemIndex), itemSeen_(0) {
    Restart();
}

void FormBehaviour::Restart() {
    textsSeen_.clear();
    std::transform(entries_.begin(), entries_.end(), std::back_inserter(textsSeen_),
                   [](const StoredEntry& entry) { return std::string(entry.text); });
    itemSeen_ = storedItemIndex_;
}

Changes FormBehaviour::Changed(const Inputs& now) {
    Changes changes;
    const auto append = [&changes](Changes more) {
        for (ControlChange& change : more) {
            changes.push_back(std::move(change));
        }
    };
    for (std::size_t entry = 0; entry < entries_.size(); ++entry) {
        // A list shorter than the entries counts as empty texts for the missing ones, so it is
        // never read past its end.
        const std::string_view text =
            entry < now.texts.size() ? std::string_view(now.texts[entry]) : std::string_view();
        if (text != textsSeen_[entry]) {
            // Stored along with the handler call, so a repeated notification finds no difference:
            // after "0" becomes "12", a second "12" runs nothing.
            textsSeen_[entry] = text;
            append(EntryChange(entry, now));
        }
    }
    // Compared after the entries, so when both changed in one call the choice's changes come last
    // and win for a control written twice.
    if (now.itemIndex != itemSeen_) {
        itemSeen_ = now.itemIndex;
        append(ChoiceChange(now));
    }
    return changes;
}

std::string_view FormBehaviour::Text(const Inputs& now, std::string_view name) const {
    const auto entry = std::find_if(entries_.begin(), entries_.end(),
                                    [name](const StoredEntry& e) { return e.name == name; });
    if (entry == entries_.end()) {
        return {};
    }
    const auto index = static_cast<std::size_t>(std::distance(entries_.begin(), entry));
    // The view points into `now`, so it must not be kept beyond the caller's Inputs.
    return index < now.texts.size() ? std::string_view(now.texts[index]) : std::string_view();
}

}  // namespace kova::window
