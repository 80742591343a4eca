/*
 * Counts a paint of a widget or of any widget inside it by filtering events for the whole
 * application. The optional `when` is checked at the moment of each paint. painted_ is never
 * cleared, so once set, every later wait returns true at once.
 */
#include "support/PaintWatch.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>

PaintWatch::PaintWatch(QWidget* widget, std::function<bool()> when)
    : widget_(widget)
    , when_(std::move(when))
{
    // Application-wide, so paints of child widgets are seen too.
    QCoreApplication::instance()->installEventFilter(this);
}

PaintWatch::~PaintWatch()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool PaintWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && widget_ && watched->isWidgetType()) {
        auto* painted = static_cast<QWidget*>(watched);
        if ((painted == widget_ || widget_->isAncestorOf(painted)) && (!when_ || when_()))
            painted_ = true;
    }
    // Only watches; every event is still delivered.
    return false;
}

bool PaintWatch::wait(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!painted_ && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    return painted_;
}
