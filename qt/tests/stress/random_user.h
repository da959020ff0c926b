// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

// The user: one random action per step.

#include <QLineEdit>
#include <QRadioButton>
#include <QString>
#include <QWidget>
#include <Qt>
#include <cstdint>
#include <vector>

#include "random_input.h"
#include "tform1.h"

namespace stress {

inline constexpr int StepsPerSeed = 2500;
inline constexpr int HugePastesPerSeed = 3;

class User {
public:
    User(TForm1& form, std::uint64_t seed);

    // Runs one action and says what it did.
    QString Act(int step);

    int HugePastes() const { return hugePastes_; }
    int KeyboardChoiceMoves() const { return keyboardChoiceMoves_; }
    int MouseChoiceMoves() const { return mouseChoiceMoves_; }

private:
    QLineEdit* Entry();
    static QString On(const QWidget* widget, const QString& what);

    QString TypeAsciiCharacter();
    // A text is typed one key per step, so that every step is a single user event: two keys
    // could change an entry and change it back.
    QString StartTyping();
    QString TypeNextKey();
    // QTest::keyClicks takes ASCII only: anything else comes as a key event carrying the text,
    // as an input method or a compose key delivers it.
    QString TypeAnyText();
    Qt::Key RandomKey();
    QString PressRandomKey();
    QString PressShortcut();
    bool HugePasteAt(int step) const;
    // An input method shows a preedit text while composing, then commits, possibly replacing
    // characters around the cursor, or cancels with an empty preedit. Each event is a step of
    // its own: composing over a selection already removes it.
    QString UseInputMethod();
    QString PasteFromClipboard();
    QString InsertText();
    // Selects some characters and types or pastes the very same ones over them: the text stays
    // as it was, although QLineEdit signals a change.
    QString RetypeSelection();
    QString HugePaste();
    QString SelectPart();
    QString MoveCursor();
    QString ClickInEntry();
    // The result boxes are read-only: keys, pastes and input methods must leave them alone.
    QString HitReadOnlyBox();
    QRadioButton* ChoiceButton();
    QString ClickChoice();
    // Arrow keys move the choice inside the group; space selects the focused button.
    QString KeyInChoice();

    TForm1& form_;
    Dice dice_;
    std::vector<int> hugePasteSteps_;
    // The entry an input method is composing in, if any.
    QLineEdit* composing_ = nullptr;
    // The rest of a text being typed, one key per step.
    QLineEdit* typingInto_ = nullptr;
    QString typing_;
    int hugePastes_ = 0;
    int keyboardChoiceMoves_ = 0;
    int mouseChoiceMoves_ = 0;
};

}  // namespace stress
