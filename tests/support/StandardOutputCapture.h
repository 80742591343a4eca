#pragma once

#include <QStringList>
#include <QTemporaryFile>

// Collects what the process writes to standard output (file descriptor 1) for its lifetime, in
// a temporary file; on destruction standard output is restored and the captured text passed on.
// (Declarations rebuilt from StandardOutputCapture.cpp after this header was overwritten.)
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
