#pragma once

#include "app/RecordStates.h"

#include <QString>
#include <QStringList>

#include <map>
#include <optional>

// Reads what one run of the application wrote in its SaveJournal and works out which stores the
// run may have left behind: every save the journal calls completed is in, and the one save that
// may have been under way when the run ended is either wholly in or wholly out.
class JournalReplay {
public:
    // How far the last save, which the journal does not call completed, had come.
    enum class LastSave { NotStarted, Writing, Durable, Checkpointing };

    // Replays the journal at `path` over `before`, the records the store held when the run
    // started. A last line without its line break was cut short by the end of the run and is left
    // out.
    JournalReplay(const QString& path, const RecordStates::States& before);

    bool storeWasOpened() const { return opened_; }
    int completedSaves() const { return completedSaves_; }
    LastSave lastSave() const { return lastSave_; }
    // Whether records were changed after the last completed save.
    bool hadEditsPending() const { return editsPending_; }
    // Lines that do not fit the journal's grammar or order; empty for a sound journal.
    const QStringList& faults() const { return faults_; }

    // The records after the last completed save.
    const RecordStates::States& completed() const { return completed_; }
    // The records had the save under way (or the next one) gone through.
    RecordStates::States withPendingChanges() const;

private:
    void applyPending(RecordStates::States& states) const;

    RecordStates::States completed_;
    // By record key; no state for a deletion.
    std::map<QString, std::optional<QString>> pending_;
    bool opened_ = false;
    bool editsPending_ = false;
    int completedSaves_ = 0;
    LastSave lastSave_ = LastSave::NotStarted;
    QStringList faults_;
};
