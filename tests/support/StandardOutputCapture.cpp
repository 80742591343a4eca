/*
 * Points file descriptor 1 at a temporary file and keeps a duplicate of the real one. lines()
 * reads the file from the offset that clear() last recorded. The destructor restores the real
 * descriptor and copies everything captured onto it, including lines from before the last clear().
 */
#include "StandardOutputCapture.h"

#include <QFileInfo>

#include <cstdio>
#include <stdexcept>
#include <unistd.h>

StandardOutputCapture::StandardOutputCapture()
{
    if (!file_.open())
        throw std::runtime_error("cannot create the capture file");
    // Flushing first sends output still buffered in stdio to the real standard output rather than
    // into the file.
    std::fflush(stdout);
    savedDescriptor_ = ::dup(STDOUT_FILENO);
    ::dup2(file_.handle(), STDOUT_FILENO);
}

StandardOutputCapture::~StandardOutputCapture()
{
    // This flush moves buffered output into the file before the descriptor is switched back.
    std::fflush(stdout);
    ::dup2(savedDescriptor_, STDOUT_FILENO);
    ::close(savedDescriptor_);
    // Pass on what was captured: a failing check's message is among it.
    QFile reader(file_.fileName());
    if (reader.open(QIODevice::ReadOnly)) {
        const QByteArray captured = reader.readAll();
        std::fwrite(captured.constData(), 1, static_cast<std::size_t>(captured.size()), stdout);
        std::fflush(stdout);
    }
}

QStringList StandardOutputCapture::lines()
{
    std::fflush(stdout);
    QFile reader(file_.fileName());
    if (!reader.open(QIODevice::ReadOnly))
        return {};
    // The file is reopened on each call and read from start_, so lines() can be called again
    // without clearing.
    reader.seek(start_);
    QStringList printed =
        QString::fromUtf8(reader.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The test framework reports Qt's own warnings on standard output too; they are not ours.
    printed.removeIf([](const QString& line) {
        return line.startsWith(QLatin1String("QWARN ")) ||
               line.startsWith(QLatin1String("QDEBUG ")) ||
               line.startsWith(QLatin1String("QINFO ")) ||
               line.startsWith(QLatin1String("QSYSTEM"));
    });
    return printed;
}

void StandardOutputCapture::clear()
{
    std::fflush(stdout);
    // Lines before this offset stay in the file and are still copied out at destruction.
    start_ = QFileInfo(file_.fileName()).size();
}
