#pragma once

#include <QPlainTextEdit>

// The editor both note screens write in. Every edit of its text, typed or pasted, runs through
// the list rule (a line break after a "- " item starts the next item) before anyone hears of it;
// `noteContentChanged` then carries the text as the editor holds it.
class NoteTextEditor : public QPlainTextEdit {
    Q_OBJECT
public:
    static constexpr int maximumTextWidth = 800;
    static constexpr int minimumMargin = 16;

    explicit NoteTextEditor(QWidget* parent = nullptr);

    // The text exactly as typed: line feeds between lines, every other character as it is.
    QString noteContent() const;
    // Loads `text`. Loading is no edit: the list rule does not run and `noteContentChanged` is
    // not emitted, so opening a note never changes it.
    void setNoteContent(const QString& text);
    // The colour of the selection, from the window's primary accent colour.
    void setAccentColor(const QColor& color);
    // How much of the foot of the text area something lies over (the option bar). The text can
    // then be scrolled on past its end by that much, so that every line can be brought above
    // it, and the line being typed is kept clear of it.
    void setBottomInset(int inset);
    int bottomInset() const { return bottomInset_; }

signals:
    void noteContentChanged(const QString& noteContent);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void documentChanged(int position, int removed, int added);
    void textDidChange();
    QString documentText() const;
    void keepCursorClearOfInset();

    // The text as noteContent() gives it, brought up to date edit by edit: reading it out of the
    // document anew on every keystroke takes a millisecond in a note of a megabyte.
    QString text_;
    QString oldNoteContent_;
    bool applyingRule_ = false;
    bool loading_ = false;
    int bottomInset_ = 0;
};
