/*
 * Shows the rows of a live query of notes, either one for one or, while a search text is set, only
 * the query rows whose text contains it, kept in the ascending list matchingRows_ of source rows.
 * setSearchText resets the model and rebuilds that list with one search of the store. After that,
 * each insertion, removal, move and data change of the query is turned into the matching begin/end
 * calls on the shown rows. Unfiltered, each "about to" signal opens the change and the finished
 * signal closes it. Filtered, removals are applied before the query drops the rows, and insertions
 * are applied after it holds them.
 */
#include "notes/NoteListModel.h"

#include "model/LiveQuery.h"
#include "model/StoreError.h"
#include "notes/Logging.h"
#include "notes/NoteText.h"
#include "platform/PlainText.h"

#include <QLocale>

#include <algorithm>
#include <unordered_set>

namespace {
// Case folded as the user's language folds it.
bool containsFolded(const QString& text, const QString& foldedSearchText)
{
    // Only `text` is lowered here; callers lower the search text themselves and pass it in already
    // folded.
    return QLocale().toLower(text).contains(foldedSearchText);
}
} // namespace

NoteListModel::NoteListModel(LiveQuery* notes, QObject* parent)
    : QAbstractListModel(parent)
    , notes_(notes)
{
    // Each query signal goes to a handler that either forwards it unchanged or translates it
    // through matchingRows_; parent indexes are dropped because both models are flat lists.
    connect(notes_, &QAbstractItemModel::rowsAboutToBeInserted, this,
            [this](const QModelIndex&, int first, int last) {
                sourceRowsAboutToBeInserted(first, last);
            });
    connect(notes_, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { sourceRowsInserted(first, last); });
    connect(notes_, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex&, int first, int last) {
                sourceRowsAboutToBeRemoved(first, last);
            });
    connect(notes_, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex&, int first, int last) { sourceRowsRemoved(first, last); });
    connect(notes_, &QAbstractItemModel::rowsAboutToBeMoved, this,
            [this](const QModelIndex&, int first, int last, const QModelIndex&, int destination) {
                sourceRowsAboutToBeMoved(first, last, destination);
            });
    connect(notes_, &QAbstractItemModel::rowsMoved, this,
            [this](const QModelIndex&, int first, int last, const QModelIndex&, int destination) {
                sourceRowsMoved(first, last, destination);
            });
    connect(notes_, &QAbstractItemModel::dataChanged, this, &NoteListModel::sourceDataChanged);
}

void NoteListModel::setSearchText(const QString& text)
{
    // An unchanged text returns early, so the views see no reset.
    if (searchText_ == text)
        return;
    // The reset brackets the rebuild, so no view reads rows while matchingRows_ is half built.
    beginResetModel();
    searchText_ = text;
    rebuildMatches();
    endResetModel();
}

void NoteListModel::rebuildMatches()
{
    // With an empty search text the list stays empty, and rowCount and sourceRow fall back to the
    // query's own rows.
    matchingRows_.clear();
    if (!isFiltering())
        return;
    // The texts the notes do not hold are searched in the store, in one pass over it.
    const QString folded = QLocale().toLower(searchText_);
    std::vector<const PersistentModel*> found;
    // If the store throws StoreError, `found` stays empty and the filtered list shows no rows;
    // only a warning is logged.
    try {
        found = notes_->context().recordsWhere(Note::description(), QStringLiteral("content"),
                                               [&folded](const SqlValue& value) {
                                                   const auto* text = std::get_if<QString>(&value);
                                                   return text && containsFolded(*text, folded);
                                               });
    } catch (const StoreError& error) {
        qCWarning(lcNotes) << "the notes could not be searched:" << error.printedForm();
    }
    // Matching records that the query does not hold are never looked up. Walking the rows upward
    // keeps matchingRows_ ascending, which the binary search in rowAtOrAfter needs.
    const std::unordered_set<const PersistentModel*> matching(found.begin(), found.end());
    for (int row = 0; row < notes_->size(); ++row) {
        if (matching.contains(notes_->recordAt(row).get()))
            matchingRows_.push_back(row);
    }
}

