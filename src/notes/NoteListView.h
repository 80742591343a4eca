#pragma once

#include <QListView>

// The main list's view: tells where a row was clicked (the delete badge or the card), keeps room
// below the last card for the quick-add bar, and turns the Delete key into a deletion request.
class NoteListView : public QListView {
    Q_OBJECT
public:
    explicit NoteListView(QWidget* parent = nullptr);

    void setBottomInset(int inset);

signals:
    void rowClicked(const QModelIndex& index, const QPoint& position);
    void deleteRequested(const QModelIndex& index);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
