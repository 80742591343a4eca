/*
 * Makes a word-wrapped, plain-text label in smaller type. Its text colour is worked out from the
 * palette's base colour at construction and again on every palette change. Showing and hiding go
 * through an optional holder widget, and only a change from hidden to shown announces the line.
 */
#include "platform/ErrorLine.h"

#include "platform/Contrast.h"
#include "platform/ScreenReader.h"

#include <QEvent>

ErrorLine::ErrorLine(const QString& text, QWidget* parent)
    : QLabel(parent)
    , holder_(this)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setContentsMargins(12, 6, 12, 6);
    QFont caption = font();
    caption.setPointSizeF(caption.pointSizeF() * 0.85);
    setFont(caption);
    setMessage(text);
    applyColor();
}

void ErrorLine::setMessage(const QString& text)
{
    setText(text);
    setAccessibleName(text);
}

void ErrorLine::setShown(bool shown)
{
    // Read before visibility changes, so showing a line that is already shown announces nothing.
    const bool wasShown = isShown();
    holder_->setVisible(shown);
    if (holder_ != this)
        setVisible(shown);
    if (shown && !wasShown)
        announce();
}

bool ErrorLine::isShown() const
{
    // Both must be unhidden, since the holder and the line can be hidden separately.
    return !holder_->isHidden() && !isHidden();
}

void ErrorLine::announce()
{
    ScreenReader::announce(this);
}

void ErrorLine::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applyColor();
}

void ErrorLine::applyColor()
{
    const QColor red = Contrast::errorRed(palette().color(QPalette::Base));
    // Without this early return, setPalette would raise another PaletteChange and call back here
    // without end.
    if (palette().color(QPalette::WindowText) == red)
        return;
    QPalette colors = palette();
    colors.setColor(QPalette::WindowText, red);
    setPalette(colors);
}
