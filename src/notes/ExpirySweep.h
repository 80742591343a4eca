#pragma once

#include "model/LiveQuery.h"
#include "model/Note.h"

#include <QObject>

#include <memory>
#include <vector>

class ModelContext;
class RepeatingTimer;

// Deletes the notes whose time is up. The main screen owns one sweep and asks for it when it
// appears, on every tick of the sweep's one-minute timer while it is shown, and whenever the
// application becomes active. Every request runs in a later turn of the main queue; each sweep
// writes its diagnostic lines.
class ExpirySweep : public QObject {
    Q_OBJECT
public:
    static constexpr double timerInterval = 60.0;

    ExpirySweep(ModelContext& modelContext, const Query<Note>& notes, QObject* parent = nullptr);
    ~ExpirySweep() override;

    // Posts one sweep to the main queue and returns at once.
    void checkForExpiredNotes();
    // One sweep, now.
    void deleteExpiredNotes();
    // Starts a repeating timer whose every tick says so and asks for a sweep; the first tick
    // comes one interval after the start.
    void startExpiryTimer(double interval = timerInterval);
    // Stops every timer started so far.
    void cancelTimers();
    bool isTimerRunning() const;

signals:
    // A tick of the timer, after it asked for its sweep; time-left texts are due for a redraw.
    void timerFired();

private:
    void lowerEarliestExpiration(int firstRow, int lastRow);

    ModelContext& modelContext_;
    const Query<Note>& notes_;
    // No note expires before this date, so a sweep before it has nothing to look for: the sweep
    // that runs every minute does not walk through every note. Every sweep that looks through
    // the notes makes it exact; a note that arrives or changes meanwhile can only lower it.
    Date earliestExpiration_;
    // One per start; the main screen starts one on each appearance and cancels them all on each
    // disappearance.
    std::vector<std::unique_ptr<RepeatingTimer>> cancellables_;
};
