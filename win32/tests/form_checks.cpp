// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#include "form_checks.h"

#include <oleacc.h>

#include <array>
#include <cstdlib>

#include "dpi_scaling.h"

namespace {

// The font handle still belongs to the control, so it is only read here and never deleted. A
// control that was given no font answers WM_GETFONT with null; the description then stays all
// zero, and the height check in ExpectLayoutAt fails.
LOGFONTW FontOf(HWND control) {
    auto* const font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    LOGFONTW description{};
    GetObjectW(font, sizeof description, &description);
    return description;
}

// Measures the caption as the label's own font draws it. The buffer holds 127 characters and the
// terminator, so a longer caption would be measured cut short.
SIZE CaptionExtent(HWND label) {
    std::array<wchar_t, 128> caption{};
    const int length = GetWindowTextW(label, caption.data(), static_cast<int>(caption.size()));
    HDC context = GetDC(label);
    // A context from GetDC starts with the system font, so without this step the extent would be
    // that of another font. The previous font goes back in before the release.
    const HGDIOBJ previous =
        SelectObject(context, reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
    SIZE extent{};
    GetTextExtentPoint32W(context, caption.data(), length, &extent);
    SelectObject(context, previous);
    ReleaseDC(label, context);
    return extent;
}

}  // namespace

RECT PlaceInParent(HWND control) {
    RECT place{};
    GetWindowRect(control, &place);
    // The rectangle is mapped as two points, its top left and bottom right corners, from screen to
    // parent coordinates. With no parent, the mapping leaves screen coordinates.
    MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

// Gives left, top, width and height: the edges 8, 16, 108, 41 read "8,16 100x25".
std::string Describe(const RECT& rect) {
    return std::to_string(rect.left) + "," + std::to_string(rect.top) + " " +
           std::to_string(rect.right - rect.left) + "x" + std::to_string(rect.bottom - rect.top);
}

void ExpectLayoutAt(const layout::FormSpec& form, HWND window, UINT dpi) {
    const int fontHeight = win32::Scale(form.fontPixelHeight, dpi);
    for (std::size_t index = 0; index < form.controls.size(); ++index) {
        const layout::ControlSpec& controlLayout = form.controls[index];
        HWND control = GetDlgItem(window, 1000 + static_cast<int>(index));
        ASSERT_NE(control, nullptr) << "control " << index;
        const RECT expected = win32::Scale(controlLayout.rect, dpi);
        const RECT place = PlaceInParent(control);
        SCOPED_TRACE(std::string("control ") + std::to_string(index) + " at " + Describe(place));
        const LOGFONTW font = FontOf(control);
        // A negative lfHeight asks for a character height, a positive one for a cell height, so
        // the sign is part of the check.
        EXPECT_EQ(font.lfHeight, -fontHeight);
        EXPECT_STREQ(font.lfFaceName, form.fontFamily);
        EXPECT_EQ(font.lfWeight, controlLayout.bold ? FW_BOLD : FW_NORMAL);
        EXPECT_EQ(place.left, expected.left);
        EXPECT_EQ(place.top, expected.top);
        const bool sizedToCaption =
            controlLayout.kind == layout::Kind::Label && controlLayout.text[0] != L'\0';
        if (sizedToCaption) {
            const SIZE extent = CaptionExtent(control);
            EXPECT_EQ(place.right - place.left, extent.cx);
            EXPECT_EQ(place.bottom - place.top, extent.cy);
            // The window font's widths differ a little between systems; a caption in a font of
            // the wrong size would be far off its stored width.
            const int stored = expected.right - expected.left;
            // A stored width of 100 allows 22 pixels either way; the added 2 keeps some room for
            // very narrow captions, where a fifth rounds down to nothing.
            const int tolerance = (stored / 5) + 2;
            EXPECT_LE(std::abs(extent.cx - stored), tolerance) << "stored width " << stored;
        } else {
            EXPECT_EQ(place.right, expected.right);
            EXPECT_EQ(place.bottom, expected.bottom);
        }
    }
    const layout::Rect& group = form.controls[static_cast<std::size_t>(form.radioGroup)].rect;
    for (std::size_t item = 0; item < form.radioItems.size(); ++item) {
        const layout::Rect& inGroup = form.radioItems[item].rect;
        // Item places are stored relative to the group box, but the radio buttons are direct
        // children of the window, so the group's offset is added. It is added before scaling, so
        // that the sum is rounded once and not each part separately.
        const RECT expected =
            win32::Scale(layout::Rect{group.left + inGroup.left, group.top + inGroup.top,
                                      inGroup.width, inGroup.height},
                         dpi);
        HWND radio = GetDlgItem(window, 2000 + static_cast<int>(item));
        ASSERT_NE(radio, nullptr) << "radio item " << item;
        EXPECT_EQ(Describe(PlaceInParent(radio)), Describe(expected)) << "radio item " << item;
        EXPECT_EQ(FontOf(radio).lfHeight, -fontHeight);
    }
}

// Plays the part of a control about to paint: the window gets a memory context, sets its colours
// there and returns a brush. The brush remains the window's, so it is not deleted.
Paint AskColours(HWND window, HWND control, UINT message) {
    HDC context = CreateCompatibleDC(nullptr);
    auto* const brush = reinterpret_cast<HBRUSH>(SendMessageW(
        window, message, reinterpret_cast<WPARAM>(context), reinterpret_cast<LPARAM>(control)));
    LOGBRUSH description{};
    GetObjectW(brush, sizeof description, &description);
    // The colours live in the context and must be read before it is deleted. A handler that sets
    // none leaves the defaults, black text on white.
    const Paint paint{description.lbColor, GetTextColor(context), GetBkColor(context)};
    DeleteDC(context);
    return paint;
}

COLORREF PixelAt(HWND control, int x, int y) {
    // Redraws from the parent down, so that the background behind the control is fresh too.
    // RDW_UPDATENOW finishes the painting before the call returns; otherwise GetPixel could read
    // an old picture.
    RedrawWindow(GetParent(control) != nullptr ? GetParent(control) : control, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    HDC context = GetDC(control);
    const COLORREF colour = GetPixel(context, x, y);
    ReleaseDC(control, context);
    return colour;
}

SIZE ClientSize(HWND control) {
    RECT client{};
    GetClientRect(control, &client);
    // A client rectangle starts at 0, 0, so its right and bottom are the width and height.
    return SIZE{client.right, client.bottom};
}

std::wstring AccessibleNameOf(HWND control) {
    IAccessible* accessible = nullptr;
    if (FAILED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT),
                                          IID_IAccessible,
                                          reinterpret_cast<void**>(&accessible)))) {
        return {};
    }
    VARIANT self{};
    self.vt = VT_I4;
    // CHILDID_SELF asks for the name of the object itself, not of one of its children.
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    std::wstring text;
    // get_accName can succeed with S_FALSE and no string, so the pointer is checked as well. The
    // string belongs to the caller, who frees it once it is copied.
    if (SUCCEEDED(accessible->get_accName(self, &name)) && name != nullptr) {
        text = name;
        SysFreeString(name);
    }
    accessible->Release();
    return text;
}
