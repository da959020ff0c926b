// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#include "kova/window/about.h"

#include <string_view>

namespace kova::window {

namespace {

// From the build: the project's name, version, description and home address (CMake's
// project()); the address is empty where the build was given none of its own.
constexpr const char* Name = KOVA_PROJECT_NAME;
constexpr const char* Version = KOVA_PROJECT_VERSION;
constexpr const char* Description = KOVA_PROJECT_DESCRIPTION;
constexpr const char* HomePage = KOVA_PROJECT_HOMEPAGE;

std::string_view NoticesPlace(Edition edition) {
    switch (edition) {
    case Edition::Linux:
        return "Third-party notices: /usr/share/doc/kova-pb-dp/copyright";
    case Edition::Windows:
        return "Third-party notices: THIRD-PARTY-NOTICES.txt beside kova-pb-dp.exe";
    case Edition::Web:
        return "Third-party notices: the Licences link below the window";
    }
    return {};
}

}  // namespace

About AboutOf(Edition edition) {
    About about{"About " + std::string(Name),
                std::string(Name) + " " + std::string(Version),
                {std::string(Description), "Free software under the MIT licence.",
                 std::string(NoticesPlace(edition))}};
    if (!std::string_view(HomePage).empty()) {
        about.lines.emplace_back(HomePage);
    }
    return about;
}

std::string About::Text() const {
    std::string text = nameAndVersion;
    for (const std::string& line : lines) {
        text += '\n';
        text += line;
    }
    return text;
}

}  // namespace kova::window
