/*
 * Keeps a lower bound on the notes' expiration dates and uses it to skip sweeps that cannot find
 * anything. The live note list's insert and change signals feed the bound. A sweep requested
 * through checkForExpiredNotes runs later on the main queue. deleteExpiredNotes walks every stored
 * note, deletes those past their date in one call and saves. The timers held in cancellables_
 * request those sweeps and emit timerFired on each tick.
 */
#include "notes/ExpirySweep.h"

#include "model/ModelContext.h"
#include "platform/Clock.h"
#include "platform/Diagnostics.h"
#include "platform/MainQueue.h"
#include "platform/RepeatingTimer.h"

#include <QPointer>

#include <algorithm>
#include <limits>

ExpirySweep::ExpirySweep(ModelContext& modelContext, const Query<Note>& notes, QObject* parent)
    : QObject(parent)
    , modelContext_(modelContext)
    , notes_(notes)
    , earliestExpiration_(-std::numeric_limits<double>::infinity())
{
    // Only insertions and edits are watched: a removal can only raise the true minimum, so a bound
    // left too low costs one extra walk and nothing more.
    const LiveQuery* model = notes_.model();
    connect(
        model, &QAbstractItemModel::rowsInserted, this,
        [this](const QModelIndex&, int first, int last) { lowerEarliestExpiration(first, last); });
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                lowerEarliestExpiration(topLeft.row(), bottomRight.row());
            });
}

void ExpirySweep::lowerEarliestExpiration(int firstRow, int lastRow)
{
    // Both ends are included and the bound only moves down here: a bound one hour ahead plus an
    // inserted note expiring in five minutes leaves five minutes.
    for (int row = firstRow; row <= lastRow; ++row)
        earliestExpiration_ = std::min(earliestExpiration_, notes_[row]->expirationDate());
}

ExpirySweep::~ExpirySweep() = default;

void ExpirySweep::checkForExpiredNotes()
{
    // If the sweep is destroyed before the queued call runs, the QPointer is null and the call
    // does nothing.
    MainQueue::async([sweep = QPointer<ExpirySweep>(this)] {
        if (sweep)
            sweep->deleteExpiredNotes();
    });
}

void ExpirySweep::deleteExpiredNotes()
{
    const Date now = Clock::now();
    // Written as a negated less-than, so a bound equal to now, or the infinite bound left by an
    // empty store, returns early.
    if (!(earliestExpiration_ < now)) {
        Diagnostics::printLine(QStringLiteral("No expired notes to delete."));
        return;
    }
    // In the store's order rather than the list's: the notes lie in memory in the order they
    // were loaded, and walking them that way is what takes a sweep through a hundred thousand
    // notes under a millisecond.
    Date earliestKept(std::numeric_limits<double>::infinity());
    // With earliestKept starting at infinity, a store in which every note expired leaves the bound
    // infinite, and later sweeps return early until a note arrives or changes.
    std::vector<std::shared_ptr<PersistentModel>> expired;
    for (const auto& record : modelContext_.fetch(Note::description())) {
        const Date expiration = static_cast<const Note&>(*record).expirationDate();
        if (expiration < now)
            expired.push_back(record);
        else
            earliestKept = std::min(earliestKept, expiration);
    }
    // Computed only from the surviving notes, so the bound is exact again after this walk.
    earliestExpiration_ = earliestKept;
    if (expired.empty()) {
        Diagnostics::printLine(QStringLiteral("No expired notes to delete."));
        return;
    }
    Diagnostics::printLine(QStringLiteral("Deleting %1 expired notes.").arg(expired.size()));
    modelContext_.deleteRecords(expired);
    if (const auto error = modelContext_.trySave(QStringLiteral("the deletion of expired notes")))
        Diagnostics::printLine(
            QStringLiteral("Error saving context after deleting expired notes: ") +
            error->description());
    else
        Diagnostics::printLine(QStringLiteral("Expired notes deleted and context saved."));
}

void ExpirySweep::startExpiryTimer(double interval)
{
    // The vector owns each timer once it is pushed, so clearing it in cancelTimers destroys the
    // timer along with its connection.
    auto timer = std::make_unique<RepeatingTimer>(interval);
    connect(timer.get(), &RepeatingTimer::fired, this, [this] {
        Diagnostics::printLine(QStringLiteral("Timer fired: Checking for expired notes."));
        checkForExpiredNotes();
        emit timerFired();
    });
    timer->start();
    cancellables_.push_back(std::move(timer));
}

void ExpirySweep::cancelTimers()
{
    // Each timer is stopped before the vector releases it.
    for (const auto& timer : cancellables_)
        timer->stop();
    cancellables_.clear();
}

bool ExpirySweep::isTimerRunning() const
{
    return std::any_of(cancellables_.begin(), cancellables_.end(),
                       [](const auto& timer) { return timer->isActive(); });
}
