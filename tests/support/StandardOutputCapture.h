#pragma once

#include <QStringList>
#include <QTemporaryFile>

// Sends the process's standard output into a temporary file while it lives, so a test can read
// the diagnostic lines the application really printed. What was captured is written on to the
// real standard output at the end.
class StandardOutputCapture {
public:
    StandardOutputCapture();
    ~StandardOutputCapture();
    StandardOutputCapture(const StandardOutputCapture&) = delete;
    StandardOutputCapture& operator=(const StandardOutputCapture&) = delete;

    // The lines written since the capture began or since the last clear().
    QStringList lines();
    void clear();

private:
    QTemporaryFile file_;
    int savedDescriptor_ = -1;
    qint64 start_ = 0;
};
