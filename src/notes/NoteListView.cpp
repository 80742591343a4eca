#include "NoteListView.h"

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
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    viewport()->setCursor(Qt::PointingHandCursor);
}

void NoteListView::setBottomInset(int inset)
{
    setViewportMargins(0, 0, 0, inset);
}

void NoteListView::mouseReleaseEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    QListView::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && index.isValid())
        emit rowClicked(index, event->position().toPoint());
}

void NoteListView::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) &&
        currentIndex().isValid()) {
        emit deleteRequested(currentIndex());
        return;
    }
    QListView::keyPressEvent(event);
}
