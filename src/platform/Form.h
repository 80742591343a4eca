#pragma once

#include <QScrollArea>

class FormSection;
class QVBoxLayout;

// A settings-style form: sections one under another, each an optional header over a rounded group
// of rows, the whole scrolling when it is taller than its screen and centred at a readable width
// in a wide window.
class Form : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int maximumWidth = 700;

    explicit Form(QWidget* parent = nullptr);

    // A new section at the end of the form; an empty header gives a section without one.
    FormSection* addSection(const QString& header = {});

private:
    QWidget* column_;
    QVBoxLayout* sections_;
};
