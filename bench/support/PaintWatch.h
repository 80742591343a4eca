#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

// Waits for the next paint of a widget or of anything inside it to be done: the paint event is
// seen on its way in, and the paint pass it belongs to (the whole window's repaint and its flush)
// has ended once the event loop is back.
class PaintWatch : public QObject {
public:
    // Only paints for which `when` holds count, when given.
    explicit PaintWatch(QWidget* widget, std::function<bool()> when = {});
    ~PaintWatch() override;

    bool painted() const { return painted_; }
    // Runs the event loop until the widget has painted; false after `timeoutMs` without a paint.
    bool wait(int timeoutMs = 10'000);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> widget_;
    std::function<bool()> when_;
    bool painted_ = false;
};
