#include "NoteListModel.h"

#include "LiveQuery.h"
#include "Note.h"
#include "NoteText.h"

NoteListModel::NoteListModel(LiveQuery* notes, QObject* parent)
    : QSortFilterProxyModel(parent)
    , notes_(notes)
{
    setSourceModel(notes);
    // The order is the live query's own; this model only filters.
    setDynamicSortFilter(true);
}

void NoteListModel::setSearchText(const QString& text)
{
    if (searchText_ == text)
        return;
    searchText_ = text;
    invalidateRowsFilter();
}

bool NoteListModel::filterAcceptsRow(int sourceRow, const QModelIndex&) const
{
    if (searchText_.isEmpty())
        return true;
    const auto& note =
        static_cast<const Note&>(*notes_->results()[static_cast<std::size_t>(sourceRow)]);
    return note.content().contains(searchText_, Qt::CaseInsensitive);
}

QVariant NoteListModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole && role != Qt::ToolTipRole)
        return QSortFilterProxyModel::data(index, role);
    const auto* note = static_cast<const Note*>(LiveQuery::recordAt(index));
    if (!note)
        return {};
    const QString preview = NoteText::notePreview(note->content());
    if (role == Qt::DisplayRole)
        return preview;
    return tr("%1, %2, %3")
        .arg(preview, note->timestamp().formattedDay(),
             NoteText::timeRemainingText(note->expirationDate()));
}
