#include "platform/Screen.h"

#include <QShowEvent>

Screen::Screen(QWidget* parent)
    : QWidget(parent)
{
    // Screens are white sheets of paper; bars and buttons bring the colour.
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, background.color(QPalette::Base));
    setPalette(background);
}

Screen::~Screen()
{
    // Toolbar items live in the navigation bar while the screen is on top, but belong to it.
    delete leadingToolbarItem_;
    delete trailingToolbarItem_;
}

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

void Screen::setNavigationTitle(const QString& title)
{
    navigationTitle_ = title;
    emit navigationChanged();
}

void Screen::setToolbarItems(QWidget* leading, QWidget* trailing)
{
    leadingToolbarItem_ = leading;
    trailingToolbarItem_ = trailing;
    emit navigationChanged();
}

void Screen::setToolbarBackground(const QColor& color)
{
    toolbarBackground_ = color;
    emit navigationChanged();
}

void Screen::setAccentColor(const QColor& color)
{
    accentColor_ = color;
    emit navigationChanged();
}
