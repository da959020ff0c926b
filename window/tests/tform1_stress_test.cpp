// Drives the window with thousands of random, hostile user actions: keys with and without text
// and modifiers, editing shortcuts, pastes of up to a mebibyte with NUL characters, text outside
// Latin-1 (astral characters, right-to-left scripts, combining marks, lone surrogates), input
// method compositions, selections, mouse clicks and Write/Read switches by mouse and keyboard.
//
// Each step is a single user action. After every step the entries hold at most 11 UTF-16 units, and
// each column of boxes shows what the core gives for the current entries if its handler ran in that
// step, and its old text if not. Which handler ran is told from the controls' signals alone: an
// entry's handler for each real change of its text, the opcode handler for each move of the
// Write/Read choice. On half of the steps the boxes and the warning get marker values first, so a
// handler that runs without cause shows even when it would write the same texts.
//
// Each run uses a fixed seed and a random one, both printed; KOVA_STRESS_SEED=<n> replaces the
// random seed to replay a run.
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QStyleHints>
#include <QTest>
#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "entry_text.h"
#include "kova/conversion.h"
#include "tform1.h"

namespace {

constexpr qsizetype EntryMaxLength = 11;
constexpr int StepsPerSeed = 2500;
constexpr int HugePastesPerSeed = 3;
constexpr qsizetype HugePasteLength = qsizetype{1} << 20;  // UTF-16 units
// Chosen because, with the actions below, it types over a selection with the same text, commits
// input method text into a result box and moves a cursor past the end of an entry, all of which
// the window has to withstand.
constexpr std::uint64_t FixedSeed = 27;
constexpr std::size_t StepsShownOnFailure = 16;
const char* const ReplaySeedVariable = "KOVA_STRESS_SEED";

// ---------------------------------------------------------------------------------------------
// What the window shows, and what the core says it should show.

struct BoxPair {
    QString device;
    QString siemens;

