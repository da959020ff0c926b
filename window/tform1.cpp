#include "tform1.h"

#include <QButtonGroup>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QInputMethodQueryEvent>
#include <QLabel>
#include <QLineEdit>

#include "entry_text.h"
#include "kova/conversion.h"

namespace {

// The window's font is MS Sans Serif at 11 pixels, fully hinted as on the Windows desktop the
// layout was drawn on. Where that family is missing (anywhere but Windows), Liberation Sans
// comes closest to its widths, so the captions keep their stored sizes.
const QString WindowFontFamily = QStringLiteral("MS Sans Serif");
constexpr int WindowFontPixelSize = 11;
// MS Sans Serif's bold face runs about 8% wider than its regular one; Liberation Sans Bold hardly
// does. Wider letter spacing keeps the bold headings at their stored widths.
constexpr qreal SubstituteBoldSpacingPercent = 108;

void UseWindowFont(QWidget& window) {
    QFont font = window.font();
    font.setPixelSize(WindowFontPixelSize);
    font.setHintingPreference(QFont::PreferFullHinting);
    window.setFont(font);
}

void WidenSubstituteBoldCaption(QLabel& label) {
    QFont font = label.font();
    if (font.bold() && QFontInfo(font).family() != WindowFontFamily) {
        font.setLetterSpacing(QFont::PercentageSpacing, SubstituteBoldSpacingPercent);
        label.setFont(font);
    }
}

// A read-only QLineEdit still tells input methods it takes text and inserts what they commit, so
// a user composing with an input method could write into a result box. The boxes show only what
// the conversions wrote: this filter makes them refuse input methods.
class InputMethodRefusal : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::InputMethodQuery) {
            // The box answers every query it was asked, then withdraws its offer.
            watched->event(event);
            static_cast<QInputMethodQueryEvent*>(event)->setValue(Qt::ImEnabled, false);
            return true;
        }
        // A commit may still arrive late, after the focus has moved here from an entry.
        return event->type() == QEvent::InputMethod;
    }
};

// Runs `handler` on each real change of the entry's text. QLineEdit signals textChanged also for
// an edit that leaves the text as it was (a selected character typed over with itself, an empty
// insert); that edit changes no entry, so it runs no conversion.
template <typename Handler>
void ConnectTextChange(QLineEdit* entry, const QObject* context, Handler handler) {
    QObject::connect(entry, &QLineEdit::textChanged, context,
                     [handler, shown = entry->text()](const QString& text) mutable {
                         if (text != shown) {
                             shown = text;
                             handler();
                         }
                     });
}

// QLineEdit can leave its cursor past the end of the text: redoing a paste over a selection can
// put it where a later, undone edit had left it, and a word move while an input method composes
// steps into the composed text. A character typed there would be padded with blanks and overrun the
// 11 characters, so the cursor goes back to the end of the text.
void KeepCursorInText(QLineEdit* entry) {
    const auto clamp = [entry] {
        const auto end = static_cast<int>(entry->text().size());
        if (entry->cursorPosition() > end) {
            entry->setCursorPosition(end);
        }
    };
    QObject::connect(entry, &QLineEdit::textChanged, entry, clamp);
    QObject::connect(entry, &QLineEdit::cursorPositionChanged, entry, clamp);
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    // Before the controls are built: each entry lays out its text as it is created, and the
    // family unknown here would first load the fallback font it ends up replacing.
    QFont::insertSubstitution(WindowFontFamily, QStringLiteral("Liberation Sans"));
    setupUi(this);
    UseWindowFont(*this);
    SizeLabelsToCaptions();
    Label1->hide();
    RadioGroup1Items->setId(RadioGroup1Write, kova::WriteMode);
    RadioGroup1Items->setId(RadioGroup1Read, kova::ReadMode);
    move(StoredPosition);
    auto* refusal = new InputMethodRefusal(this);
    for (QLineEdit* box : {Edit2, Edit5, Edit8, Edit9}) {
        box->installEventFilter(refusal);
    }

    // Connected only now, so that building the window runs no conversion: the boxes keep their
    // stored texts until the first change.
    KeepCursorInText(Edit1);
    KeepCursorInText(Edit6);
    ConnectTextChange(Edit1, this, [this] { Edit1Change(); });
    ConnectTextChange(Edit6, this, [this] { Edit6Change(); });
    // A click on the item already selected toggles nothing, so it runs no conversion.
    connect(RadioGroup1Items, &QButtonGroup::idToggled, this, [this](int /*id*/, bool checked) {
        if (checked) {
            Edit1Change();
        }
    });
}

int TForm1::ItemIndex() const { return RadioGroup1Items->checkedId(); }

void TForm1::Edit1Change() {
    const kova::ConversionResult result =
        kova::ConvertOpcode(EntryText(Edit1->text()), ItemIndex());
    Label1->setVisible(result.tooBig);
    ShowResult(Edit2, result.siemensText);
    ShowResult(Edit5, result.deviceText);
}

void TForm1::Edit6Change() {
    const kova::ConversionResult result = kova::ConvertOperand(EntryText(Edit6->text()));
    Label1->setVisible(result.tooBig);
    ShowResult(Edit8, result.deviceText);
    ShowResult(Edit9, result.siemensText);
}

// Labels take the size of their caption's text, as the stored layout's self-sizing labels do;
// their top-left corner stays where it was stored.
void TForm1::SizeLabelsToCaptions() {
    for (QLabel* label : findChildren<QLabel*>()) {
        WidenSubstituteBoldCaption(*label);
        const QFontMetrics metrics = label->fontMetrics();
        label->resize(metrics.horizontalAdvance(label->text()), metrics.height());
    }
}

void TForm1::ShowResult(QLineEdit* box, std::string_view text) {
    box->setText(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
    // setText leaves the cursor at the end, which would scroll the narrow opcode boxes to the
    // upper bytes; the opcode bytes are the first pair, so show the start.
    box->setCursorPosition(0);
}
