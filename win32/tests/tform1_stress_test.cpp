// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
// Hostile input on the real window: random keys, pastes up to 1 MB with NULs and text without a
// single-byte form, undo, selections, cuts and Write/Read switches. After every step the boxes
// agree with the core for what the entries hold, the warning follows the handler that ran last,
// and no entry holds more than 11 characters.
//
// Runs a fixed seed and a new random one, and prints both; KOVA_STRESS_SEED=<seed> replays one
// seed alone, KOVA_STRESS_STEPS=<n> sets the steps per seed.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "entry_text.h"
#include "kova/conversion.h"
#include "window_fixture.h"

namespace {

constexpr unsigned FixedSeed = 20261215;
constexpr int DefaultSteps = 1000;
constexpr std::size_t EntryLimit = 11;

// What a user can put into an entry: the entry syntax, blanks, letters, a NUL (which ends
// clipboard text), and characters with and without a single-byte form, one of them outside the
// Basic Multilingual Plane (two UTF-16 units).
const std::vector<std::wstring> Pieces{L"0",
                                       L"1",
                                       L"5",
                                       L"9",
                                       L"7",
                                       L"-",
                                       L"+",
                                       L"$",
                                       L"x",
                                       L"X",
                                       L"0x",
                                       L" ",
                                       L"\t",
                                       L"a",
                                       L"F",
                                       L"g",
                                       L"\u00E9",
                                       L"\u00FF",
                                       L"\u20AC",
                                       L"\u4E00",
                                       L"\uFFFD",
                                       L"\U0001F600",
                                       std::wstring(1, L'\0'),
                                       L"99999",
                                       L"2147483648",
                                       L"$FFFFFFFF"};

// The window as the conversions should have left it, worked out from the entries and the
// choice alone.
class Model {
public:
    // Takes in what the window holds now; returns a description of a disagreement, or "".
    std::string Check(const std::wstring& edit1, const std::wstring& edit6, int choice,
                      const std::wstring& box2, const std::wstring& box5, const std::wstring& box8,
                      const std::wstring& box9, bool warning) {
        if (edit1.size() > EntryLimit || edit6.size() > EntryLimit) {
            return "an entry holds more than 11 characters";
        }
        const bool opcodeRan = edit1 != edit1_ || choice != choice_;
        const bool operandRan = edit6 != edit6_;
        if (opcodeRan && operandRan) {
            return "one step changed both columns";
        }
        edit1_ = edit1;
        edit6_ = edit6;
        choice_ = choice;
        if (opcodeRan) {
            opcode_ = kova::ConvertOpcode(win32::EntryText(edit1), choice);
            last_ = &*opcode_;
        }
        if (operandRan) {
            operand_ = kova::ConvertOperand(win32::EntryText(edit6));
            last_ = &*operand_;
        }
        if (opcode_ && (box5 != win32::DisplayText(opcode_->deviceText) ||
                        box2 != win32::DisplayText(opcode_->siemensText))) {
            return "the opcode boxes disagree with the core";
        }
        if (!opcode_ && (box5 != L"00 80" || box2 != L"80 00")) {
            return "the opcode boxes left their stored texts without a change";
        }
        if (operand_ && (box8 != win32::DisplayText(operand_->deviceText) ||
                         box9 != win32::DisplayText(operand_->siemensText))) {
            return "the operand boxes disagree with the core";
        }
        if (!operand_ && (box8 != L"0" || box9 != L"0")) {
            return "the operand boxes left their stored texts without a change";
        }
        if (warning != (last_ != nullptr && last_->tooBig)) {
            return "the warning does not follow the handler that ran last";
        }
        return "";
    }

private:
    std::wstring edit1_ = L"0";
    std::wstring edit6_ = L"0";
    int choice_ = 0;
    std::optional<kova::ConversionResult> opcode_;
    std::optional<kova::ConversionResult> operand_;
    const kova::ConversionResult* last_ = nullptr;
};

class StressTest : public WindowTest {
protected:
    std::mt19937 random_;

    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }

    std::wstring RandomText(std::size_t length) {
        std::wstring text;
        while (text.size() < length) {
            text += Pieces.at(static_cast<std::size_t>(Pick(static_cast<int>(Pieces.size()))));
        }
        return text;
    }

