#include "platform/FormActionButton.h"

#include "platform/Contrast.h"

#include <QApplication>

FormActionButton::FormActionButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent)
{
    setAccessibleName(text);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccentColor(palette().color(QPalette::Highlight));
}

void FormActionButton::setAccentColor(const QColor& accent)
{
    // The colours of the form the button sits in: the button's own palette follows its style
    // sheet, so it cannot say what lies behind it.
    const QPalette form = QApplication::palette(this);
    const QColor base = form.color(QPalette::Base);
    const QColor text = Contrast::readableOn(accent, base);
    // Disabled, it still reads: greyer than the accent, never the palette's "mid", which on a
    // dark desktop is the colour of the card itself.
    const QColor disabled = Contrast::subdued(form.color(QPalette::Text), base, 4.5);
    QColor pressed = accent;
    pressed.setAlphaF(0.15f);
    setStyleSheet(
        QStringLiteral("FormActionButton { border: none; padding: 10px; color: %1; "
                       "background: transparent; }"
                       "FormActionButton:pressed { background: %2; }"
                       "FormActionButton:disabled { color: %3; }"
                       "FormActionButton:focus { border: 2px solid %1; border-radius: 6px; }")
            .arg(text.name(), pressed.name(QColor::HexArgb), disabled.name()));
}
