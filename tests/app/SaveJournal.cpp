#include "app/SaveJournal.h"

#include "app/RecordStates.h"
#include "model/ModelContext.h"
#include "model/PersistentModel.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

SaveJournal::SaveJournal(const QString& path, QObject* parent)
    : QObject(parent)
    , fd_(::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC,
                 0600))
{
    if (fd_ < 0)
        throw std::runtime_error("cannot open the journal " + path.toStdString() + ": " +
                                 std::strerror(errno));
}

SaveJournal::~SaveJournal()
{
    ::close(fd_);
}

void SaveJournal::follow(ModelContext& context)
{
    // Connected before any screen exists, so the journal hears of a save before anyone else
    // can react to it.
    connect(&context, &ModelContext::recordInserted, this,
            [this](const std::shared_ptr<PersistentModel>& record) { changed(record.get()); });
    connect(&context, &ModelContext::recordWillChange, this, &SaveJournal::changeComing);
    connect(&context, &ModelContext::recordChanged, this, &SaveJournal::changed);
    connect(&context, &ModelContext::recordsDeleted, this, &SaveJournal::deleted);
    connect(&context, &ModelContext::didSave, this, &SaveJournal::saved);
    following_ = true;
    append("O\n");
}

void SaveJournal::changeComing(PersistentModel* record)
{
    keyBeforeChange_ = RecordStates::key(*record);
}

void SaveJournal::changed(PersistentModel* record)
{
    const QString key = RecordStates::key(*record);
    // A record whose id changed is gone under its old id.
    if (!keyBeforeChange_.isEmpty() && keyBeforeChange_ != key)
        dirty_[keyBeforeChange_] = nullptr;
    keyBeforeChange_.clear();
    dirty_[key] = record->shared_from_this();
    changeRecorded();
}

void SaveJournal::changeRecorded()
{
    // One line per save, not per keystroke: the states themselves are written when a save
    // starts.
    if (changes_++ == changesWritten_ && phase_ == Phase::Idle)
        append("P\n");
}

void SaveJournal::deleted(const std::vector<PersistentModel*>& records)
{
    for (PersistentModel* record : records)
        dirty_[RecordStates::key(*record)] = nullptr;
    changeRecorded();
}

void SaveJournal::observe(SaveObservingVfs::Event event)
{
    if (!following_)
        return;
    switch (event) {
    case SaveObservingVfs::Event::LogWrite:
        // Nothing changes while a save writes; new changes since the last pending lines mean a
        // new save after one that failed.
        if (phase_ == Phase::Idle || changesWritten_ != changes_) {
            writePending();
            append("W\n");
            phase_ = Phase::Writing;
        } else if (phase_ != Phase::Writing) {
            // A second commit within one save: said so, for a save must be one transaction.
            append("W\n");
            phase_ = Phase::Writing;
        }
        break;
    case SaveObservingVfs::Event::LogSync:
        if (phase_ == Phase::Writing) {
            append("S\n");
            phase_ = Phase::Synced;
        }
        break;
    case SaveObservingVfs::Event::StoreWrite:
        if (phase_ == Phase::Synced) {
            append("C\n");
            phase_ = Phase::Checkpointing;
        }
        break;
    }
}

void SaveJournal::writePending()
{
    QByteArray lines;
    for (const auto& [key, record] : dirty_) {
        if (record && !record->isDeleted())
            lines += "R " + key.toUtf8() + ' ' + RecordStates::state(*record).toUtf8() + '\n';
        else
            lines += "D " + key.toUtf8() + '\n';
    }
    if (!lines.isEmpty())
        append(lines);
    changesWritten_ = changes_;
}

void SaveJournal::saved()
{
    // A save that wrote nothing to the log still made its records true.
    if (changesWritten_ != changes_ || phase_ == Phase::Idle)
        writePending();
    append("K " + QByteArray::number(++saves_) + '\n');
    ::fdatasync(fd_);
    dirty_.clear();
    phase_ = Phase::Idle;
}

void SaveJournal::append(const QByteArray& line)
{
    const char* data = line.constData();
    qsizetype left = line.size();
    while (left > 0) {
        const ssize_t written = ::write(fd_, data, static_cast<size_t>(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            qFatal("cannot write the journal: %s", std::strerror(errno));
        }
        data += written;
        left -= written;
    }
}