    friend bool operator==(const BoxPair&, const BoxPair&) = default;
};

struct Outputs {
    BoxPair opcode;   // Edit5, Edit2
    BoxPair operand;  // Edit8, Edit9
    bool warning;
};

struct Entries {
    QString parameter;  // Edit1
    QString value;      // Edit6
    int choice;
    int parameterCursor;
    int valueCursor;
};

bool SameTextsAndChoice(const Entries& one, const Entries& other) {
    return one.parameter == other.parameter && one.value == other.value &&
           one.choice == other.choice;
}

const BoxPair StartOpcodeBoxes{QStringLiteral("00 80"), QStringLiteral("80 00")};
const BoxPair StartOperandBoxes{QStringLiteral("0"), QStringLiteral("0")};
// Texts no conversion gives: a handler that runs overwrites them.
const BoxPair OpcodeMarkers{QStringLiteral("marker 5"), QStringLiteral("marker 2")};
const BoxPair OperandMarkers{QStringLiteral("marker 8"), QStringLiteral("marker 9")};

// Told from the buttons rather than from TForm1::ItemIndex, so the expectation does not lean on
// the code under test.
int CheckedChoice(const TForm1& form) {
    if (form.RadioGroup1Write->isChecked()) {
        return kova::WriteMode;
    }
    if (form.RadioGroup1Read->isChecked()) {
        return kova::ReadMode;
    }
    return -1;
}

Entries ReadEntries(const TForm1& form) {
    return {form.Edit1->text(), form.Edit6->text(), CheckedChoice(form),
            form.Edit1->cursorPosition(), form.Edit6->cursorPosition()};
}

Outputs ReadOutputs(const TForm1& form) {
    return {{form.Edit5->text(), form.Edit2->text()},
            {form.Edit8->text(), form.Edit9->text()},
            !form.Label1->isHidden()};
}

void WriteOutputs(TForm1& form, const Outputs& outputs) {
    form.Edit5->setText(outputs.opcode.device);
    form.Edit2->setText(outputs.opcode.siemens);
    form.Edit8->setText(outputs.operand.device);
    form.Edit9->setText(outputs.operand.siemens);
    form.Label1->setVisible(outputs.warning);
}

QString FromCore(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

BoxPair BoxesOf(const kova::ConversionResult& result) {
    return {FromCore(result.deviceText), FromCore(result.siemensText)};
}

kova::ConversionResult CoreOpcode(const Entries& entries) {
    return kova::ConvertOpcode(EntryText(entries.parameter), entries.choice);
}

kova::ConversionResult CoreOperand(const Entries& entries) {
    return kova::ConvertOperand(EntryText(entries.value));
}

// Printable form of any text for failure reports: ASCII as is, every other UTF-16 unit as \uXXXX.
QString Shown(QStringView text, qsizetype limit = 24) {
    QString shown = QStringLiteral("\"");
    for (const QChar unit : text.left(limit)) {
        const char16_t code = unit.unicode();
        if (code >= 0x20 && code < 0x7F && code != u'\\' && code != u'"') {
            shown += unit;
        } else {
            shown += QString::asprintf("\\u%04X", static_cast<unsigned>(code));
        }
    }
    shown += u'"';
    if (text.size() > limit) {
        shown += QStringLiteral("...(%1 units)").arg(text.size());
    }
    return shown;
}

QString Shown(const BoxPair& boxes) {
    return QStringLiteral("{%1, %2}").arg(Shown(boxes.device), Shown(boxes.siemens));
}

QString Shown(const Entries& entries) {
    return QStringLiteral("Edit1 %1 (cursor %2), Edit6 %3 (cursor %4), choice %5")
        .arg(Shown(entries.parameter))
        .arg(entries.parameterCursor)
        .arg(Shown(entries.value))
        .arg(entries.valueCursor)
        .arg(entries.choice);
}

// ---------------------------------------------------------------------------------------------
// Which handlers should have run, from the signals alone.

enum class Column { None, Opcode, Operand };

struct HandlerRuns {
    bool opcode = false;
    bool operand = false;
    Column last = Column::None;
    // textChanged signals that carried the text the entry already had.
    int unchangedTextSignals = 0;
};

// A QObject only to end its connections when it goes.
class HandlerTracker : public QObject {
public:
    explicit HandlerTracker(const TForm1& form)
        : parameter_(form.Edit1->text()), value_(form.Edit6->text()) {
        connect(form.Edit1, &QLineEdit::textChanged, this,
                [this](const QString& text) { TextChanged(parameter_, text, Column::Opcode); });
        connect(form.Edit6, &QLineEdit::textChanged, this,
                [this](const QString& text) { TextChanged(value_, text, Column::Operand); });
        connect(form.RadioGroup1Items, &QButtonGroup::idToggled, this,
                [this](int /*id*/, bool checked) {
                    if (checked) {
                        Ran(Column::Opcode);
                    }
                });
    }

    // The runs since the last call.
    HandlerRuns TakeStep() { return std::exchange(step_, HandlerRuns{}); }

private:
    void TextChanged(QString& seen, const QString& text, Column column) {
        if (text == seen) {
            ++step_.unchangedTextSignals;
            return;
        }
        seen = text;
        Ran(column);
    }

    void Ran(Column column) {
        (column == Column::Opcode ? step_.opcode : step_.operand) = true;
        step_.last = column;
    }

    QString parameter_;
    QString value_;
    HandlerRuns step_;
};

// ---------------------------------------------------------------------------------------------
// Random, hostile input.

struct CodeRange {
    char32_t first;
    char32_t last;
};

// Where hostile characters come from; each range is picked with equal chance.
constexpr std::array HostileRanges{
    CodeRange{0x0000, 0x001F},      // C0 controls, NUL included
    CodeRange{0x007F, 0x009F},      // DEL and C1 controls
    CodeRange{0x00A0, 0x00FF},      // the rest of Latin-1
    CodeRange{0x0300, 0x036F},      // combining diacritical marks
    CodeRange{0x05D0, 0x05EA},      // Hebrew letters
    CodeRange{0x0621, 0x064A},      // Arabic letters
    CodeRange{0x0660, 0x0669},      // Arabic-Indic digits
    CodeRange{0x200B, 0x200F},      // zero-width characters and direction marks
    CodeRange{0x2028, 0x202E},      // line and paragraph separators, bidirectional embeddings
    CodeRange{0x2066, 0x2069},      // bidirectional isolates
    CodeRange{0x4E00, 0x4E20},      // CJK ideographs
    CodeRange{0xD800, 0xDFFF},      // lone surrogates
    CodeRange{0xFEFF, 0xFEFF},      // byte order mark
    CodeRange{0xFF10, 0xFF19},      // fullwidth digits
    CodeRange{0xFFFD, 0xFFFF},      // replacement character and noncharacters
    CodeRange{0x1D7CE, 0x1D7FF},    // mathematical digits, outside the BMP
    CodeRange{0x1F300, 0x1FAFF},    // emoji
    CodeRange{0x10FFFF, 0x10FFFF},  // the last code point
};

// Digits weigh most, so entries often hold numbers worth converting.
constexpr std::string_view NumberCharacters = "0123456789012345678901234567890123456789+-$xX ";
constexpr std::string_view HexDigits = "0123456789abcdefABCDEF";
constexpr std::array<std::string_view, 14> EdgeNumbers{
    "2147483647", "-2147483648",   "2147483648", "4294967295", "99999999999", "$FFFFFFFF",
    "$100000000", "0x7FFFFFFF",    "-0",         "  +",        "-",           "$",
    "0x",         "0000000000000",
};

void AppendCodePoint(QString& text, char32_t code) {
    if (QChar::requiresSurrogates(code)) {
        text += QChar(QChar::highSurrogate(code));
        text += QChar(QChar::lowSurrogate(code));
    } else {
        text += QChar(static_cast<char16_t>(code));
    }
}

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

    char NumberCharacter() { return Pick(NumberCharacters); }
    char PrintableAscii() { return static_cast<char>(Between(0x20, 0x7E)); }

    char32_t HostileCodePoint() {
        const CodeRange& range = Pick(HostileRanges);
        return static_cast<char32_t>(
            Between(static_cast<int>(range.first), static_cast<int>(range.last)));
    }

    // A number as an engineer might type it, or one at the edges of the 32-bit range.
    QString NumberLikeText() {
        if (Chance(0.25)) {
            const std::string_view edge = Pick(EdgeNumbers);
            return QString::fromLatin1(edge.data(), static_cast<qsizetype>(edge.size()));
        }
        QString text(Below(3), u' ');
        if (Chance(0.4)) {
            text += QString::fromLatin1(Pick(std::array{"$", "x", "X", "0x", "0X"}));
            for (int digits = Between(1, 10); digits > 0; --digits) {
                text += QChar::fromLatin1(Pick(HexDigits));
            }
        } else {
            if (Chance(0.4)) {
                text += QChar::fromLatin1(Pick(std::string_view("+-")));
            }
            for (int digits = Between(1, 12); digits > 0; --digits) {
                text += QChar::fromLatin1(static_cast<char>('0' + Below(10)));
            }
        }
        return text;
    }

    QString AsciiText(int maxLength) {
        if (Chance(0.5)) {
            return NumberLikeText();
        }
        QString text;
        for (int count = Between(1, maxLength); count > 0; --count) {
            text += QChar::fromLatin1(Chance(0.5) ? NumberCharacter() : PrintableAscii());
        }
        return text;
    }

    QString HostileText(int maxCodePoints) {
        QString text;
        for (int count = Between(1, maxCodePoints); count > 0; --count) {
            const int kind = Below(10);
            if (kind < 4) {
                text += QChar::fromLatin1(NumberCharacter());
            } else if (kind < 6) {
                text += QChar::fromLatin1(PrintableAscii());
            } else {
                AppendCodePoint(text, HostileCodePoint());
            }
        }
        return text;
    }

    // Mostly NUL characters behind a short head that decides what lands in an entry.
    QString HugeText(qsizetype length) {
        QString chunk;
        while (chunk.size() < 4096) {
            if (Chance(0.5)) {
                chunk += QChar(u'\0');
            } else {
                chunk += HostileText(3);
            }
        }
        QString text = Chance(0.5) ? NumberLikeText() : HostileText(6);
        text.reserve(length);
        while (text.size() < length) {
            text += QStringView(chunk).left(length - text.size());
        }
        return text;
    }

    Qt::KeyboardModifiers Modifiers() {
        Qt::KeyboardModifiers modifiers;
        modifiers.setFlag(Qt::ShiftModifier, Chance(0.25));
        modifiers.setFlag(Qt::ControlModifier, Chance(0.15));
        modifiers.setFlag(Qt::AltModifier, Chance(0.08));
        modifiers.setFlag(Qt::MetaModifier, Chance(0.05));
        modifiers.setFlag(Qt::KeypadModifier, Chance(0.05));
        modifiers.setFlag(Qt::GroupSwitchModifier, Chance(0.02));
        return modifiers;
    }

private:
    std::mt19937_64 engine_;
};

// Keys that carry no character of their own. Qt::Key_Menu is left out: it could open a modal
// context menu.
constexpr std::array SpecialKeys{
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
const std::array Shortcuts{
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
QString KeyText(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        const auto letter = static_cast<char16_t>(key);
        if (modifiers.testFlag(Qt::ControlModifier)) {
            return {QChar(static_cast<char16_t>(letter - u'@'))};
        }
        return {QChar(shift ? letter : static_cast<char16_t>(letter + 0x20))};
    }
    if (key >= Qt::Key_Space && key <= Qt::Key_ydiaeresis) {
        return {QChar(static_cast<char16_t>(key))};
    }
    switch (key) {
    case Qt::Key_Backspace:
        return QStringLiteral("\b");
    case Qt::Key_Delete:
        return QStringLiteral("\x7f");
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QStringLiteral("\r");
    case Qt::Key_Tab:
        return QStringLiteral("\t");
    case Qt::Key_Escape:
        return QStringLiteral("\x1b");
    default:
        return {};
    }
}

// An input method serves only a focus widget that asks for one, as QGuiApplication finds out
// with this query; a read-only box declines.
bool SendInputMethodEvent(QWidget* widget, QInputMethodEvent& event) {
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QApplication::sendEvent(widget, &query);
    if (!query.value(Qt::ImEnabled).toBool()) {
        return false;
    }
    QApplication::sendEvent(widget, &event);
    return true;
}

QString Shown(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text) {
    return QStringLiteral("key 0x%1 modifiers 0x%2 text %3")
        .arg(static_cast<unsigned>(key), 0, 16)
        .arg(static_cast<unsigned>(modifiers.toInt()), 0, 16)
        .arg(Shown(text));
}

// ---------------------------------------------------------------------------------------------
// The user: one random action per step.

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

class User {
public:
    User(TForm1& form, std::uint64_t seed) : form_(form), dice_(seed) {
        // One in each equal share of the steps, so they never coincide.
        constexpr int Share = StepsPerSeed / HugePastesPerSeed;
        for (int i = 0; i < HugePastesPerSeed; ++i) {
            hugePasteSteps_.push_back(i * Share + dice_.Below(Share));
        }
    }

    // Runs one action and says what it did.
    QString Act(int step) {
        if (HugePasteAt(step)) {
            return HugePaste();
        }
        // Most input methods hold the keyboard while they compose; some let the keys they do
        // not handle through.
        if (composing_ != nullptr && dice_.Chance(0.7)) {
            return UseInputMethod();
        }
        if (!typing_.isEmpty()) {
            return TypeNextKey();
        }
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
        return {};
    }

    int HugePastes() const { return hugePastes_; }
    int KeyboardChoiceMoves() const { return keyboardChoiceMoves_; }
    int MouseChoiceMoves() const { return mouseChoiceMoves_; }

private:
    QLineEdit* Entry() {
        QLineEdit* entry = dice_.Chance(0.5) ? form_.Edit1 : form_.Edit6;
        entry->setFocus(Qt::MouseFocusReason);
        return entry;
    }

    static QString On(const QWidget* widget, const QString& what) {
        return widget->objectName() + QStringLiteral(": ") + what;
    }

    QString TypeAsciiCharacter() {
        QLineEdit* entry = Entry();
        const char character = dice_.Chance(0.7) ? dice_.NumberCharacter() : dice_.PrintableAscii();
        QTest::keyClick(entry, character);
        return On(entry, QStringLiteral("type '%1'").arg(QChar::fromLatin1(character)));
    }

    // A text is typed one key per step, so that every step is a single user event: two keys
    // could change an entry and change it back.
    QString StartTyping() {
        typingInto_ = Entry();
        typing_ = dice_.AsciiText(14);
        return TypeNextKey();
    }

    QString TypeNextKey() {
        typingInto_->setFocus(Qt::OtherFocusReason);
        const QChar key = typing_.front();
        typing_.remove(0, 1);
        QTest::keyClick(typingInto_, key.toLatin1());
        return On(typingInto_,
                  QStringLiteral("type '%1' (%2 more to type)").arg(key).arg(typing_.size()));
    }

    // QTest::keyClicks takes ASCII only: anything else comes as a key event carrying the text,
    // as an input method or a compose key delivers it.
    QString TypeAnyText() {
        QLineEdit* entry = Entry();
        const QString text = dice_.Chance(0.3) ? dice_.HostileText(3) : [this] {
            QString single;
            AppendCodePoint(single, dice_.HostileCodePoint());
            return single;
        }();
        const auto key = text.size() == 1 && text[0].unicode() >= 0xA0 && text[0].unicode() <= 0xFF
                             ? static_cast<Qt::Key>(text[0].unicode())
                             : Qt::Key_unknown;
        const Qt::KeyboardModifiers modifiers =
            dice_.Chance(0.1) ? Qt::AltModifier | Qt::ControlModifier : Qt::NoModifier;
        QTest::sendKeyEvent(QTest::Click, entry, key, text, modifiers);
        return On(entry, QStringLiteral("press ") + Shown(key, modifiers, text));
    }

    Qt::Key RandomKey() {
        switch (dice_.Below(3)) {
        case 0:
            return static_cast<Qt::Key>(dice_.Between(Qt::Key_Space, Qt::Key_AsciiTilde));
        case 1:
            return static_cast<Qt::Key>(dice_.Between(Qt::Key_nobreakspace, Qt::Key_ydiaeresis));
        default:
            return dice_.Pick(SpecialKeys);
        }
    }

    QString PressRandomKey() {
        QLineEdit* entry = Entry();
        const Qt::Key key = RandomKey();
        const Qt::KeyboardModifiers modifiers = dice_.Modifiers();
        // Now and then a key arrives with text that does not belong to it.
        const QString text = dice_.Chance(0.1) ? dice_.HostileText(2) : KeyText(key, modifiers);
        QTest::sendKeyEvent(QTest::Click, entry, key, text, modifiers);
        return On(entry, QStringLiteral("press ") + Shown(key, modifiers, text));
    }

    QString PressShortcut() {
        QLineEdit* entry = Entry();
        const Shortcut& shortcut = dice_.Pick(Shortcuts);
        const QString text = KeyText(shortcut.key, shortcut.modifiers);
        QTest::sendKeyEvent(QTest::Click, entry, shortcut.key, text, shortcut.modifiers);
        return On(entry, QStringLiteral("press ") + Shown(shortcut.key, shortcut.modifiers, text));
    }

    bool HugePasteAt(int step) const {
        return std::find(hugePasteSteps_.begin(), hugePasteSteps_.end(), step) !=
               hugePasteSteps_.end();
    }

    // An input method shows a preedit text while composing, then commits, possibly replacing
    // characters around the cursor, or cancels with an empty preedit. Each event is a step of
    // its own: composing over a selection already removes it.
    QString UseInputMethod() {
        QLineEdit* entry = composing_ != nullptr ? composing_ : Entry();
        entry->setFocus(Qt::OtherFocusReason);
        if (dice_.Chance(0.4)) {
            const QString preedit = dice_.Chance(0.2) ? QString() : dice_.HostileText(4);
            QInputMethodEvent composing(preedit, {});
            if (!SendInputMethodEvent(entry, composing)) {
                composing_ = nullptr;
                return On(entry, QStringLiteral("declines input methods"));
            }
            composing_ = preedit.isEmpty() ? nullptr : entry;
            return On(entry, QStringLiteral("input method preedit ") + Shown(preedit));
        }
        composing_ = nullptr;
        const QString commit = dice_.Chance(0.1) ? QString() : dice_.HostileText(4);
        const int cursor = entry->cursorPosition();
        const int length = static_cast<int>(entry->text().size());
        // Replacing is measured from the cursor in the text as the input method sees it; Qt
        // removes a selection before it replaces, which would shift that measure.
        const bool replacing = !entry->hasSelectedText() && dice_.Chance(0.3);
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

    QString PasteFromClipboard() {
        QLineEdit* entry = Entry();
        const QString text = dice_.Chance(0.5) ? dice_.HostileText(12) : dice_.AsciiText(16);
        QApplication::clipboard()->setText(text);
        const bool shiftInsert = dice_.Chance(0.3);
        QTest::sendKeyEvent(QTest::Click, entry, shiftInsert ? Qt::Key_Insert : Qt::Key_V,
                            shiftInsert ? QString() : QStringLiteral("\x16"),
                            shiftInsert ? Qt::ShiftModifier : Qt::ControlModifier);
        return On(entry, QStringLiteral("paste %1 with %2")
                             .arg(Shown(text), shiftInsert ? "shift+Insert" : "ctrl+V"));
    }

    QString InsertText() {
        QLineEdit* entry = Entry();
        const QString text = dice_.Chance(0.1) ? QString() : dice_.HostileText(12);
        entry->insert(text);
        return On(entry, QStringLiteral("insert() ") + Shown(text));
    }

    // Selects some characters and types or pastes the very same ones over them: the text stays
    // as it was, although QLineEdit signals a change.
    QString RetypeSelection() {
        QLineEdit* entry = Entry();
        const int length = static_cast<int>(entry->text().size());
        if (length == 0) {
            return On(entry, QStringLiteral("nothing to retype"));
        }
        const int start = dice_.Between(0, length - 1);
        const int selected = dice_.Between(1, std::min(3, length - start));
        entry->setSelection(start, selected);
        const QString text = entry->selectedText();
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

    QString HugePaste() {
        ++hugePastes_;
        QLineEdit* entry = Entry();
        const qsizetype length = hugePastes_ == 1
                                     ? HugePasteLength
                                     : dice_.Between(HugePasteLength / 16, HugePasteLength);
        const QString text = dice_.HugeText(length);
        if (dice_.Chance(0.5)) {
            entry->insert(text);
            return On(entry, QStringLiteral("insert() ") + Shown(text));
        }
        QApplication::clipboard()->setText(text);
        QTest::sendKeyEvent(QTest::Click, entry, Qt::Key_V, QStringLiteral("\x16"),
                            Qt::ControlModifier);
        return On(entry, QStringLiteral("paste %1 with ctrl+V").arg(Shown(text)));
    }

    QString SelectPart() {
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
        const int selected = dice_.Between(-start, length - start);
        entry->setSelection(start, selected);
        return On(entry, QStringLiteral("setSelection(%1, %2)").arg(start).arg(selected));
    }

    QString MoveCursor() {
        QLineEdit* entry = Entry();
        const int position = dice_.Between(0, static_cast<int>(entry->text().size()));
        entry->setCursorPosition(position);
        return On(entry, QStringLiteral("setCursorPosition(%1)").arg(position));
    }

    QString ClickInEntry() {
        QLineEdit* entry = Entry();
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
                QTest::mouseClick(entry, Qt::LeftButton, {}, where);
            }
            return On(entry, QStringLiteral("%1 click at x %2")
                                 .arg(triple ? "triple" : "double")
                                 .arg(where.x()));
        }
        default:
            // Pastes the selection clipboard where the platform has one.
            QTest::mouseClick(entry, Qt::MiddleButton, {}, where);
            return On(entry, QStringLiteral("middle click at x %1").arg(where.x()));
        }
    }

    // The result boxes are read-only: keys, pastes and input methods must leave them alone.
    QString HitReadOnlyBox() {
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
            QApplication::sendEvent(box, &committing);
            return On(box, QStringLiteral("late input method commit ") +
                               Shown(committing.commitString()));
        }
        if (dice_.Chance(0.2)) {
            box->selectAll();
        }
        const bool shortcut = dice_.Chance(0.5);
        const Qt::Key key = shortcut ? dice_.Pick(Shortcuts).key : RandomKey();
        const Qt::KeyboardModifiers modifiers =
            shortcut ? Qt::KeyboardModifiers(Qt::ControlModifier) : dice_.Modifiers();
        const QString text = KeyText(key, modifiers);
        QTest::sendKeyEvent(QTest::Click, box, key, text, modifiers);
        return On(box, QStringLiteral("press ") + Shown(key, modifiers, text));
    }

