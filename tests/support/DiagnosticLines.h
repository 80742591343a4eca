#pragma once

#include <QStringList>

#include <functional>

// Collects the application's diagnostic lines while it lives, instead of letting them reach
// standard output.
class DiagnosticLines {
public:
    DiagnosticLines();
    ~DiagnosticLines();
    DiagnosticLines(const DiagnosticLines&) = delete;
    DiagnosticLines& operator=(const DiagnosticLines&) = delete;

    // The lines printed since the collection began or since the last clear().
    const QStringList& lines() const { return lines_; }
    void clear() { lines_.clear(); }

private:
    QStringList lines_;
    std::function<void(const QString&)> previous_;
};
