#pragma once

#include <QObject>
#include <QString>

class SyncService;

// "Keep working when the window is closed": closing the window then leaves the application
// running without it, where it deletes expired notes on time and keeps synchronisation going,
// and it starts without a window when the user logs in (an XDG autostart entry of the user's,
// there exactly while the setting is on). Off by default; on by default once synchronisation is
// on, until the user chooses. The choice is this computer's, kept with the window's settings.
class BackgroundMode : public QObject {
    Q_OBJECT
public:
    // `sync`, when given, decides the default.
    explicit BackgroundMode(SyncService* sync = nullptr, QObject* parent = nullptr);

    bool isOn() const;
    // On without the user having chosen it, because synchronisation is on.
    bool isOnBecauseOfSync() const;
    // The user's choice; the autostart entry follows at once.
    void setOn(bool on);

    // Where the autostart entry lives: $XDG_CONFIG_HOME/autostart/.
    static QString autostartPath();
    // The autostart entry that starts `program` without a window.
    static QByteArray autostartEntry(const QString& program);
    // `text` as one argument of a desktop entry's Exec key, quoted and escaped as the desktop
    // entry rules ask.
    static QString execArgument(const QString& text);

signals:
    void changed();

private:
    bool hasChoice() const;
    // Writes or removes the autostart entry to match the setting, and tells of a change.
    void settle();
    void updateAutostart();

    SyncService* sync_;
    // What the setting was when last told.
    bool wasOn_;
};
