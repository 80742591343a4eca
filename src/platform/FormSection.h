#pragma once

#include <QWidget>

class QLabel;
class QVBoxLayout;

// One section of a Form: a header in small type, then its rows in a rounded group on the palette's
// base colour, separated by hairlines.
class FormSection : public QWidget {
    Q_OBJECT
public:
    explicit FormSection(const QString& header, QWidget* parent = nullptr);

    // Adds `row` (reparented to the section) at the end of the group.
    void addRow(QWidget* row);
    // The hairline between rows, visible (3:1) on the group's colour in light and dark palettes.
    static QColor separatorColor(const QPalette& palette);
    // Such a hairline, for a row that shows a line of its own under its content.
    static QWidget* makeSeparator(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* header_;
    QWidget* group_;
    QVBoxLayout* rows_;
};
