#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;

// One running copy of the application per store. Two copies would each keep their own records
// and write by row key, and SQLite may hand a deleted row's key to a new note: one copy could
// then change or delete the other's note.
//
// The first copy holds a lock file next to the store and listens on a local socket in the user's
// runtime folder; a later start finds the lock taken, asks the first copy to bring its window to
// the front and ends without opening the store. A lock left by a copy that was killed is
// recognised as stale and taken over at once.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Outcome {
        // This is the only copy: the store is ours to open.
        First,
        // Another copy runs (and was asked to come to the front, if that was the request).
        AnotherIsRunning,
        // The lock could not be taken or asked about (no rights to the folder, say).
        Failed,
    };

    // What a later start asks of the copy that runs.
    enum class Request {
        // To show its window in front of the others.
        BringToFront,
        // Nothing: a start that only needs to know (a sweep, a start at login).
        Nothing,
    };

    explicit SingleInstance(const QString& storePath, QObject* parent = nullptr);
    ~SingleInstance() override;

    Outcome acquire(Request request = Request::BringToFront);
    // What went wrong when acquire() failed, in English: it ends the line on standard error,
    // which is not translated.
    QString errorString() const { return error_; }

signals:
    // A later start asked for this copy's window.
    void activationRequested();

private:
    bool listen();
    bool askRunningCopy(const QByteArray& request);

    QString socketPath_;
    QString lockPath_;
    QLockFile lock_;
    std::unique_ptr<QLocalServer> server_;
    QString error_;
};
