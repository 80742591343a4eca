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
// note, as soon as its expiration date is nearer than the lead time. A note written with no more
// time left than the lead is not warned about, nor one whose time is up. Which notes were warned
// about is kept between starts, so that no note is warned about twice; a warning the desktop
// could not show (its notification service not up yet, at login) is tried again.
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
    void delivered(const QString& key);
    void failed(const QString& key);

    const Query<Note>& notes_;
    WarningLeadTime& leadTime_;
    DesktopNotifications& notifications_;
    RepeatingTimer timer_;
    // The notes warned about, on this computer.
    QSet<QUuid> warned_;
    // Those whose warning is on its way to the desktop.
    QSet<QUuid> sending_;
    // No warning is due before this date unless the notes changed since it was found.
    Date nextDue_;
    bool notesChanged_ = true;
};
