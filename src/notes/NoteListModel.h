#pragma once

#include <QSortFilterProxyModel>

class LiveQuery;

// The notes the main list shows: the live query of every note, newest first, narrowed to those
// whose text contains the search text (ignoring case). Each row also offers its visible texts
// (preview, day, time left) to screen readers.
class NoteListModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit NoteListModel(LiveQuery* notes, QObject* parent = nullptr);

    QString searchText() const { return searchText_; }
    void setSearchText(const QString& text);

    QVariant data(const QModelIndex& index, int role) const override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    LiveQuery* notes_;
    QString searchText_;
};
