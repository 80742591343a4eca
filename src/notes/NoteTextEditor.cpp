#include "notes/NoteTextEditor.h"

#include "notes/NoteText.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include <algorithm>

namespace {
// Wrapping at word boundaries, Qt looks for the end of the word from the start of every visual
// line, which takes time in the square of the word's length: a note of one ten-megabyte word (a
// store edited by hand, a pasted blob) would take hours to lay out. A text with a word longer
// than this is wrapped anywhere instead.
constexpr qsizetype longestWordWrappedWhole = 10'000;

// Each paragraph runs in its own direction: one that starts in a right-to-left script (Hebrew,
// Arabic) reads from the right edge, the others from the left, as in any text editor. The plain
// text layout gives every paragraph the document's one alignment; this one sets each paragraph's
// as it is about to be shown or measured, which costs nothing while the direction holds.
class ParagraphDirectionLayout : public QPlainTextDocumentLayout {
public:
    using QPlainTextDocumentLayout::QPlainTextDocumentLayout;

    QRectF blockBoundingRect(const QTextBlock& block) const override
    {
        const QRectF rect = QPlainTextDocumentLayout::blockBoundingRect(block);
        QTextLayout* layout = block.layout();
        if (!layout || layout->lineCount() == 0)
            return rect;
        const bool rightToLeft = block.text().isRightToLeft();
        QTextOption option = layout->textOption();
        const Qt::LayoutDirection direction = rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
        if (option.textDirection() == direction)
            return rect;
        option.setTextDirection(direction);
        // Where a line starts is worked out as it is drawn: no new layout is needed.
        option.setAlignment(rightToLeft ? Qt::AlignRight : Qt::AlignLeft);
        layout->setTextOption(option);
        return rect;
    }
};

bool hasOverlongWord(QStringView text)
{
    qsizetype word = 0;
    for (const QChar c : text) {
        word = c.isSpace() ? 0 : word + 1;
        if (word > longestWordWrappedWhole)
            return true;
    }
    return false;
}
} // namespace

NoteTextEditor::NoteTextEditor(QWidget* parent)
    : QPlainTextEdit(parent)
{
    auto* text = new QTextDocument(this);
    text->setDocumentLayout(new ParagraphDirectionLayout(text));
    setDocument(text);
    setObjectName(QStringLiteral("noteEditor"));
    setAccessibleName(tr("Note text"));
    setTabChangesFocus(true);
    setFrameShape(QFrame::NoFrame);
    setContentsMargins(5, 5, 5, 5);
    document()->setDocumentMargin(5);
    // A cursor that shows as soon as the editor has the keyboard, not a hairline to hunt for.
    setCursorWidth(2);
    // Told of every change before textChanged() is emitted for it.
    connect(document(), &QTextDocument::contentsChange, this, &NoteTextEditor::documentChanged);
    connect(this, &QPlainTextEdit::textChanged, this, &NoteTextEditor::textDidChange);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this,
            &NoteTextEditor::keepCursorClearOfInset);
}

QString NoteTextEditor::noteContent() const
{
    // A length that disagrees with the document's would be a change the editor was not told of.
    if (text_.size() != document()->characterCount() - 1)
        return documentText();
    return text_;
}

QString NoteTextEditor::documentText() const
{
    // toPlainText() would turn non-breaking spaces into plain ones; the note keeps them.
    return document()->toRawText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

void NoteTextEditor::documentChanged(int position, int removed, int added)
{
    // The document now holds `added` characters from `position` where it held `removed`; either
    // may count the paragraph end the document keeps after its last line, which is no text.
    const qsizetype length = document()->characterCount() - 1;
    if (position < 0 || position > text_.size()) {
        text_ = documentText();
        return;
    }
    const qsizetype end = std::min<qsizetype>(position + added, length);
    QString inserted;
    if (end > position) {
        QTextCursor cursor(document());
        cursor.setPosition(position);
        cursor.setPosition(static_cast<int>(end), QTextCursor::KeepAnchor);
        inserted = cursor.selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    }
    text_.replace(position, std::min<qsizetype>(removed, text_.size() - position), inserted);
    if (text_.size() != length)
        text_ = documentText();
}

void NoteTextEditor::setNoteContent(const QString& text)
{
    setWordWrapMode(hasOverlongWord(text) ? QTextOption::WrapAnywhere
                                          : QTextOption::WrapAtWordBoundaryOrAnywhere);
    loading_ = true;
    setPlainText(text);
    loading_ = false;
    text_ = documentText();
    oldNoteContent_ = text_;
}

void NoteTextEditor::setAccentColor(const QColor& color)
{
    QPalette accent = palette();
    accent.setColor(QPalette::Highlight, color);
    setPalette(accent);
}

void NoteTextEditor::setBottomInset(int inset)
{
    bottomInset_ = std::max(0, inset);
    // Lets the view scroll on past the end of the text, which is what makes room at its foot.
    setCenterOnScroll(bottomInset_ > 0);
    keepCursorClearOfInset();
}

void NoteTextEditor::keepCursorClearOfInset()
{
    if (bottomInset_ <= 0 || !hasFocus())
        return;
    // The view scrolls by lines; one at a time until the cursor's line is above what lies over
    // the foot of the text.
    QScrollBar* scroll = verticalScrollBar();
    const int limit = viewport()->height() - bottomInset_;
    while (cursorRect().bottom() > limit && scroll->value() < scroll->maximum())
        scroll->setValue(scroll->value() + 1);
}

void NoteTextEditor::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    // Lines longer than a reader's eye travels comfortably tire: the text stays in a column at
    // most this wide, centred in a wide window, with room around it in a narrow one.
    const int side = std::max(minimumMargin, (width() - maximumTextWidth) / 2);
    setViewportMargins(side, minimumMargin, side, minimumMargin);
}

void NoteTextEditor::keyPressEvent(QKeyEvent* event)
{
    // Shift+Return would insert a line separator (U+2028), which no other program reads as the
    // end of a line and which the list rule cannot see. A note has one kind of line break.
    const bool lineBreak = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (lineBreak && event->modifiers().testFlag(Qt::ShiftModifier)) {
        QKeyEvent plain(event->type(), event->key(), event->modifiers() & ~Qt::ShiftModifier,
                        event->text(), event->isAutoRepeat(), static_cast<ushort>(event->count()));
        QPlainTextEdit::keyPressEvent(&plain);
        event->setAccepted(plain.isAccepted());
        keepCursorClearOfInset();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
    // The view has just brought the cursor into sight, perhaps just under the inset.
    keepCursorClearOfInset();
}

void NoteTextEditor::insertFromMimeData(const QMimeData* source)
{
    if (source->hasText() && hasOverlongWord(source->text()))
        setWordWrapMode(QTextOption::WrapAnywhere);
    QPlainTextEdit::insertFromMimeData(source);
    keepCursorClearOfInset();
}

void NoteTextEditor::textDidChange()
{
    if (applyingRule_ || loading_)
        return;
    Q_ASSERT(text_ == documentText());
    const QString newText = noteContent();
    const QString continued = NoteText::continueBulletList(oldNoteContent_, newText);
    if (continued != newText) {
        // The rule only ever appends; the cursor goes to the end, after the new "- ".
        applyingRule_ = true;
        QTextCursor cursor(document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(continued.mid(newText.size()));
        setTextCursor(cursor);
        applyingRule_ = false;
    }
    oldNoteContent_ = continued;
    emit noteContentChanged(continued);
}
