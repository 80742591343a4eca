#include "NoteTextEditor.h"

#include "NoteText.h"

#include <QTextBlock>
#include <QTextCursor>

NoteTextEditor::NoteTextEditor(QWidget* parent)
    : QPlainTextEdit(parent)
{
    setObjectName(QStringLiteral("noteEditor"));
    setAccessibleName(tr("Note text"));
    setTabChangesFocus(true);
    setFrameShape(QFrame::NoFrame);
    setContentsMargins(5, 5, 5, 5);
    document()->setDocumentMargin(5);
    connect(this, &QPlainTextEdit::textChanged, this, &NoteTextEditor::textDidChange);
}

QString NoteTextEditor::noteContent() const
{
    // toPlainText() would turn non-breaking spaces into plain ones; the note keeps them.
    return document()->toRawText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

void NoteTextEditor::setNoteContent(const QString& text)
{
    loading_ = true;
    setPlainText(text);
    loading_ = false;
    oldNoteContent_ = noteContent();
}

void NoteTextEditor::textDidChange()
{
    if (applyingRule_ || loading_)
        return;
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