    QRadioButton* ChoiceButton() {
        return dice_.Chance(0.5) ? form_.RadioGroup1Write : form_.RadioGroup1Read;
    }

    QString ClickChoice() {
        QRadioButton* button = ChoiceButton();
        const int before = CheckedChoice(form_);
        // Mostly in the middle; sometimes anywhere on the button, which may miss its click area.
        const QPoint where = dice_.Chance(0.7) ? button->rect().center()
                                               : QPoint(dice_.Between(0, button->width() - 1),
                                                        dice_.Between(0, button->height() - 1));
        QTest::mouseClick(button, Qt::LeftButton, {}, where);
        mouseChoiceMoves_ += CheckedChoice(form_) != before ? 1 : 0;
        return On(button, QStringLiteral("click at (%1, %2)").arg(where.x()).arg(where.y()));
    }

    // Arrow keys move the choice inside the group; space selects the focused button.
    QString KeyInChoice() {
        QRadioButton* button = ChoiceButton();
        button->setFocus(Qt::TabFocusReason);
        const int before = CheckedChoice(form_);
        const Qt::Key key = dice_.Pick(std::array{Qt::Key_Up, Qt::Key_Down, Qt::Key_Left,
                                                  Qt::Key_Right, Qt::Key_Space, Qt::Key_Select});
        const QString text = KeyText(key, {});
        QTest::sendKeyEvent(QTest::Click, button, key, text, Qt::NoModifier);
        keyboardChoiceMoves_ += CheckedChoice(form_) != before ? 1 : 0;
        return On(button, QStringLiteral("press ") + Shown(key, {}, text));
    }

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

// ---------------------------------------------------------------------------------------------
// The checks after each step.

// `unrun` is what the boxes and the warning must still show if no handler touches them.
std::optional<QString> FindFault(const Entries& before, const Outputs& unrun, const Entries& after,
                                 const Outputs& shown, const HandlerRuns& runs) {
    for (const QString* entry : {&after.parameter, &after.value}) {
        if (entry->size() > EntryMaxLength) {
            return QStringLiteral("an entry holds %1 units: %2")
                .arg(entry->size())
                .arg(Shown(*entry));
        }
    }
    // A cursor past the end makes the next insertion pad the text with blanks.
    if (after.parameterCursor > after.parameter.size() || after.valueCursor > after.value.size()) {
        return QStringLiteral("a cursor stands past the end of its entry");
    }
    if (SameTextsAndChoice(after, before) && (runs.opcode || runs.operand)) {
        return QStringLiteral("texts and choice stayed, yet a change was signalled");
    }
    const kova::ConversionResult opcode = CoreOpcode(after);
    const kova::ConversionResult operand = CoreOperand(after);
    const BoxPair expectedOpcode = runs.opcode ? BoxesOf(opcode) : unrun.opcode;
    if (shown.opcode != expectedOpcode) {
        return QStringLiteral("opcode boxes (Edit5, Edit2) show %1, expected %2 (handler %3)")
            .arg(Shown(shown.opcode), Shown(expectedOpcode), runs.opcode ? "ran" : "did not run");
    }
    const BoxPair expectedOperand = runs.operand ? BoxesOf(operand) : unrun.operand;
    if (shown.operand != expectedOperand) {
        return QStringLiteral("operand boxes (Edit8, Edit9) show %1, expected %2 (handler %3)")
            .arg(Shown(shown.operand), Shown(expectedOperand),
                 runs.operand ? "ran" : "did not run");
    }
    const bool expectedWarning = runs.last == Column::Opcode    ? opcode.tooBig
                                 : runs.last == Column::Operand ? operand.tooBig
                                                                : unrun.warning;
    if (shown.warning != expectedWarning) {
        return QStringLiteral("the warning is %1, expected %2 (last handler: %3)")
            .arg(shown.warning ? "shown" : "hidden", expectedWarning ? "shown" : "hidden",
                 runs.last == Column::Opcode    ? "opcode"
                 : runs.last == Column::Operand ? "operand"
                                                : "none");
    }
    return std::nullopt;
}

std::uint64_t RandomSeed() {
    const QByteArray replay = qgetenv(ReplaySeedVariable);
    if (!replay.isEmpty()) {
        bool ok = false;
        const qulonglong seed = replay.toULongLong(&ok, 0);
        if (ok) {
            return seed;
        }
        qWarning("%s=%s is no number; using a random seed", ReplaySeedVariable, replay.constData());
    }
    return QRandomGenerator::system()->generate64();
}

}  // namespace

