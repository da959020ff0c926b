// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
// The decoder window's colours: the aqua result boxes, the dark red reason line on the window's
// face colour (and the theme's own text colour where a theme's face colour would make the red
// unreadable), the face colour behind the labels and the usual window colour of the entry, both
// as the window hands them to the controls and as pixels on the screen.
#include <array>

#include "decoder_fixture.h"
#include "form_checks.h"
#include "readable_colour.h"

namespace {

constexpr COLORREF Aqua = RGB(0, 255, 255);
constexpr COLORREF DarkRed = RGB(0xC0, 0x00, 0x00);

// Whether any pixel of the control's client area has the colour.
bool ShowsColour(HWND control, COLORREF colour) {
    static_cast<void>(PixelAt(control, 0, 0));  // painted now
    const SIZE size = ClientSize(control);
    HDC context = GetDC(control);
    bool found = false;
    for (int y = 0; y < size.cy && !found; ++y) {
        for (int x = 0; x < size.cx && !found; ++x) {
            found = GetPixel(context, x, y) == colour;
        }
    }
    ReleaseDC(control, context);
    return found;
}

// Gives the system colours other values while it lives, and the old ones back.
class SystemColours {
public:
    SystemColours(std::array<int, 2> elements, std::array<COLORREF, 2> colours)
        : elements_(elements),
          old_{GetSysColor(elements[0]), GetSysColor(elements[1])},
          changed_(SetSysColors(2, elements_.data(), colours.data()) != FALSE) {}
    SystemColours(const SystemColours&) = delete;
    SystemColours& operator=(const SystemColours&) = delete;
    ~SystemColours() {
        if (changed_) {
            SetSysColors(2, elements_.data(), old_.data());
        }
    }
    [[nodiscard]] bool Changed() const { return changed_; }

private:
    std::array<int, 2> elements_;
    std::array<COLORREF, 2> old_;
    bool changed_;
};

}  // namespace

TEST_F(DecoderTest, ResultBoxesAreAquaAlthoughReadOnly) {
    Retype(L"A0 86 01 00");
    for (const int box : {decoder_layout::Edit2, decoder_layout::Edit3, decoder_layout::Edit4,
                          decoder_layout::Edit5}) {
        const Paint paint = AskColours(Form().Handle(), Control(box), WM_CTLCOLORSTATIC);
        EXPECT_EQ(paint.brush, Aqua) << "box " << box;
        EXPECT_EQ(paint.textBackground, Aqua) << "box " << box;
        EXPECT_EQ(paint.text, GetSysColor(COLOR_WINDOWTEXT)) << "box " << box;
        const SIZE size = ClientSize(Control(box));
        EXPECT_EQ(PixelAt(Control(box), size.cx - 3, size.cy / 2), Aqua) << "box " << box;
    }
}

TEST_F(DecoderTest, TheReasonIsDarkRedOnTheWindowsFaceColour) {
    // The face colour of Windows Vista to 11.
    const COLORREF face = RGB(0xF0, 0xF0, 0xF0);
    const SystemColours usual({COLOR_BTNFACE, COLOR_WINDOWTEXT}, {face, RGB(0, 0, 0)});
    ASSERT_TRUE(usual.Changed());
    Retype(L"A0 8G 01 00");
    HWND reason = Control(decoder_layout::Label2);
    const Paint paint = AskColours(Form().Handle(), reason, WM_CTLCOLORSTATIC);
    EXPECT_EQ(paint.text, DarkRed);
    EXPECT_EQ(paint.textBackground, face);
    EXPECT_EQ(paint.brush, face);
    EXPECT_TRUE(ShowsColour(reason, DarkRed)) << "the reason's text on the screen";
    EXPECT_EQ(PixelAt(reason, ClientSize(reason).cx - 2, 0), face) << "behind the text";
}

TEST_F(DecoderTest, ADarkThemeGetsTheReasonInItsOwnTextColour) {
    // A dark face colour would leave the dark red at 2.5:1; the theme's text colour is readable.
    const SystemColours dark({COLOR_BTNFACE, COLOR_WINDOWTEXT},
                             {RGB(0x20, 0x20, 0x20), RGB(0xFF, 0xFF, 0xFF)});
    ASSERT_TRUE(dark.Changed());
    const Paint paint =
        AskColours(Form().Handle(), Control(decoder_layout::Label2), WM_CTLCOLORSTATIC);
    EXPECT_EQ(paint.text, RGB(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(paint.textBackground, RGB(0x20, 0x20, 0x20));
}

TEST_F(DecoderTest, LabelsTakeTheWindowsFaceColourAndTheEntryTheWindowColour) {
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    for (const int label :
         {decoder_layout::Label1, decoder_layout::Label7, decoder_layout::Label9}) {
        const Paint paint = AskColours(Form().Handle(), Control(label), WM_CTLCOLORSTATIC);
        EXPECT_EQ(paint.brush, face) << "label " << label;
        EXPECT_EQ(paint.text, GetSysColor(COLOR_WINDOWTEXT)) << "label " << label;
    }
    EXPECT_EQ(PixelAt(Form().Handle(), 2, 2), face);
    HWND entry = Control(decoder_layout::Edit1);
    EXPECT_EQ(AskColours(Form().Handle(), entry, WM_CTLCOLOREDIT).brush, GetSysColor(COLOR_WINDOW));
    const SIZE size = ClientSize(entry);
    EXPECT_EQ(PixelAt(entry, size.cx - 3, size.cy / 2), GetSysColor(COLOR_WINDOW));
}

TEST(ReadableColourTest, ContrastFollowsWcag) {
    EXPECT_NEAR(win32::ContrastRatio(RGB(0, 0, 0), RGB(255, 255, 255)), 21.0, 1e-9);
    EXPECT_NEAR(win32::ContrastRatio(RGB(255, 0, 0), RGB(255, 0, 0)), 1.0, 1e-9);
    // The stored red on the face colour of Windows Vista to 11 (#F0F0F0), on white, and on the
    // classic theme's face colour (#D4D0C8), where it falls short of 4.5:1 and the theme's
    // text colour takes its place.
    EXPECT_NEAR(win32::ContrastRatio(RGB(0xC0, 0, 0), RGB(0xF0, 0xF0, 0xF0)), 5.69, 0.01);
    EXPECT_NEAR(win32::ContrastRatio(RGB(0xC0, 0, 0), RGB(0xFF, 0xFF, 0xFF)), 6.48, 0.01);
    EXPECT_NEAR(win32::ContrastRatio(RGB(0xC0, 0, 0), RGB(0xD4, 0xD0, 0xC8)), 4.21, 0.01);
    EXPECT_EQ(win32::ReadableTextColour(RGB(0xC0, 0, 0), RGB(0xF0, 0xF0, 0xF0), RGB(1, 2, 3)),
              RGB(0xC0, 0, 0));
    EXPECT_EQ(win32::ReadableTextColour(RGB(0xC0, 0, 0), RGB(0xD4, 0xD0, 0xC8), RGB(1, 2, 3)),
              RGB(1, 2, 3));
    EXPECT_EQ(win32::ReadableTextColour(RGB(0xC0, 0, 0), RGB(0, 0, 0), RGB(255, 255, 255)),
              RGB(255, 255, 255));
}