bool NoteListModel::matches(int sourceRow) const
{
    const auto& note = static_cast<const Note&>(*notes_->recordAt(sourceRow));
    const std::optional<QString> content = note.readContent();
    // A note whose text cannot be read never matches. The search text is lowered again on every
    // call.
    return content && containsFolded(*content, QLocale().toLower(searchText_));
}

int NoteListModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return isFiltering() ? static_cast<int>(matchingRows_.size()) : notes_->size();
}

QModelIndex NoteListModel::index(int row, int column, const QModelIndex& parent) const
{
    const int rows = isFiltering() ? static_cast<int>(matchingRows_.size()) : notes_->size();
    if (parent.isValid() || column != 0 || row < 0 || row >= rows)
        return {};
    return createIndex(row, 0);
}

int NoteListModel::sourceRow(int row) const
{
    // There is no bounds check here: callers pass rows that have already been checked, as noteAt
    // does through checkIndex.
    return isFiltering() ? matchingRows_[static_cast<std::size_t>(row)] : row;
}

int NoteListModel::rowAtOrAfter(int sourceRow) const
{
    // For example, with matches {2, 5, 9}: source row 5 gives 1, 6 gives 2, and 10 gives 3, which
    // is one past the last row.
    return static_cast<int>(
        std::lower_bound(matchingRows_.begin(), matchingRows_.end(), sourceRow) -
        matchingRows_.begin());
}

std::shared_ptr<Note> NoteListModel::noteAt(const QModelIndex& index) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return nullptr;
    return std::static_pointer_cast<Note>(notes_->recordAt(sourceRow(index.row())));
}

QModelIndex NoteListModel::indexOf(const Note& note) const
{
    const int source = notes_->rowOf(note);
    if (source < 0)
        return {};
    if (!isFiltering())
        return index(source);
    const int row = rowAtOrAfter(source);
    // The note is shown only if the first entry at or after its source row is that row itself.
    const bool shown = row < static_cast<int>(matchingRows_.size()) &&
                       matchingRows_[static_cast<std::size_t>(row)] == source;
    return shown ? index(row) : QModelIndex();
}

QVariant NoteListModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole && role != Qt::ToolTipRole)
        return {};
    const auto note = noteAt(index);
    if (!note)
        return {};
    // A text the store cannot give is shown as none rather than the row not at all; nothing is
    // written from here.
    const QString preview = NoteText::notePreview(note->readContent().value_or(QString()));
    if (role == Qt::DisplayRole)
        return preview;
    // Screen readers and tooltips get the preview, the day and the time left, joined in one
    // translatable pattern.
    const QString described = tr("%1, %2, %3").arg(
        preview, note->timestamp().formattedDay(), NoteText::timeRemainingText(note->expirationDate()));
    return role == Qt::ToolTipRole ? PlainText::toolTip(described) : described;
}

void NoteListModel::sourceRowsAboutToBeInserted(int first, int last)
{
    // While filtering, nothing starts here: which new rows match can be read only once the query
    // holds them, so sourceRowsInserted announces them.
    if (!isFiltering())
        beginInsertRows({}, first, last);
}

void NoteListModel::sourceRowsInserted(int first, int last)
{
    if (!isFiltering()) {
        endInsertRows();
        return;
    }
    const int count = last - first + 1;
    const int row = rowAtOrAfter(first);
    // Matches at or after `first` move down by the number of inserted rows. For example, with {2,
    // 5, 9} and rows 4..5 inserted, 5 becomes 7 and 9 becomes 11. The shown rows do not change, so
    // no signal is needed.
    for (auto it = matchingRows_.begin() + row; it != matchingRows_.end(); ++it)
        *it += count;
    std::vector<int> inserted;
    for (int source = first; source <= last; ++source) {
        if (matches(source))
            inserted.push_back(source);
    }
    if (inserted.empty())
        return;
    // The new matches lie between `first` and `last`, so inserting them at `row` keeps the list
    // ascending.
    beginInsertRows({}, row, row + static_cast<int>(inserted.size()) - 1);
    matchingRows_.insert(matchingRows_.begin() + row, inserted.begin(), inserted.end());
    endInsertRows();
}

