/*
 * Turns the live note list into desktop warnings. A repeating timer, the lead-time setting and
 * changes to the notes all lead into check, which hands the notes whose warning time has come to
 * the notifications service. A note's id sits in sending_ until the desktop reports back: delivery
 * moves it to warned_, which is written to the computer's settings, and failure just drops it.
 * nextDue_ and notesChanged_ let check return early until a warning time is reached or the notes
 * change.
 */
#include "notes/ExpiryWarnings.h"

#include "notes/NoteText.h"
#include "platform/Clock.h"
#include "platform/ComputerSettings.h"
#include "platform/DesktopNotifications.h"
#include "settings/WarningLeadTime.h"

#include <cmath>
#include <limits>

namespace {
const QString warnedKey = QStringLiteral("warnings/warnedNotes");
} // namespace

ExpiryWarnings::ExpiryWarnings(const Query<Note>& notes, WarningLeadTime& leadTime,
                               DesktopNotifications& notifications, QObject* parent)
    : QObject(parent)
    , notes_(notes)
    , leadTime_(leadTime)
    , notifications_(notifications)
    , timer_(checkInterval)
{
    // Ids stored by an earlier run, so a note warned about before a restart is not warned about
    // again.
    for (const QString& id : computerSettings().value(warnedKey).toStringList())
        warned_.insert(QUuid(id));
    const LiveQuery* model = notes_.model();
    connect(model, &QAbstractItemModel::rowsInserted, this, &ExpiryWarnings::notesChanged);
    connect(model, &QAbstractItemModel::dataChanged, this, &ExpiryWarnings::notesChanged);
    connect(model, &QAbstractItemModel::modelReset, this, &ExpiryWarnings::notesChanged);
    // The about-to-be-removed signal is used because the rows can still be read from notes_ at
    // that point.
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex&, int first, int last) { notesRemoved(first, last); });
    // A new lead time moves every warning time, so the cached nextDue_ is invalidated and the
    // notes are checked at once rather than at the next tick.
    connect(&leadTime_, &WarningLeadTime::changed, this, [this] {
        notesChanged();
        check();
    });
    connect(&notifications_, &DesktopNotifications::delivered, this, &ExpiryWarnings::delivered);
    connect(&notifications_, &DesktopNotifications::failed, this, &ExpiryWarnings::failed);
    // The notification key is the note id without braces, the form check sends it in.
    connect(&notifications_, &DesktopNotifications::activated, this,
            [this](const QString& key) { emit openRequested(QUuid(key)); });
    connect(&timer_, &RepeatingTimer::fired, this, &ExpiryWarnings::check);
    timer_.start();
}

void ExpiryWarnings::notesRemoved(int first, int last)
{
    // A warning about a note that is gone would open nothing.
    for (int row = first; row <= last; ++row)
        notifications_.withdraw(notes_[row]->id().toString(QUuid::WithoutBraces));
}

void ExpiryWarnings::check()
{
    const Date now = Clock::now();
    // notesChanged_ is left untouched when notifications are unavailable, so the first check after
    // the service appears scans every note.
    if (!notifications_.isAvailable() || (!notesChanged_ && now < nextDue_))
        return;
    notesChanged_ = false;
    nextDue_ = Date(std::numeric_limits<double>::infinity());
    const int lead = leadTime_.minutes();
    // A lead of zero turns warnings off. nextDue_ is already infinite, so ticks return early until
    // the notes or the lead change.
    if (lead == 0)
        return;
    for (int row = 0; row < notes_.size(); ++row) {
        const auto& note = *notes_.model()->recordAt(row);
        const Date expiration = static_cast<const Note&>(note).expirationDate();
        const Date warnAt = expiration.addingTimeInterval(-60.0 * lead);
        // A lead of 10 minutes and a note written with a 5-minute option give a timestamp after
        // warnAt, so that note is skipped, as is every note already expired.
        if (!(now < expiration) || static_cast<const Note&>(note).timestamp() >= warnAt)
            continue;
        // Remembering the earliest future warning time lets ticks skip the scan until then.
        if (now < warnAt) {
            nextDue_ = std::min(nextDue_, warnAt);
            continue;
        }
        const QUuid id = static_cast<const Note&>(note).id();
        // Checking sending_ keeps a tick that comes before the desktop answers from sending the
        // same warning twice.
        if (warned_.contains(id) || sending_.contains(id))
            continue;
        // Content that cannot be read gives an empty preview.
        const auto content = static_cast<const Note&>(note).readContent();
        notifications_.show(id.toString(QUuid::WithoutBraces),
                            warningText(NoteText::notePreview(content.value_or(QString())),
                                        expiration.timeIntervalSince(now)),
                            tr("Open Note"));
        sending_.insert(id);
    }
}

void ExpiryWarnings::failed(const QString& key)
{
    // Looked at again at the next check.
    sending_.remove(QUuid(key));
    // Without this flag, the nextDue_ shortcut could hold the retry back until some later warning
    // time, or indefinitely if none is left.
    notesChanged_ = true;
}

void ExpiryWarnings::delivered(const QString& key)
{
    const QUuid id(key);
    sending_.remove(id);
    warned_.insert(id);
    // Only notes that still exist stay in the list, so that it does not grow for ever.
    QSet<QUuid> present;
    present.reserve(notes_.size());
    for (int row = 0; row < notes_.size(); ++row)
        present.insert(notes_[row]->id());
    // Ids of notes no longer in the list are dropped before the set is stored.
    warned_.intersect(present);
    QStringList ids;
    for (const QUuid& warned : std::as_const(warned_))
        ids << warned.toString(QUuid::WithoutBraces);
    QSettings stored = computerSettings();
    stored.setValue(warnedKey, ids);
}

QString ExpiryWarnings::warningText(const QString& preview, double secondsLeft)
{
    // Minutes are rounded up, with at least one: 61 seconds gives 2 minutes and 0 gives 1. Then 90
    // minutes rounds to 2 hours, while 1410 minutes rounds to 24 hours and falls through to 1 day.
    const int minutes = std::max(1, static_cast<int>(std::ceil(secondsLeft / 60.0)));
    if (minutes < 60)
        return tr("“%1” expires in %n minute(s)", nullptr, minutes).arg(preview);
    if (const int hours = static_cast<int>(std::lround(minutes / 60.0)); hours < 24)
        return tr("“%1” expires in %n hour(s)", nullptr, hours).arg(preview);
    return tr("“%1” expires in %n day(s)", nullptr,
              static_cast<int>(std::lround(minutes / (24 * 60.0))))
        .arg(preview);
}
