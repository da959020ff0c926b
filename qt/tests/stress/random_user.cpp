// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#include "random_user.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QPoint>
#include <QTest>
#include <algorithm>
#include <array>
#include <random>

#include "window_state.h"

namespace stress {

namespace {

// Plays a user at the form, one action a step, and returns a line telling what was done. Act picks
// the action: a huge paste on the steps set aside for it, then an open composition or a half-typed
// text, else a weighted draw. Each action picks a widget, gives it the focus, sends it events or
// calls it directly, and describes the result. Compositions and typed texts last over several
// steps, so their entry and remaining text are kept between calls. All choices come from the one
// seeded dice, so adding or reordering draws changes every later step of a seed.
constexpr qsizetype HugePasteLength = qsizetype{1} << 20;  // UTF-16 units

// An input method serves only a focus widget that asks for one, as QGuiApplication finds out
// with this query; a read-only box declines.
bool SendInputMethodEvent(QWidget* widget, QInputMethodEvent& event) {
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QApplication::sendEvent(widget, &query);
    // False means the event was not sent at all; callers report it as declined.
    if (!query.value(Qt::ImEnabled).toBool()) {
        return false;
    }
    QApplication::sendEvent(widget, &event);
    return true;
}

// Within this unnamed namespace it hides stress::Shown, so the text's form is called by that name.
QString Shown(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text) {
    // The text goes in last, so a percent sign and digit within it are not taken for a
    // placeholder.
    return QStringLiteral("key 0x%1 modifiers 0x%2 text %3")
        .arg(static_cast<unsigned>(key), 0, 16)
        .arg(static_cast<unsigned>(modifiers.toInt()), 0, 16)
        .arg(stress::Shown(text));
}

// Act casts the drawn index straight to this type, so a new action needs its weight at the same
// position in ActionWeights and a case in Act's switch.
enum class Action {
    TypeAsciiCharacter,
    TypeAsciiText,
    TypeAnyText,
    PressRandomKey,
    PressShortcut,
    UseInputMethod,
    PasteFromClipboard,
    InsertText,
    RetypeSelection,
    SelectPart,
    MoveCursor,
    ClickInEntry,
    HitReadOnlyBox,
    ClickChoice,
    KeyInChoice,
};

// How often each action comes, in the order above.
constexpr std::array ActionWeights{10, 6, 6, 12, 12, 3, 5, 2, 3, 5, 2, 3, 2, 4, 4};

}  // namespace

User::User(TForm1& form, std::uint64_t seed) : form_(form), dice_(seed) {
    // One in each equal share of the steps, so they never coincide.
    constexpr int Share = StepsPerSeed / HugePastesPerSeed;
    for (int i = 0; i < HugePastesPerSeed; ++i) {
        // With shares of 100 steps, paste 0 would fall on one of steps 0 to 99 and paste 1 on one
        // of 100 to 199.
        hugePasteSteps_.push_back(i * Share + dice_.Below(Share));
    }
}

QString User::Act(int step) {
    // Tested first, so neither a composition nor a half-typed text can push a huge paste off its
    // step.
    if (HugePasteAt(step)) {
        return HugePaste();
    }
    // Most input methods hold the keyboard while they compose; some let the keys they do
    // not handle through.
    if (composing_ != nullptr && dice_.Chance(0.7)) {
        return UseInputMethod();
    }
    // A started text goes on by one key a step until it is used up; just huge pastes and input
    // method steps come between its keys.
    if (!typing_.isEmpty()) {
        return TypeNextKey();
    }
    // The weights add up to 79, so a shortcut, weighing 12, comes in about 15 of 100 steps that
    // get this far.
    std::discrete_distribution<int> actions(ActionWeights.begin(), ActionWeights.end());
    switch (static_cast<Action>(dice_.Draw(actions))) {
    case Action::TypeAsciiCharacter:
        return TypeAsciiCharacter();
    case Action::TypeAsciiText:
        return StartTyping();
    case Action::TypeAnyText:
        return TypeAnyText();
    case Action::PressRandomKey:
        return PressRandomKey();
    case Action::PressShortcut:
        return PressShortcut();
    case Action::UseInputMethod:
        return UseInputMethod();
    case Action::PasteFromClipboard:
        return PasteFromClipboard();
    case Action::InsertText:
        return InsertText();
    case Action::RetypeSelection:
        return RetypeSelection();
    case Action::SelectPart:
        return SelectPart();
    case Action::MoveCursor:
        return MoveCursor();
    case Action::ClickInEntry:
        return ClickInEntry();
    case Action::HitReadOnlyBox:
        return HitReadOnlyBox();
    case Action::ClickChoice:
        return ClickChoice();
    case Action::KeyInChoice:
        return KeyInChoice();
    }
    // No draw leads here: fifteen weights yield 0 to 14, and each has its case.
    return {};
}

// Picks either entry with equal chance and moves the focus there, so the events that follow reach
// a focused widget.
QLineEdit* User::Entry() {
    QLineEdit* entry = dice_.Chance(0.5) ? form_.Edit1 : form_.Edit6;
    entry->setFocus(Qt::MouseFocusReason);
    return entry;
}

QString User::On(const QWidget* widget, const QString& what) {
    return widget->objectName() + QStringLiteral(": ") + what;
}

QString User::TypeAsciiCharacter() {
    QLineEdit* entry = Entry();
    const char character = dice_.Chance(0.7) ? dice_.NumberCharacter() : dice_.PrintableAscii();
    QTest::keyClick(entry, character);
    return On(entry, QStringLiteral("type '%1'").arg(QChar::fromLatin1(character)));
}

// Sends the first key at once and leaves the rest in typing_ for the next steps. AsciiText gives
// at least one character, as TypeNextKey needs.
QString User::StartTyping() {
    typingInto_ = Entry();
    typing_ = dice_.AsciiText(14);
    return TypeNextKey();
}

QString User::TypeNextKey() {
    // A huge paste or an input method step since the last key may have left the focus on the other
    // entry.
    typingInto_->setFocus(Qt::OtherFocusReason);
    const QChar key = typing_.front();
    // Taken off before the key is sent, so the size reported below is what remains; the step that
    // sends the last key empties typing_ and frees Act to draw again.
    typing_.remove(0, 1);
    QTest::keyClick(typingInto_, key.toLatin1());
    return On(typingInto_,
              QStringLiteral("type '%1' (%2 more to type)").arg(key).arg(typing_.size()));
}

QString User::TypeAnyText() {
    QLineEdit* entry = Entry();
    // Three times in ten a single key event carries up to three code points, otherwise one hostile
    // code point, which may be two UTF-16 units.
    const QString text = dice_.Chance(0.3) ? dice_.HostileText(3) : [this] {
        QString single;
        AppendCodePoint(single, dice_.HostileCodePoint());
        return single;
    }();
    // Qt's key codes from 0xA0 to 0xFF equal the Latin-1 characters, so 0xE9 goes out with its own
    // key code; other text has no such code and goes with Key_unknown.
    const auto key = text.size() == 1 && text[0].unicode() >= 0xA0 && text[0].unicode() <= 0xFF
                         ? static_cast<Qt::Key>(text[0].unicode())
                         : Qt::Key_unknown;
    // Ctrl and Alt together are how Windows reports AltGr, so here they come with text that is
    // meant to be typed.
    const Qt::KeyboardModifiers modifiers =
        dice_.Chance(0.1) ? Qt::AltModifier | Qt::ControlModifier : Qt::NoModifier;
    QTest::sendKeyEvent(QTest::Click, entry, key, text, modifiers);
    return On(entry, QStringLiteral("press ") + Shown(key, modifiers, text));
}

// One third each: the ASCII range, the Latin-1 range and the special keys. The ASCII range
// includes 0x61 to 0x7A, for which Qt names no key; KeyText passes such a code on as its
// character.
Qt::Key User::RandomKey() {
    switch (dice_.Below(3)) {
    case 0:
        return static_cast<Qt::Key>(dice_.Between(Qt::Key_Space, Qt::Key_AsciiTilde));
    case 1:
        return static_cast<Qt::Key>(dice_.Between(Qt::Key_nobreakspace, Qt::Key_ydiaeresis));
    default:
        return dice_.Pick(SpecialKeys);
    }
}

QString User::PressRandomKey() {
    QLineEdit* entry = Entry();
    const Qt::Key key = RandomKey();
    const Qt::KeyboardModifiers modifiers = dice_.Modifiers();
    // Now and then a key arrives with text that does not belong to it.
    const QString text = dice_.Chance(0.1) ? dice_.HostileText(2) : KeyText(key, modifiers);
    QTest::sendKeyEvent(QTest::Click, entry, key, text, modifiers);
    return On(entry, QStringLiteral("press ") + Shown(key, modifiers, text));
}

QString User::PressShortcut() {
    QLineEdit* entry = Entry();
    const Shortcut& shortcut = dice_.Pick(Shortcuts);
    // KeyText supplies the control character for Ctrl with a letter, such as 0x01 for Ctrl+A, so
    // the event carries text as well as its key.
    const QString text = KeyText(shortcut.key, shortcut.modifiers);
    QTest::sendKeyEvent(QTest::Click, entry, shortcut.key, text, shortcut.modifiers);
    return On(entry, QStringLiteral("press ") + Shown(shortcut.key, shortcut.modifiers, text));
}

bool User::HugePasteAt(int step) const {
    return std::find(hugePasteSteps_.begin(), hugePasteSteps_.end(), step) != hugePasteSteps_.end();
}

QString User::UseInputMethod() {
    // An open composition goes on in the entry that holds it; only without one is an entry drawn.
    QLineEdit* entry = composing_ != nullptr ? composing_ : Entry();
    entry->setFocus(Qt::OtherFocusReason);
    if (dice_.Chance(0.4)) {
        // An empty preedit, one time in five, cancels the composition: the line setting composing_
        // below then clears it.
        const QString preedit = dice_.Chance(0.2) ? QString() : dice_.HostileText(4);
        QInputMethodEvent composing(preedit, {});
        if (!SendInputMethodEvent(entry, composing)) {
            composing_ = nullptr;
            return On(entry, QStringLiteral("declines input methods"));
        }
        composing_ = preedit.isEmpty() ? nullptr : entry;
        return On(entry, QStringLiteral("input method preedit ") + Shown(preedit));
    }
    // A commit ends the composition, so this is cleared even if the entry then declines the event.
    composing_ = nullptr;
    const QString commit = dice_.Chance(0.1) ? QString() : dice_.HostileText(4);
    // Cursor and length are read before the event goes out, since the replaced range is measured
    // against the text as it stands now.
    const int cursor = entry->cursorPosition();
    const int length = static_cast<int>(entry->text().size());
    // Replacing is measured from the cursor in the text as the input method sees it; Qt
    // removes a selection before it replaces, which would shift that measure.
    const bool replacing = !entry->hasSelectedText() && dice_.Chance(0.3);
    // The range stays within the text. With 10 units and the cursor at 4, from lies between -4 and
    // 6; at -2 the range starts at unit 2 and may cover 0 to 8 units.
    const int from = replacing ? dice_.Between(-cursor, length - cursor) : 0;
    const int replaced = replacing ? dice_.Between(0, length - cursor - from) : 0;
    QInputMethodEvent committing;
    committing.setCommitString(commit, from, replaced);
    if (!SendInputMethodEvent(entry, committing)) {
        return On(entry, QStringLiteral("declines input methods"));
    }
    return On(entry, QStringLiteral("input method commit %1 replacing %2 from %3")
                         .arg(Shown(commit))
                         .arg(replaced)
                         .arg(from));
}

QString User::PasteFromClipboard() {
    QLineEdit* entry = Entry();
    const QString text = dice_.Chance(0.5) ? dice_.HostileText(12) : dice_.AsciiText(16);
    // Set right before the key, so the paste takes this text and not what an earlier step left or
    // copied.
    QApplication::clipboard()->setText(text);
    const bool shiftInsert = dice_.Chance(0.3);
    // Ctrl+V carries the control character 0x16, as KeyText would give it; Shift+Insert carries no
    // text.
    QTest::sendKeyEvent(QTest::Click, entry, shiftInsert ? Qt::Key_Insert : Qt::Key_V,
                        shiftInsert ? QString() : QStringLiteral("\x16"),
                        shiftInsert ? Qt::ShiftModifier : Qt::ControlModifier);
    return On(entry, QStringLiteral("paste %1 with %2")
                         .arg(Shown(text), shiftInsert ? "shift+Insert" : "ctrl+V"));
}

QString User::InsertText() {
    QLineEdit* entry = Entry();
    const QString text = dice_.Chance(0.1) ? QString() : dice_.HostileText(12);
    // Goes in without a key event or the clipboard. insert() also deletes the selection, so an
    // empty text can still change the entry.
    entry->insert(text);
    return On(entry, QStringLiteral("insert() ") + Shown(text));
}

// Puts a piece of the entry's text over itself, by key or by paste, so the entry is edited though
// its text may end up the same.
QString User::RetypeSelection() {
    QLineEdit* entry = Entry();
    const int length = static_cast<int>(entry->text().size());
    // An empty entry has no unit to select, and the range 0 to -1 below would be invalid.
    if (length == 0) {
        return On(entry, QStringLiteral("nothing to retype"));
    }
    const int start = dice_.Between(0, length - 1);
    // At most three units and never past the end: with 5 units and a start at 3, one or two are
    // selected.
    const int selected = dice_.Between(1, std::min(3, length - start));
    entry->setSelection(start, selected);
    const QString text = entry->selectedText();
    // keyClick takes a plain char, so only printable ASCII can be typed back; other text goes
    // through the clipboard.
    const bool ascii = std::all_of(text.begin(), text.end(), [](QChar unit) {
        return unit.unicode() >= 0x20 && unit.unicode() < 0x7F;
    });
    // Typed over a longer selection, the first key would change the text.
    if (ascii && selected == 1 && dice_.Chance(0.7)) {
        QTest::keyClick(entry, text.front().toLatin1());
        return On(entry, QStringLiteral("setSelection(%1, %2), type %3")
                             .arg(start)
                             .arg(selected)
                             .arg(Shown(text)));
    }
    QApplication::clipboard()->setText(text);
    QTest::sendKeyEvent(QTest::Click, entry, Qt::Key_V, QStringLiteral("\x16"),
                        Qt::ControlModifier);
    return On(entry, QStringLiteral("setSelection(%1, %2), paste %3 with ctrl+V")
                         .arg(start)
                         .arg(selected)
                         .arg(Shown(text)));
}

QString User::HugePaste() {
    ++hugePastes_;
    QLineEdit* entry = Entry();
    // The first huge paste always has the full 1048576 units, so each user that reaches it tries
    // that size; later ones range from 65536 up to it.
    const qsizetype length =
        hugePastes_ == 1 ? HugePasteLength : dice_.Between(HugePasteLength / 16, HugePasteLength);
    const QString text = dice_.HugeText(length);
    // Half go in directly by insert(), half through the clipboard and Ctrl+V.
    if (dice_.Chance(0.5)) {
        entry->insert(text);
        return On(entry, QStringLiteral("insert() ") + Shown(text));
    }
    QApplication::clipboard()->setText(text);
    QTest::sendKeyEvent(QTest::Click, entry, Qt::Key_V, QStringLiteral("\x16"),
                        Qt::ControlModifier);
    return On(entry, QStringLiteral("paste %1 with ctrl+V").arg(Shown(text)));
}

QString User::SelectPart() {
    QLineEdit* entry = Entry();
    const int length = static_cast<int>(entry->text().size());
    if (dice_.Chance(0.15)) {
        entry->selectAll();
        return On(entry, QStringLiteral("selectAll()"));
    }
    if (dice_.Chance(0.1)) {
        entry->deselect();
        return On(entry, QStringLiteral("deselect()"));
    }
    // A negative length selects backwards from the start.
    const int start = dice_.Between(0, length);
    // With 10 units and a start at 4, the length lies between -4 and 6, so the selection stays
    // within the text either way. Zero is possible and selects nothing.
    const int selected = dice_.Between(-start, length - start);
    entry->setSelection(start, selected);
    return On(entry, QStringLiteral("setSelection(%1, %2)").arg(start).arg(selected));
}

QString User::MoveCursor() {
    QLineEdit* entry = Entry();
    // The length itself is a valid position: behind the last character.
    const int position = dice_.Between(0, static_cast<int>(entry->text().size()));
    entry->setCursorPosition(position);
    return On(entry, QStringLiteral("setCursorPosition(%1)").arg(position));
}

QString User::ClickInEntry() {
    QLineEdit* entry = Entry();
    // Halfway down the entry and at least one pixel in from its left edge; the entry must be two
    // pixels wide or more for this range to hold.
    const QPoint where(dice_.Between(1, entry->width() - 1), entry->height() / 2);
    switch (dice_.Below(4)) {
    case 0:
        QTest::mouseClick(entry, Qt::LeftButton, {}, where);
        return On(entry, QStringLiteral("click at x %1").arg(where.x()));
    case 1:
        QTest::mouseClick(entry, Qt::LeftButton, Qt::ShiftModifier, where);
        return On(entry, QStringLiteral("shift+click at x %1").arg(where.x()));
    case 2: {
        // A double click selects a word, a third click everything.
        QTest::mouseClick(entry, Qt::LeftButton, {}, where);
        QTest::mouseDClick(entry, Qt::LeftButton, {}, where);
        QTest::mouseRelease(entry, Qt::LeftButton, {}, where);
        const bool triple = dice_.Chance(0.3);
        if (triple) {
            // Sent to the same point right after the double click, since Qt takes a third click
            // for a triple one only if it is near in time and place.
            QTest::mouseClick(entry, Qt::LeftButton, {}, where);
        }
        return On(
            entry,
            QStringLiteral("%1 click at x %2").arg(triple ? "triple" : "double").arg(where.x()));
    }
    default:
        // Pastes the selection clipboard where the platform has one.
        QTest::mouseClick(entry, Qt::MiddleButton, {}, where);
        return On(entry, QStringLiteral("middle click at x %1").arg(where.x()));
    }
}

// One time in five the box gets an input method commit, otherwise a key press.
QString User::HitReadOnlyBox() {
    QLineEdit* box = dice_.Pick(std::array{form_.Edit2, form_.Edit5, form_.Edit8, form_.Edit9});
    box->setFocus(Qt::MouseFocusReason);
    if (dice_.Chance(0.2)) {
        QInputMethodEvent committing;
        committing.setCommitString(dice_.HostileText(3));
        // Either the platform asks the box first, or a late commit lands after the focus
        // moved here from an entry.
        if (dice_.Chance(0.5)) {
            const bool sent = SendInputMethodEvent(box, committing);
            return On(box, QStringLiteral("input method commit %1 (%2)")
                               .arg(Shown(committing.commitString()),
                                    sent ? "sent" : "box declines input methods"));
        }
        // Sent without asking the box whether it takes input methods, unlike the branch above.
        QApplication::sendEvent(box, &committing);
        return On(box,
                  QStringLiteral("late input method commit ") + Shown(committing.commitString()));
    }
    // With its text selected, the box has something for a copy or cut key to act on.
    if (dice_.Chance(0.2)) {
        box->selectAll();
    }
    const bool shortcut = dice_.Chance(0.5);
    // Only the key is taken from the shortcut; Ctrl replaces the modifiers stored with it, so
    // Shift+Insert turns into Ctrl+Insert.
    const Qt::Key key = shortcut ? dice_.Pick(Shortcuts).key : RandomKey();
    const Qt::KeyboardModifiers modifiers =
        shortcut ? Qt::KeyboardModifiers(Qt::ControlModifier) : dice_.Modifiers();
    const QString text = KeyText(key, modifiers);
    QTest::sendKeyEvent(QTest::Click, box, key, text, modifiers);
    return On(box, QStringLiteral("press ") + Shown(key, modifiers, text));
}

QRadioButton* User::ChoiceButton() {
    return dice_.Chance(0.5) ? form_.RadioGroup1Write : form_.RadioGroup1Read;
}

QString User::ClickChoice() {
    QRadioButton* button = ChoiceButton();
    // Kept to tell whether the click moved the choice: clicking the button already checked, or
    // missing the click area, adds nothing to the count.
    const int before = CheckedChoice(form_);
    // Mostly in the middle; sometimes anywhere on the button, which may miss its click area.
    const QPoint where = dice_.Chance(0.7) ? button->rect().center()
                                           : QPoint(dice_.Between(0, button->width() - 1),
                                                    dice_.Between(0, button->height() - 1));
    QTest::mouseClick(button, Qt::LeftButton, {}, where);
    mouseChoiceMoves_ += CheckedChoice(form_) != before ? 1 : 0;
    return On(button, QStringLiteral("click at (%1, %2)").arg(where.x()).arg(where.y()));
}

QString User::KeyInChoice() {
    QRadioButton* button = ChoiceButton();
    button->setFocus(Qt::TabFocusReason);
    // Read after the focus is given, so only a move made by the key itself counts.
    const int before = CheckedChoice(form_);
    // Arrow keys can move the check to the other button, while Space and Select press the focused
    // one; moves made here are counted apart from those made by mouse.
    const Qt::Key key = dice_.Pick(std::array{Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right,
                                              Qt::Key_Space, Qt::Key_Select});
    const QString text = KeyText(key, {});
    QTest::sendKeyEvent(QTest::Click, button, key, text, Qt::NoModifier);
    keyboardChoiceMoves_ += CheckedChoice(form_) != before ? 1 : 0;
    return On(button, QStringLiteral("press ") + Shown(key, {}, text));
}

}  // namespace stress
