// "Keep working when the window is closed": its default, the user's choice, the autostart entry
// that follows it, and its row on the settings screen.
#include "model/ApplicationSchema.h"
#include "model/ModelContainer.h"
#include "platform/ComputerSettings.h"
#include "platform/Switch.h"
#include "settings/AccentTheme.h"
#include "settings/BackgroundMode.h"
#include "settings/SettingsView.h"
#include "support/TemporaryStore.h"
#include "sync/SyncLedger.h"
#include "sync/SyncService.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

namespace {
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class BackgroundModeTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        computerSettings().clear();
        QFile::remove(BackgroundMode::autostartPath());
    }

    // Shows that a fresh mode with nothing stored is off, and that each call to setOn both stores
    // the choice and writes or removes the autostart file straight away.
    void theAutostartEntryFollowsTheChoice()
    {
        BackgroundMode mode;
        QVERIFY(!mode.isOn());
        QVERIFY(!QFile::exists(BackgroundMode::autostartPath()));
        // The entry lies under the XDG_CONFIG_HOME that main points at a temporary folder, so this
        // run never touches the user's own autostart folder.
        QVERIFY(BackgroundMode::autostartPath().startsWith(qEnvironmentVariable("XDG_CONFIG_HOME") + "/autostart/"));
        mode.setOn(true);
        QVERIFY(mode.isOn());
        const QByteArray entry = contents(BackgroundMode::autostartPath());
        // The entry must begin with the desktop-entry group header; on failure the file's text is
        // printed as the message.
        QVERIFY2(entry.startsWith("[Desktop Entry]\n"), entry.constData());
        // The Exec line must end with the background flag, so a login start runs without opening
        // the window.
        QVERIFY2(entry.contains(" --background\n"), entry.constData());
        // Kept for the next start.
        QVERIFY(BackgroundMode().isOn());
        mode.setOn(false);
        // A fresh instance reads the stored choice back as off, and the autostart file is gone as
        // well.
        QVERIFY(!BackgroundMode().isOn());
        QVERIFY(!QFile::exists(BackgroundMode::autostartPath()));
    }

    void onByDefaultOnceSyncIsOnUntilTheUserChooses()
    {
        TemporaryStore store;
        ModelContainer container(applicationSchema(), store.configuration());
        SyncLedger ledger(container.mainContext(), container.database());
        SyncService sync(container.mainContext(), ledger, store.folder());
        // While synchronisation is off, a mode that is given the sync service starts off.
        QVERIFY(!BackgroundMode(&sync).isOn());
        // Synchronisation on, as the sync page leaves it (without starting Syncthing here).
        ledger.setSetting(QStringLiteral("enabled"), QStringLiteral("1"));
        QVERIFY(sync.isEnabled());
        // A mode built after sync was turned on starts on even though the user never chose.
        // isOnBecauseOfSync marks this default. An explicit setOn(false) then overrides it and
        // clears that mark.
        BackgroundMode mode(&sync);
        QVERIFY(mode.isOn());
        QVERIFY(mode.isOnBecauseOfSync());
        mode.setOn(false);
        QVERIFY(!mode.isOn());
        QVERIFY(!mode.isOnBecauseOfSync());
    }

    // Each row pairs a program path with the exact quoted value expected after Exec=.
    void programPathsAreQuotedForTheExecKey_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("exec");
        // Even a path with no special characters is wrapped in double quotes.
        QTest::newRow("plain") << "/usr/bin/tessel-notes" << "\"/usr/bin/tessel-notes\"";
        QTest::newRow("space") << "/opt/Tessel Notes/tessel-notes" << "\"/opt/Tessel Notes/tessel-notes\"";
        // The rules escape " ` $ \ inside quotes, and the file's own string escapes double the
        // backslashes again.
        QTest::newRow("quote and dollar") << "/home/a\"b/$HOME/x" << "\"/home/a\\\\\"b/\\\\$HOME/x\"";
        // One backslash in the path becomes four in the entry: two from the quoting rules, doubled
        // again by the file's string escapes.
        QTest::newRow("backslash") << "/home/a\\b" << "\"/home/a\\\\\\\\b\"";
        // Backticks get the same doubled escape as quotes and dollar signs.
        QTest::newRow("backtick") << "/tmp/`id`" << "\"/tmp/\\\\`id\\\\`\"";
    }
    void programPathsAreQuotedForTheExecKey()
    {
        QFETCH(QString, path);
        QFETCH(QString, exec);
        QCOMPARE(BackgroundMode::execArgument(path), exec);
        // The full entry must carry the same quoted value on its own Exec= line, followed by the
        // background flag.
        QVERIFY(BackgroundMode::autostartEntry(path).contains(("\nExec=" + exec + " --background\n").toUtf8()));
    }

    void theSettingsScreenShowsAndChangesIt()
    {
        TemporaryStore store;
        ModelContainer container(applicationSchema(), store.configuration());
        AccentTheme theme;
        BackgroundMode mode;
        // The view is given the mode, so its switch reads and writes this same instance.
        SettingsView view(container.mainContext(), theme, nullptr, &mode);
        view.show();
        // The switch and its explanation are found by object name, so renaming either breaks these
        // lookups.
        auto* keepWorking = view.findChild<Switch*>("keepWorkingSwitch");
        QVERIFY(keepWorking);
        QCOMPARE(keepWorking->accessibleName(), "Keep working when the window is closed");
        QVERIFY(!keepWorking->isChecked());
        QVERIFY(view.findChild<QLabel*>("keepWorkingExplanation")->text().contains("expiry waits for the next start"));
        // A mouse click and the Space key each toggle the switch, and each toggle writes or
        // removes the autostart file at once.
        QTest::mouseClick(keepWorking, Qt::LeftButton);
        QVERIFY(mode.isOn());
        QVERIFY(QFile::exists(BackgroundMode::autostartPath()));
        QTest::keyClick(keepWorking, Qt::Key_Space);
        QVERIFY(!mode.isOn());
        QVERIFY(!QFile::exists(BackgroundMode::autostartPath()));
    }
};

int main(int argc, char** argv)
{
    // The setting and the autostart entry live in the configuration folder: one of this run's own.
    QTemporaryDir configuration;
    // This must be set before QApplication is built and before any test asks for autostartPath.
    // The temporary folder is deleted when main returns.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configuration.path()));
    QApplication application(argc, argv);
    BackgroundModeTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_BackgroundMode.moc"