void NoteListModel::sourceRowsAboutToBeRemoved(int first, int last)
{
    if (!isFiltering()) {
        beginRemoveRows({}, first, last);
        return;
    }
    // Taken out while the query still holds the rows, so that every row read meanwhile maps to
    // the note it showed.
    const int begin = rowAtOrAfter(first);
    // The matches inside first..last form one run. For example, with {2, 5, 9} and rows 4..6
    // removed, begin is 1 and end is 2, so only shown row 1 (source 5) goes.
    const int end = rowAtOrAfter(last + 1);
    if (begin == end)
        return;
    beginRemoveRows({}, begin, end - 1);
    matchingRows_.erase(matchingRows_.begin() + begin, matchingRows_.begin() + end);
    endRemoveRows();
}

void NoteListModel::sourceRowsRemoved(int first, int last)
{
    if (!isFiltering()) {
        endRemoveRows();
        return;
    }
    const int count = last - first + 1;
    // The removed matches are already gone; the entries after `last` move up. Continuing the
    // example, 9 becomes 6.
    for (auto it = matchingRows_.begin() + rowAtOrAfter(last + 1); it != matchingRows_.end(); ++it)
        *it -= count;
}

void NoteListModel::sourceRowsAboutToBeMoved(int first, int last, int destination)
{
    if (!isFiltering()) {
        beginMoveRows({}, first, last, {}, destination);
        return;
    }
    // A note moves only when its date changes, which the application never does; treated as a
    // removal and an insertion of the rows.
    sourceRowsAboutToBeRemoved(first, last);
}

void NoteListModel::sourceRowsMoved(int first, int last, int destination)
{
    if (!isFiltering()) {
        endMoveRows();
        return;
    }
    // The moved rows are out of the matches; renumber the rest as the query now numbers them,
    // then look at the moved rows in their new place.
    const int count = last - first + 1;
    // The query's destination counts rows before the move. Moving rows 2..3 to destination 6
    // places them at 4..5, so newFirst is 4.
    const int newFirst = destination > last ? destination - count : destination;
    // Rows passed over by the block move by its size: moving down, rows 4 and 5 become 2 and 3;
    // moving up, the rows from `destination` to `first` move down. The relative order, and so the
    // ascending order, is kept.
    for (int& source : matchingRows_) {
        if (source > last && source < destination)
            source -= count;
        else if (source >= destination && source < first)
            source += count;
    }
    std::vector<int> moved;
    for (int source = newFirst; source < newFirst + count; ++source) {
        if (matches(source))
            moved.push_back(source);
    }
    if (moved.empty())
        return;
    // The moved rows are checked again at their new numbers and inserted as one run at the place
    // they sort to.
    const int row = rowAtOrAfter(newFirst);
    beginInsertRows({}, row, row + static_cast<int>(moved.size()) - 1);
    matchingRows_.insert(matchingRows_.begin() + row, moved.begin(), moved.end());
    endInsertRows();
}

void NoteListModel::sourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    if (!isFiltering()) {
        emit dataChanged(index(topLeft.row()), index(bottomRight.row()));
        return;
    }
    // An edited note may start or stop matching.
    for (int source = topLeft.row(); source <= bottomRight.row(); ++source) {
        // The position is looked up again for every source row, because an earlier pass of this
        // loop may have inserted or erased an entry.
        const int row = rowAtOrAfter(source);
        const bool shown = row < static_cast<int>(matchingRows_.size()) &&
                           matchingRows_[static_cast<std::size_t>(row)] == source;
        const bool matching = matches(source);
        if (shown && matching) {
            emit dataChanged(index(row), index(row));
        } else if (shown) {
            beginRemoveRows({}, row, row);
            matchingRows_.erase(matchingRows_.begin() + row);
            endRemoveRows();
        } else if (matching) {
            beginInsertRows({}, row, row);
            matchingRows_.insert(matchingRows_.begin() + row, source);
            endInsertRows();
        }
    }
}