class TForm1StressTest : public QObject {
    Q_OBJECT

private slots:
    // A line edit selects everything on a click that follows a double click within this
    // interval of wall-clock time. At zero it ends with the step, so a seed replays alike on a
    // fast and a slow (sanitizer) build.
    void initTestCase() { QGuiApplication::styleHints()->setMouseDoubleClickInterval(0); }

    void randomEditsKeepTheBoxesInStepWithTheCore_data() {
        QTest::addColumn<quint64>("seed");
        QTest::newRow("fixed seed") << quint64{FixedSeed};
        QTest::newRow(!qEnvironmentVariableIsEmpty(ReplaySeedVariable) ? "replayed seed"
                                                                       : "random seed")
            << quint64{RandomSeed()};
    }

    void randomEditsKeepTheBoxesInStepWithTheCore() {
        QFETCH(quint64, seed);
        qInfo("seed %llu (replay with %s=%llu)", static_cast<unsigned long long>(seed),
              ReplaySeedVariable, static_cast<unsigned long long>(seed));

        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        HandlerTracker tracker(form);
        User user(form, seed);
        std::deque<QString> recentSteps;
        bool opcodeEverRan = false;
        bool operandEverRan = false;
        bool anyEverRan = false;
        int unchangedTextSignals = 0;

        for (int step = 0; step < StepsPerSeed; ++step) {
            const Entries before = ReadEntries(form);
            const Outputs shownBefore = ReadOutputs(form);
            // On half of the steps the markers reveal a handler that runs without cause.
            const bool marked = step % 2 == 1;
            const Outputs unrun =
                marked ? Outputs{OpcodeMarkers, OperandMarkers, !shownBefore.warning} : shownBefore;
            if (marked) {
                WriteOutputs(form, unrun);
            }
            tracker.TakeStep();  // marker writes touch no entry, but start from a clean slate

            recentSteps.push_back(QStringLiteral("step %1: ").arg(step) + user.Act(step));
            if (recentSteps.size() > StepsShownOnFailure) {
                recentSteps.pop_front();
            }
            // Lets the window paint the hostile text, as it would for a user.
            QCoreApplication::processEvents();

            const HandlerRuns runs = tracker.TakeStep();
            const Entries after = ReadEntries(form);
            const Outputs shown = ReadOutputs(form);
            if (qEnvironmentVariableIsSet("STRESS_TRACE")) {
                qInfo("TRACE %s | %s", qPrintable(recentSteps.back()), qPrintable(Shown(after)));
            }
            if (const std::optional<QString> fault = FindFault(before, unrun, after, shown, runs)) {
                QString report = QStringLiteral("seed %1, step %2: %3\nbefore: %4\nafter:  %5\n")
                                     .arg(seed)
                                     .arg(step)
                                     .arg(*fault, Shown(before), Shown(after));
                for (const QString& line : recentSteps) {
                    report += line + u'\n';
                }
                QFAIL(qPrintable(report));
            }
            unchangedTextSignals += runs.unchangedTextSignals;

            if (marked) {
                // Back to the real texts for the columns whose handler did not run.
                Outputs restored = shown;
                if (!runs.opcode) {
                    restored.opcode = shownBefore.opcode;
                }
                if (!runs.operand) {
                    restored.operand = shownBefore.operand;
                }
                if (runs.last == Column::None) {
                    restored.warning = shownBefore.warning;
                }
                WriteOutputs(form, restored);
            }
            opcodeEverRan = opcodeEverRan || runs.opcode;
            operandEverRan = operandEverRan || runs.operand;
            anyEverRan = anyEverRan || runs.last != Column::None;
            // Before its first change a column keeps the texts it started with.
            if (!opcodeEverRan) {
                QCOMPARE(form.Edit5->text(), StartOpcodeBoxes.device);
                QCOMPARE(form.Edit2->text(), StartOpcodeBoxes.siemens);
            }
            if (!operandEverRan) {
                QCOMPARE(form.Edit8->text(), StartOperandBoxes.device);
                QCOMPARE(form.Edit9->text(), StartOperandBoxes.siemens);
            }
            if (!anyEverRan) {
                QVERIFY(form.Label1->isHidden());
            }
        }

        qInfo(
            "%d huge pastes, %d choice moves by mouse, %d by keyboard, %d textChanged signals "
            "with the text unchanged",
            user.HugePastes(), user.MouseChoiceMoves(), user.KeyboardChoiceMoves(),
            unchangedTextSignals);
        // Proof that the risky paths were taken at all, not only skipped.
        QCOMPARE(user.HugePastes(), HugePastesPerSeed);
        QVERIFY(user.MouseChoiceMoves() > 0);
        QVERIFY(user.KeyboardChoiceMoves() > 0);
    }
};

QTEST_MAIN(TForm1StressTest)
#include "tform1_stress_test.moc"
