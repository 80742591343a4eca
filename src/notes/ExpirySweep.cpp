#include "notes/ExpirySweep.h"

#include "model/ModelContext.h"
#include "model/StoreError.h"
#include "platform/Clock.h"
#include "platform/Diagnostics.h"
#include "platform/MainQueue.h"
#include "platform/RepeatingTimer.h"

#include <QPointer>

#include <algorithm>

ExpirySweep::ExpirySweep(ModelContext& modelContext, const Query<Note>& notes, QObject* parent)
    : QObject(parent)
    , modelContext_(modelContext)
    , notes_(notes)
{
}

ExpirySweep::~ExpirySweep() = default;

void ExpirySweep::checkForExpiredNotes()
{
    MainQueue::async([sweep = QPointer<ExpirySweep>(this)] {
        if (sweep)
            sweep->deleteExpiredNotes();
    });
}

void ExpirySweep::deleteExpiredNotes()
{
    const Date now = Clock::now();
    const auto expired =
        notes_.filtered([now](const Note& note) { return note.expirationDate() < now; });
    if (expired.empty()) {
        Diagnostics::printLine(QStringLiteral("No expired notes to delete."));
        return;
    }
    Diagnostics::printLine(QStringLiteral("Deleting %1 expired notes.").arg(expired.size()));
    modelContext_.deleteRecords(
        std::vector<std::shared_ptr<PersistentModel>>(expired.begin(), expired.end()));
    try {
        modelContext_.save();
        Diagnostics::printLine(QStringLiteral("Expired notes deleted and context saved."));
    } catch (const StoreError& error) {
        Diagnostics::printLine(
            QStringLiteral("Error saving context after deleting expired notes: ") +
            error.description());
    }
}

void ExpirySweep::startExpiryTimer()
{
    auto timer = std::make_unique<RepeatingTimer>(timerInterval);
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
    for (const auto& timer : cancellables_)
        timer->stop();
    cancellables_.clear();
}

bool ExpirySweep::isTimerRunning() const
{
    return std::any_of(cancellables_.begin(), cancellables_.end(),
                       [](const auto& timer) { return timer->isActive(); });
}
