#include "Screen.h"

#include <QShowEvent>

Screen::Screen(QWidget* parent) : QWidget(parent) {}

void Screen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous events come from the window system (a window restored from its minimised
    // state); only a change of what the application shows counts as appearing.
    if (event->spontaneous() || onDisplay_)
        return;
    onDisplay_ = true;
    onAppear();
    emit appeared();
}

void Screen::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (event->spontaneous() || !onDisplay_)
        return;
    onDisplay_ = false;
    onDisappear();
    emit disappeared();
}
