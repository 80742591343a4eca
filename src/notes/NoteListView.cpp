#include "notes/NoteListView.h"

#include <QKeyEvent>
#include <QMouseEvent>

NoteListView::NoteListView(QWidget* parent)
    : QListView(parent)
{
    setObjectName(QStringLiteral("noteList"));
    setAccessibleName(tr("Notes"));
    setUniformItemSizes(true); // every card has the same height: no per-row measuring
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    viewport()->setCursor(Qt::PointingHandCursor);
}

void NoteListView::setBottomInset(int inset)
{
    setViewportMargins(0, 0, 0, inset);
}

void NoteListView::mousePressEvent(QMouseEvent* event)
{
    pressedIndex_ = indexAt(event->position().toPoint());
    QListView::mousePressEvent(event);
}

void NoteListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click is no new click: its release must not open the row a
    // second time. The base class would emit activated() here, which nothing here listens to.
    pressedIndex_ = QPersistentModelIndex();
    QListView::mouseDoubleClickEvent(event);
}

void NoteListView::mouseReleaseEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    const bool click =
        event->button() == Qt::LeftButton && index.isValid() && index == pressedIndex_;
    pressedIndex_ = QPersistentModelIndex();
    QListView::mouseReleaseEvent(event);
    if (click)
        emit rowClicked(index, event->position().toPoint());
}

void NoteListView::keyPressEvent(QKeyEvent* event)
{
    const QModelIndex current = currentIndex();
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (current.isValid()) {
            emit openRequested(current);
            return;
        }
        break;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        if (current.isValid()) {
            emit deleteRequested(current);
            return;
        }
        break;
    default:
        break;
    }
    QListView::keyPressEvent(event);
}
