#pragma once

#include "app/SaveObservingVfs.h"

#include <QObject>
#include <QString>

#include <map>
#include <memory>
#include <vector>

class ModelContext;
class PersistentModel;

// The running application's own account of what it saved, appended to a file that outlives a
// kill. Lines, each written whole with one write():
//
//   O                  the store is open and every change from here on is followed
//   P                  records were changed since the last save (their states follow with W)
//   R <type> <id> <s>  the record will be saved with state <s> (see RecordStates)
//   D <type> <id>      the record will be saved as deleted
//   W                  a save is writing the log: the records above are being committed
//   S                  the log is synced: that commit is durable
//   C                  the save is checkpointing the log into the main file
//   K <n>              save number n returned successfully: everything above is in the store
//
// The R and D lines of a save are written when it starts writing the log, so they are on file
// before anything of that save can be. K is synced to disk before the application goes on.
class SaveJournal : public QObject {
    Q_OBJECT
public:
    // Opens `path` for appending; throws std::runtime_error when it cannot.
    explicit SaveJournal(const QString& path, QObject* parent = nullptr);
    ~SaveJournal() override;

    // Follows the changes and saves of `context` from now on, and says so in the journal.
    void follow(ModelContext& context);
    // What the store's files are doing; connect SaveObservingVfs to it.
    void observe(SaveObservingVfs::Event event);

private:
    enum class Phase { Idle, Writing, Synced, Checkpointing };

    void changeComing(PersistentModel* record);
    void changed(PersistentModel* record);
    void deleted(const std::vector<PersistentModel*>& records);
    void changeRecorded();
    void saved();
    void writePending();
    void append(const QByteArray& line);

    int fd_ = -1;
    bool following_ = false;
    Phase phase_ = Phase::Idle;
    int saves_ = 0;
    // Records changed since the last save, by key; nullptr for a deleted one.
    std::map<QString, std::shared_ptr<PersistentModel>> dirty_;
    // Counts changes, so that a save after a failed one writes the pending records anew.
    quint64 changes_ = 0;
    quint64 changesWritten_ = 0;
    QString keyBeforeChange_;
};
