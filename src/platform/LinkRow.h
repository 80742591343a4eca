#pragma once

#include <QAbstractButton>

// A row of a form or list that does something when activated: its text, optionally led by a
// symbol, and a chevron when it leads to another screen. Focusable, activated by click, Space or
// Return; a screen reader hears its text.
class LinkRow : public QAbstractButton {
    Q_OBJECT
public:
    enum class Kind { Navigation, Action };

    explicit LinkRow(const QString& text, Kind kind = Kind::Navigation, QWidget* parent = nullptr);

    // Leads the text with the symbol of that name, drawn in the row's accent colour.
    void setSymbol(const QString& symbolName);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Kind kind_;
    QString symbol_;
};
