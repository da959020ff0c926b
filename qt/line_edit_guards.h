// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

// Guards against QLineEdit behaviour that would let a box show something the conversions did not
// write, or let an entry hold more than it may.

#include <QLineEdit>

// A read-only QLineEdit still tells input methods it takes text and inserts what they commit, so
// a user composing with an input method could write into a result box. The boxes show only what
// the conversions wrote: after this, the box refuses input methods. The filter is owned by the box.
void RefuseInputMethods(QLineEdit& box);

// QLineEdit can leave its cursor past the end of the text: redoing a paste over a selection can
// put it where a later, undone edit had left it, and a word move while an input method composes
// steps into the composed text. A character typed there would be padded with blanks and overrun
// the entry's length limit, so the cursor goes back to the end of the text.
void KeepCursorInText(QLineEdit& entry);
