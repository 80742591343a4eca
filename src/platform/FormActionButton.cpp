#include "platform/FormActionButton.h"

#include "platform/Contrast.h"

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
    const QColor text = Contrast::readableOn(accent, palette().color(QPalette::Base));
    QColor pressed = accent;
    pressed.setAlphaF(0.15f);
    setStyleSheet(
        QStringLiteral("FormActionButton { border: none; padding: 10px; color: %1; "
                       "background: transparent; }"
                       "FormActionButton:pressed { background: %2; }"
                       "FormActionButton:disabled { color: palette(mid); }"
                       "FormActionButton:focus { border: 2px solid %1; border-radius: 6px; }")
            .arg(text.name(), pressed.name(QColor::HexArgb)));
}