    int RandomEntry() { return Pick(2) == 0 ? layout::Edit1 : layout::Edit6; }

    // One random user action; returns what it did, for the failure message.
    std::string Act() {
        const int entry = RandomEntry();
        const std::string name = entry == layout::Edit1 ? "Edit1" : "Edit6";
        switch (Pick(10)) {
        case 0:
        case 1: {
            const int length = 1 + Pick(4);
            std::wstring typed = RandomText(static_cast<std::size_t>(length));
            std::erase(typed, L'\0');
            Focus(entry);
            Type(typed);
            return "typed " + std::to_string(typed.size()) + " units into " + name;
        }
        case 2: {
            // Mostly short pastes; now and then a large one, up to 1 MB.
            const std::size_t length = Pick(8) == 0 ? static_cast<std::size_t>(1 + Pick(1 << 19))
                                                    : static_cast<std::size_t>(Pick(20));
            const std::wstring text = RandomText(length);
            EXPECT_TRUE(SetClipboardText(Form().Handle(), text));
            Focus(entry);
            const int start = Pick(12);
            const int end = start + Pick(12);
            SendMessageW(Control(entry), EM_SETSEL, static_cast<WPARAM>(start),
                         static_cast<LPARAM>(end));
            Press('V', false, true);
            return "pasted " + std::to_string(text.size()) + " units into " + name;
        }
        case 3:
            Focus(entry);
            Press('Z', false, true);
            return "undo in " + name;
        case 4: {
            Focus(entry);
            const std::array<WORD, 4> keys{VK_LEFT, VK_RIGHT, VK_HOME, VK_END};
            Press(keys.at(static_cast<std::size_t>(Pick(4))), Pick(2) == 0);
            return "moved or selected in " + name;
        }
        case 5: {
            Focus(entry);
            const auto start = Pick(12);
            SendMessageW(Control(entry), EM_SETSEL, static_cast<WPARAM>(start),
                         static_cast<LPARAM>(Pick(12)));
            Press(Pick(2) == 0 ? VK_BACK : VK_DELETE);
            return "deleted in " + name;
        }
        case 6:
            Focus(entry);
            Press('A', false, true);
            Press(Pick(2) == 0 ? 'X' : 'C', false, true);
            return "select all and cut or copy in " + name;
        case 7:
            ClickRadioItem(Pick(2));
            return "clicked a radio item";
        case 8:
            FocusRadioItem(Form().ItemIndex() < 0 ? 0 : Form().ItemIndex());
            Press(Pick(2) == 0 ? VK_UP : VK_DOWN);
            return "arrow key in the choice";
        default:
            Press(VK_TAB, Pick(2) == 0);
            Type(L"3");
            return "tab and type";
        }
    }

    void Run(unsigned seed, int steps) {
        std::printf("stress seed %u (replay with KOVA_STRESS_SEED=%u)\n", seed, seed);
        std::fflush(stdout);
        random_.seed(seed);
        Model model;
        for (int step = 0; step < steps; ++step) {
            const std::string action = Act();
            const std::string fault =
                model.Check(Text(layout::Edit1), Text(layout::Edit6), Form().ItemIndex(),
                            Text(layout::Edit2), Text(layout::Edit5), Text(layout::Edit8),
                            Text(layout::Edit9), IsShown(layout::Label1));
            ASSERT_EQ(fault, "") << "seed " << seed << ", step " << step << ": " << action;
        }
    }
};

int StepsPerSeed() {
    const char* steps = std::getenv("KOVA_STRESS_STEPS");
    return steps != nullptr ? std::atoi(steps) : DefaultSteps;
}

}  // namespace

TEST_F(StressTest, FixedSeed) {
    if (std::getenv("KOVA_STRESS_SEED") != nullptr) {
        GTEST_SKIP() << "replaying KOVA_STRESS_SEED alone";
    }
    Run(FixedSeed, StepsPerSeed());
}

TEST_F(StressTest, RandomSeed) {
    const char* replay = std::getenv("KOVA_STRESS_SEED");
    const unsigned seed = replay != nullptr
                              ? static_cast<unsigned>(std::strtoul(replay, nullptr, 10))
                              : std::random_device{}();
    Run(seed, StepsPerSeed());
}
