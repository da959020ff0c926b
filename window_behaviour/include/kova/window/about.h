// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

namespace kova::window {

// The editions, which keep the third-party notices in different places.
enum class Edition { Linux, Windows, Web };

// What the "About kova-pb-dp..." item shows, in every edition alike: the program's name and
// release, what it is, its licence, where the notices of what it holds from other projects are,
// and the project's home address when the build was given one. Nothing of it changes the
// converter window.
struct About {
    // "About kova-pb-dp": the caption of the box, and of the item without its "...".
    std::string title;
    // "kova-pb-dp 1.0.0": the name and the release's version.
    std::string nameAndVersion;
    // The other lines, in the order shown; the home address last, where there is one.
    std::vector<std::string> lines;

    // Everything as one text, a line each, as a plain message box shows it.
    [[nodiscard]] std::string Text() const;
};

[[nodiscard]] About AboutOf(Edition edition);

// The menu item and link that open it.
inline constexpr const char* AboutItemText = "About kova-pb-dp...";

}  // namespace kova::window
