#pragma once

class QLabel;
class QWidget;

// The window's font is MS Sans Serif at 11 pixels, fully hinted as on the Windows desktop the
// layout was drawn on. Where that family is missing (anywhere but Windows), Liberation Sans
// comes closest to its widths, so the captions keep their stored sizes.

// Call before the controls are built: each entry lays out its text as it is created, and an
// unknown family would first load a fallback font only to replace it.
void SubstituteWindowFontFamily();

// Sets the window font's pixel size and hinting; the controls inherit it.
void UseWindowFont(QWidget& window);

// Sizes a label to its caption's text, as self-sizing labels do; its top-left corner stays.
void SizeLabelToCaption(QLabel& label);
