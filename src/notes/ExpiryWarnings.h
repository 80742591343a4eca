#pragma once

#include "model/LiveQuery.h"
#include "model/Note.h"
#include "platform/RepeatingTimer.h"

#include <QObject>
#include <QSet>
#include <QUuid>

class DesktopNotifications;
class WarningLeadTime;

// Warns on the desktop before a note expires: "“<first line>” expires in 10 minutes", once per
// note, as soon as its expiration date is nearer than the lead time. A note written with less
// time left than the lead is not warned about, nor one whose time is up. Which notes were warned
// about is kept between starts, so that no note is warned about twice.
class ExpiryWarnings : public QObject {
    Q_OBJECT
public:
    // How often the notes are looked at: a warning comes at most this late, also after the
    // computer wakes or its clock moves.
    static constexpr double checkInterval = 15.0;

    ExpiryWarnings(const Query<Note>& notes, WarningLeadTime& leadTime,
                   DesktopNotifications& notifications, QObject* parent = nullptr);

    // Sends the warnings that are due now.
    void check();
    // The warning's text for a note whose first line is `preview`, with `secondsLeft` to go.
    static QString warningText(const QString& preview, double secondsLeft);

signals:
    // The user activated the warning about the note with `id`.
    void openRequested(const QUuid& id);

private:
    void notesChanged() { notesChanged_ = true; }
    void notesRemoved(int first, int last);
    void remember(const QUuid& id);

    const Query<Note>& notes_;
    WarningLeadTime& leadTime_;
    DesktopNotifications& notifications_;
    RepeatingTimer timer_;
    // The notes warned about, on this computer.
    QSet<QUuid> warned_;
    // No warning is due before this date unless the notes changed since it was found.
    Date nextDue_;
    bool notesChanged_ = true;
};
