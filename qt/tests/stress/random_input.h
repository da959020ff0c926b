// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

// Random, hostile input: characters, texts, keys and shortcuts.

#include <QString>
#include <Qt>
#include <QtGlobal>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <random>

namespace stress {

void AppendCodePoint(QString& text, char32_t code);

class Dice {
public:
    explicit Dice(std::uint64_t seed) : engine_(seed) {}

    int Below(int count) { return std::uniform_int_distribution<int>(0, count - 1)(engine_); }
    int Between(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(engine_);
    }
    qsizetype Between(qsizetype low, qsizetype high) {
        return std::uniform_int_distribution<qsizetype>(low, high)(engine_);
    }
    bool Chance(double probability) { return std::bernoulli_distribution(probability)(engine_); }
    template <typename Distribution>
    auto Draw(Distribution& distribution) {
        return distribution(engine_);
    }

    template <typename Container>
    const auto& Pick(const Container& items) {
        return items[static_cast<std::size_t>(Below(static_cast<int>(std::size(items))))];
    }

    char NumberCharacter();
    char PrintableAscii();
    char32_t HostileCodePoint();

    // A number as an engineer might type it, or one at the edges of the 32-bit range.
    QString NumberLikeText();
    QString AsciiText(int maxLength);
    QString HostileText(int maxCodePoints);
    // Mostly NUL characters behind a short head that decides what lands in an entry.
    QString HugeText(qsizetype length);

    Qt::KeyboardModifiers Modifiers();

private:
    std::mt19937_64 engine_;
};

// Keys that carry no character of their own. Qt::Key_Menu is left out: it could open a modal
// context menu.
inline constexpr std::array SpecialKeys{
    Qt::Key_Backspace, Qt::Key_Delete,  Qt::Key_Home,        Qt::Key_End,         Qt::Key_Left,
    Qt::Key_Right,     Qt::Key_Up,      Qt::Key_Down,        Qt::Key_PageUp,      Qt::Key_PageDown,
    Qt::Key_Insert,    Qt::Key_Return,  Qt::Key_Enter,       Qt::Key_Escape,      Qt::Key_Tab,
    Qt::Key_Backtab,   Qt::Key_Clear,   Qt::Key_Direction_L, Qt::Key_Direction_R, Qt::Key_F1,
    Qt::Key_F2,        Qt::Key_F10,     Qt::Key_F35,         Qt::Key_Shift,       Qt::Key_Control,
    Qt::Key_Alt,       Qt::Key_Meta,    Qt::Key_AltGr,       Qt::Key_CapsLock,    Qt::Key_NumLock,
    Qt::Key_Help,      Qt::Key_Print,   Qt::Key_Pause,       Qt::Key_Select,      Qt::Key_Cancel,
    Qt::Key_Undo,      Qt::Key_Redo,    Qt::Key_Copy,        Qt::Key_Cut,         Qt::Key_Paste,
    Qt::Key_Back,      Qt::Key_Forward, Qt::Key_Dead_Grave,  Qt::Key_Dead_Acute,  Qt::Key_unknown,
};

struct Shortcut {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

// Editing and selecting shortcuts of the usual keyboard schemes.
inline const std::array Shortcuts{
    Shortcut{Qt::Key_A, Qt::ControlModifier},
    Shortcut{Qt::Key_Z, Qt::ControlModifier},
    Shortcut{Qt::Key_Y, Qt::ControlModifier},
    Shortcut{Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier},
    Shortcut{Qt::Key_X, Qt::ControlModifier},
    Shortcut{Qt::Key_C, Qt::ControlModifier},
    Shortcut{Qt::Key_V, Qt::ControlModifier},
    Shortcut{Qt::Key_K, Qt::ControlModifier},
    Shortcut{Qt::Key_U, Qt::ControlModifier},
    Shortcut{Qt::Key_Insert, Qt::ShiftModifier},
    Shortcut{Qt::Key_Insert, Qt::ControlModifier},
    Shortcut{Qt::Key_Delete, Qt::ShiftModifier},
    Shortcut{Qt::Key_Delete, Qt::ControlModifier},
    Shortcut{Qt::Key_Backspace, Qt::ControlModifier},
    Shortcut{Qt::Key_Backspace, Qt::AltModifier},
    Shortcut{Qt::Key_Left, Qt::ControlModifier},
    Shortcut{Qt::Key_Right, Qt::ControlModifier},
    Shortcut{Qt::Key_Left, Qt::ShiftModifier},
    Shortcut{Qt::Key_Right, Qt::ShiftModifier},
    Shortcut{Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier},
    Shortcut{Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier},
    Shortcut{Qt::Key_Home, Qt::ShiftModifier},
    Shortcut{Qt::Key_End, Qt::ShiftModifier},
};

// The text a keyboard sends along with a key, as X11 does.
QString KeyText(Qt::Key key, Qt::KeyboardModifiers modifiers);

}  // namespace stress
