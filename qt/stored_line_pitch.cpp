// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#include "stored_line_pitch.h"

#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include "window_font.h"

namespace {

// A plain text layout whose lines stand a fixed pitch apart. Qt lays a block out, and again
// whenever the text width changes, without asking a subclass; but it asks for a block's
// rectangle before it paints the block or places anything in it, so that is where the lines are
// put at their pitch.
class StoredPitchLayout : public QPlainTextDocumentLayout {
public:
    StoredPitchLayout(QTextDocument& document, qreal pitch, qreal baselineShift)
        : QPlainTextDocumentLayout(&document), pitch_(pitch), baselineShift_(baselineShift) {}

    [[nodiscard]] QRectF blockBoundingRect(const QTextBlock& block) const override {
        QRectF rect = QPlainTextDocumentLayout::blockBoundingRect(block);
        if (!block.isValid() || !block.isVisible()) {
            return rect;
        }
        QTextLayout* layout = block.layout();
        const int lines = layout->lineCount();
        for (int index = 0; index < lines; ++index) {
            QTextLine line = layout->lineAt(index);
            line.setPosition(QPointF(line.x(), index * pitch_ + baselineShift_));
        }
        const qreal bottomMargin = block.next().isValid() ? 0 : document()->documentMargin();
        rect.setHeight(lines * pitch_ + bottomMargin);
        return rect;
    }

private:
    qreal pitch_;
    qreal baselineShift_;
};

}  // namespace

void KeepStoredLinePitch(QPlainTextEdit& memo) {
    auto* document = new QTextDocument(&memo);
    document->setDocumentLayout(new StoredPitchLayout(
        *document, WindowTextHeight, DesignAlignmentShift(memo.font(), Qt::AlignTop)));
    document->setDefaultFont(memo.document()->defaultFont());
    document->setDocumentMargin(memo.document()->documentMargin());
    document->setPlainText(memo.toPlainText());
    memo.setDocument(document);
}
