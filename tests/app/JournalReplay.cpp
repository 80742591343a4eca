/*
 * Replays a SaveJournal file line by line. It starts from the records of `before` and collects the
 * R and D lines of the save under way in a pending map, keyed by record, with the last line for a
 * key winning. It also tracks how far that save got through W, S and C. A K line folds the pending
 * changes into the completed states and resets the save's progress. A line out of grammar or order
 * is added to the faults, and the replay goes on.
 */
#include "app/JournalReplay.h"

#include <QFile>

JournalReplay::JournalReplay(const QString& path, const RecordStates::States& before)
    : completed_(before)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // A run killed before it opened its journal wrote nothing.
        if (file.exists())
            faults_ << QStringLiteral("cannot read %1").arg(path);
        // completed_ stays as `before`, with no saves and the store not opened.
        return;
    }
    // "O\nK 1\n" splits into "O", "K 1" and a trailing "". An empty file gives just "", so after
    // removeLast it yields no lines.
    QList<QByteArray> lines = file.readAll().split('\n');
    // The part after the last line break is a line whose write the kill cut short.
    lines.removeLast();
    int lineNumber = 0;
    for (const QByteArray& line : lines) {
        ++lineNumber;
        const QList<QByteArray> words = line.split(' ');
        const QByteArray& tag = words.value(0);
        const auto fault = [&](const QString& what) {
            faults_ << QStringLiteral("line %1 (%2): %3")
                           .arg(lineNumber)
                           .arg(QString::fromUtf8(line.left(80)), what);
        };
        if (tag == "O" && words.size() == 1) {
            opened_ = true;
        } else if (tag == "P" && words.size() == 1) {
            editsPending_ = true;
        } else if (tag == "R" && words.size() == 4) {
            // After S or C, the commit was durable but its K never came, so a change recorded now
            // would be mixed into that save.
            if (lastSave_ == LastSave::Durable || lastSave_ == LastSave::Checkpointing)
                fault(QStringLiteral("a change after a durable save that never completed"));
            // The key is type and id joined by a space, the form RecordStates uses.
            pending_[QString::fromUtf8(words[1] + ' ' + words[2])] = QString::fromUtf8(words[3]);
        } else if (tag == "D" && words.size() == 3) {
            if (lastSave_ == LastSave::Durable || lastSave_ == LastSave::Checkpointing)
                fault(QStringLiteral("a change after a durable save that never completed"));
            pending_[QString::fromUtf8(words[1] + ' ' + words[2])] = std::nullopt;
        } else if (tag == "W" && words.size() == 1) {
            if (lastSave_ == LastSave::Durable || lastSave_ == LastSave::Checkpointing)
                fault(QStringLiteral("a second commit before the save completed: one save, "
                                     "one transaction"));
            lastSave_ = LastSave::Writing;
        } else if (tag == "S" && words.size() == 1) {
            lastSave_ = LastSave::Durable;
        } else if (tag == "C" && words.size() == 1) {
            lastSave_ = LastSave::Checkpointing;
        } else if (tag == "K" && words.size() == 2) {
            // Saves are numbered from 1. After two K lines the next must read "K 3".
            if (words[1].toInt() != completedSaves_ + 1)
                fault(QStringLiteral("saves out of order"));
            applyPending(completed_);
            pending_.clear();
            ++completedSaves_;
            lastSave_ = LastSave::NotStarted;
            editsPending_ = false;
        } else {
            fault(QStringLiteral("not a journal line"));
        }
        // The check comes after the line is handled, so an early line is still applied as well as
        // reported.
        if (!opened_ && tag != "O")
            fault(QStringLiteral("a line before the store was opened"));
    }
}

RecordStates::States JournalReplay::withPendingChanges() const
{
    RecordStates::States states = completed_;
    applyPending(states);
    return states;
}

void JournalReplay::applyPending(RecordStates::States& states) const
{
    // A pending deletion erases the key. A deletion of a key that is not there changes nothing.
    for (const auto& [key, state] : pending_) {
        if (state)
            states[key] = *state;
        else
            states.erase(key);
    }
}
