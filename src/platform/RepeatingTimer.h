#pragma once

#include <QObject>

// A timer on the main queue that fires every `interval` seconds from the moment it starts, the
// first time one interval after start. It keeps to its schedule: a late tick does not push the
// following ones back.
class RepeatingTimer : public QObject {
    Q_OBJECT
public:
    explicit RepeatingTimer(double interval, QObject* parent = nullptr);

    double interval() const { return interval_; }
    void start();
    void stop();
    bool isActive() const { return active_; }

signals:
    void fired();

private:
    void scheduleNext();

    double interval_;
    double nextTick_ = 0;
    bool active_ = false;
    // Tells a tick of an earlier start from one of the current start.
    quint64 generation_ = 0;
};
