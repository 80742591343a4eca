/*
 * Keeps the "keep working" setting and the user's autostart file in step. isOn reads the stored
 * choice when there is one and otherwise follows synchronisation. Every path that may change the
 * answer runs through settle, which first rewrites or removes the autostart entry and then emits
 * changed only when the answer differs from wasOn_. Synchronisation changes matter only while no
 * choice is stored.
 */
#include "settings/BackgroundMode.h"

#include "platform/ComputerSettings.h"
#include "sync/SyncService.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {
const QString choiceKey = QStringLiteral("background/keepWorking");
} // namespace

BackgroundMode::BackgroundMode(SyncService* sync, QObject* parent)
    : QObject(parent)
    , sync_(sync)
    , wasOn_(isOn())
{
    if (sync_) {
        // Once the user has chosen, a later synchronisation change leaves both the entry and the
        // signal alone.
        connect(sync_, &SyncService::changed, this, [this] {
            if (!hasChoice())
                settle();
        });
    }
}

void BackgroundMode::settle()
{
    // The entry is brought in line before the signal, so a listener already finds the file
    // matching the setting.
    updateAutostart();
    const bool on = isOn();
    // wasOn_ starts from isOn at construction, so a settle that leaves the answer as it was tells
    // nobody.
    if (on != wasOn_) {
        wasOn_ = on;
        emit changed();
    }
}

bool BackgroundMode::hasChoice() const
{
    return computerSettings().contains(choiceKey);
}

bool BackgroundMode::isOn() const
{
    if (hasChoice())
        return computerSettings().value(choiceKey).toBool();
    return isOnBecauseOfSync();
}

bool BackgroundMode::isOnBecauseOfSync() const
{
    return !hasChoice() && sync_ && sync_->isEnabled();
}

void BackgroundMode::setOn(bool on)
{
    {
        // The choice is written out by sync() before settle reads it back through another settings
        // object.
        QSettings stored = computerSettings();
        stored.setValue(choiceKey, on);
        stored.sync();
    }
    settle();
}

QString BackgroundMode::autostartPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart/app.tesselnotes.TesselNotes.desktop");
}

QString BackgroundMode::execArgument(const QString& text)
{
    // Inside double quotes, the Exec key escapes " ` $ and \ with a backslash; the whole value is
    // then a string of the file, whose own escapes double every backslash again.
    QString quoted;
    // Example: the text a\b gets a backslash before its backslash (a\\b), is quoted ("a\\b"), and
    // then every backslash is doubled ("a\\\\b"). A path with a space but no special character
    // only gains the quotes.
    for (const QChar c : text) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    quoted = u'"' + quoted + u'"';
    return quoted.replace(u'\\', QStringLiteral("\\\\"));
}

QByteArray BackgroundMode::autostartEntry(const QString& program)
{
    QString entry = QStringLiteral("[Desktop Entry]\n"
                                   "Type=Application\n"
                                   "Name=Tessel Notes\n"
                                   "Comment=Deletes expired notes on time and keeps synchronization going\n"
                                   "Icon=app.tesselnotes.TesselNotes\n"
                                   "Exec=%1 --background\n"
                                   "NoDisplay=true\n"
                                   "X-GNOME-Autostart-enabled=true\n")
                        .arg(execArgument(program));
    return entry.toUtf8();
}

void BackgroundMode::updateAutostart()
{
    const QString path = autostartPath();
    // Turning the setting off removes the file. When there is no file, remove simply fails and
    // nothing else happens.
    if (!isOn()) {
        QFile::remove(path);
        return;
    }
    const QByteArray entry = autostartEntry(QCoreApplication::applicationFilePath());
    {
        QFile existing(path);
        // An entry that is already byte for byte the same is left untouched, so settling again
        // writes nothing. A file that cannot be read falls through to the write.
        if (existing.open(QIODevice::ReadOnly) && existing.readAll() == entry)
            return;
    }
    // The autostart folder may not exist yet. QSaveFile writes a temporary file and renames it on
    // commit, so a failed write leaves any earlier entry whole.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    // A failure is only warned about; the stored choice stays as it is.
    if (!file.open(QIODevice::WriteOnly) || file.write(entry) < 0 || !file.commit())
        qWarning("the autostart entry %s could not be written", qPrintable(path));
}
