#pragma once

#include <QListView>

// The main list's view: tells where a row was clicked (the delete badge or the card), keeps room
// below the last card for the quick-add bar, and turns keys into requests: Enter or Return opens
// the focused row, Delete asks to delete it.
//
// A row opens once per click, whatever the desktop's click policy: the view's own activation
// (which single-click desktops fire on every click, and others on a double click) is not used.
class NoteListView : public QListView {
    Q_OBJECT
public:
    explicit NoteListView(QWidget* parent = nullptr);

    void setBottomInset(int inset);

signals:
    void rowClicked(const QModelIndex& index, const QPoint& position);
    void openRequested(const QModelIndex& index);
    void deleteRequested(const QModelIndex& index);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The row under the last press, so that only a press and release on the same row counts
    // as a click on it.
    QPersistentModelIndex pressedIndex_;
};
