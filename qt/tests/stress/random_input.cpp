// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#include "random_input.h"

#include <QChar>
#include <QStringView>
#include <string_view>

namespace stress {

namespace {

// Turns draws from one seeded engine into characters, texts and modifiers, so the same seed and
// the same order of calls give the same input. Single characters are the base: number characters,
// printable ASCII and code points from the table of ranges below. The text methods mix these by
// weight, and HugeText builds on the shorter texts. KeyText draws nothing; it maps a key and its
// modifiers to the text sent along with them.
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
// Values on both sides of the 32-bit limits, such as 2147483647 and 2147483648, and signs or
// prefixes with no digit behind them. The array's size is written out, so a new entry must raise
// it.
constexpr std::array<std::string_view, 14> EdgeNumbers{
    "2147483647", "-2147483648",   "2147483648", "4294967295", "99999999999", "$FFFFFFFF",
    "$100000000", "0x7FFFFFFF",    "-0",         "  +",        "-",           "$",
    "0x",         "0000000000000",
};

}  // namespace

void AppendCodePoint(QString& text, char32_t code) {
    // Code points above 0xFFFF take two UTF-16 units: 0x1F300 becomes 0xD83C, 0xDF00. A lone
    // surrogate such as 0xD800 is below that limit and goes in unpaired as a single unit.
    if (QChar::requiresSurrogates(code)) {
        text += QChar(QChar::highSurrogate(code));
        text += QChar(QChar::lowSurrogate(code));
    } else {
        text += QChar(static_cast<char16_t>(code));
    }
}

char Dice::NumberCharacter() { return Pick(NumberCharacters); }
char Dice::PrintableAscii() { return static_cast<char>(Between(0x20, 0x7E)); }

char32_t Dice::HostileCodePoint() {
    const CodeRange& range = Pick(HostileRanges);
    // Both ends are included, so a range of one code point such as 0xFEFF works.
    return static_cast<char32_t>(
        Between(static_cast<int>(range.first), static_cast<int>(range.last)));
}

QString Dice::NumberLikeText() {
    if (Chance(0.25)) {
        const std::string_view edge = Pick(EdgeNumbers);
        return QString::fromLatin1(edge.data(), static_cast<qsizetype>(edge.size()));
    }
    QString text(Below(3), u' ');
    if (Chance(0.4)) {
        text += QString::fromLatin1(Pick(std::array{"$", "x", "X", "0x", "0X"}));
        // Up to ten hex digits, two more than 32 bits hold.
        for (int digits = Between(1, 10); digits > 0; --digits) {
            text += QChar::fromLatin1(Pick(HexDigits));
        }
    } else {
        if (Chance(0.4)) {
            text += QChar::fromLatin1(Pick(std::string_view("+-")));
        }
        // Up to twelve decimal digits, so a number can pass 4294967295, which has ten.
        for (int digits = Between(1, 12); digits > 0; --digits) {
            text += QChar::fromLatin1(static_cast<char>('0' + Below(10)));
        }
    }
    return text;
}

// The limit holds for the mixed text alone; number-like text may reach 15 characters: two spaces,
// a sign and twelve digits. The result is never empty, which StartTyping relies on. A maxLength
// below 1 would give Between an invalid range.
QString Dice::AsciiText(int maxLength) {
    if (Chance(0.5)) {
        return NumberLikeText();
    }
    QString text;
    for (int count = Between(1, maxLength); count > 0; --count) {
        text += QChar::fromLatin1(Chance(0.5) ? NumberCharacter() : PrintableAscii());
    }
    return text;
}

QString Dice::HostileText(int maxCodePoints) {
    QString text;
    for (int count = Between(1, maxCodePoints); count > 0; --count) {
        // Of ten kinds, four give number characters, two printable ASCII and four hostile code
        // points. The limit counts code points, so the text may hold twice as many UTF-16 units.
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

QString Dice::HugeText(qsizetype length) {
    QString chunk;
    // Just this chunk of some 4096 units is drawn at random; the loop below repeats it, so a
    // million units cost few draws.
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
        // The last copy is cut to fit, so the text ends at exactly the length asked for, even if
        // that splits a surrogate pair.
        text += QStringView(chunk).left(length - text.size());
    }
    return text;
}

Qt::KeyboardModifiers Dice::Modifiers() {
    Qt::KeyboardModifiers modifiers;
    modifiers.setFlag(Qt::ShiftModifier, Chance(0.25));
    modifiers.setFlag(Qt::ControlModifier, Chance(0.15));
    modifiers.setFlag(Qt::AltModifier, Chance(0.08));
    modifiers.setFlag(Qt::MetaModifier, Chance(0.05));
    modifiers.setFlag(Qt::KeypadModifier, Chance(0.05));
    modifiers.setFlag(Qt::GroupSwitchModifier, Chance(0.02));
    return modifiers;
}

QString KeyText(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        // Qt's letter keys have the codes of the capital letters, so Ctrl+V gives 0x56 - 0x40 =
        // 0x16, and a plain A gives 0x41 + 0x20, a small a.
        const auto letter = static_cast<char16_t>(key);
        if (modifiers.testFlag(Qt::ControlModifier)) {
            return {QChar(static_cast<char16_t>(letter - u'@'))};
        }
        return {QChar(shift ? letter : static_cast<char16_t>(letter + 0x20))};
    }
    // These key codes equal their Latin-1 characters; modifiers leave the text as it is here.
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

}  // namespace stress
