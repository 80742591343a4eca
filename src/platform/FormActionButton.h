#pragma once

#include <QPushButton>

// The action of a form, such as Save: a button as wide as its row, its text in the accent colour
// of the screens it is shown in, kept readable on the form's groups.
class FormActionButton : public QPushButton {
    Q_OBJECT
public:
    explicit FormActionButton(const QString& text, QWidget* parent = nullptr);

    void setAccentColor(const QColor& accent);
};
