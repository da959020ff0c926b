#include "tform1.h"

#include <QButtonGroup>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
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
    QFont::insertSubstitution(WindowFontFamily, QStringLiteral("Liberation Sans"));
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

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    setupUi(this);
    UseWindowFont(*this);
    SizeLabelsToCaptions();
    Label1->hide();
    RadioGroup1Items->setId(RadioGroup1Write, kova::WriteMode);
    RadioGroup1Items->setId(RadioGroup1Read, kova::ReadMode);
    move(StoredPosition);

    // Connected only now, so that building the window runs no conversion: the boxes keep their
    // stored texts until the first change.
    connect(Edit1, &QLineEdit::textChanged, this, &TForm1::Edit1Change);
    connect(Edit6, &QLineEdit::textChanged, this, &TForm1::Edit6Change);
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
