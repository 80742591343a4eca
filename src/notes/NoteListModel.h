#pragma once

#include "model/Note.h"

#include <QAbstractListModel>

#include <memory>
#include <vector>

class LiveQuery;

// The notes the main list shows: the live query of every note, newest first, narrowed to those
// whose text contains the search text (ignoring case, in the user's locale). Each row offers its
// preview for display and its visible texts (preview, day, time left) to screen readers.
//
// Without a search text every change of the query passes through row for row, so deleting ten
// thousand expired notes costs what it costs the query; with one, rows are mapped through the
// list of matching rows.
class NoteListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit NoteListModel(LiveQuery* notes, QObject* parent = nullptr);

    QString searchText() const { return searchText_; }
    void setSearchText(const QString& text);

    int rowCount(const QModelIndex& parent = {}) const override;
    // The list view asks for the index of every row each time it lays itself out, which it does
    // after every insertion or removal; this answers without the base class's round of virtual
    // calls.
    QModelIndex index(int row, int column = 0, const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // The note shown in `index`'s row, or nullptr for an index of no row.
    std::shared_ptr<Note> noteAt(const QModelIndex& index) const;
    // The row that shows `note`, or an invalid index when it is not shown.
    QModelIndex indexOf(const Note& note) const;

private:
    bool isFiltering() const { return !searchText_.isEmpty(); }
    bool matches(int sourceRow) const;
    int sourceRow(int row) const;
    // The first row whose source row is at least `sourceRow`.
    int rowAtOrAfter(int sourceRow) const;
    void rebuildMatches();

    void sourceRowsAboutToBeInserted(int first, int last);
    void sourceRowsInserted(int first, int last);
    void sourceRowsAboutToBeRemoved(int first, int last);
    void sourceRowsRemoved(int first, int last);
    void sourceRowsAboutToBeMoved(int first, int last, int destination);
    void sourceRowsMoved(int first, int last, int destination);
    void sourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);

    LiveQuery* notes_;
    QString searchText_;
    // While filtering: the source rows that match, ascending.
    std::vector<int> matchingRows_;
};
