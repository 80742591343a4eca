/*
 * Exercises application startup: the launch screen must stay up while the default options are
 * seeded and saved, then give way to the main screen whose first queries already hold those
 * defaults. It also checks what the launch screen paints, and that the window's size and place set
 * in one start come back in the next through QSettings. Each test builds its own store from
 * TemporaryStore, so no test sees another's data.
 */
#include "app/LaunchScreen.h"
#include "app/Tessel_NotesApp.h"
#include "model/AccentColorOption.h"
#include "model/ExpirationOption.h"
#include "model/ModelContext.h"
#include "notes/ContentView.h"
#include "platform/NavigationStack.h"
#include "support/TemporaryStore.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QSettings>
#include <QTest>

class StartupTest : public QObject {
    Q_OBJECT
private slots:
    void launchScreenShowsUntilTheStoreIsSeeded();
    void launchScreenShowsTheIconAndTitleOnTheLightAccent();
    void windowKeepsItsSizeAndPlaceBetweenStarts();
};

// showLaunchScreen is read right after showWindow and again after one pass of the event loop, so
// seeding must be finished synchronously while the launch screen is still up; the 50 ms floor,
// timed from before showWindow, bounds how early it may leave.
void StartupTest::launchScreenShowsUntilTheStoreIsSeeded()
{
    TemporaryStore store;
    Tessel_NotesApp app(store.configuration());
    QElapsedTimer shown;
    shown.start();
    app.showWindow();
    auto* window = app.window()->findChild<QStackedWidget*>();
    QVERIFY(window);

    // Seeding ran as the launch screen appeared, before the main screen exists.
    QVERIFY(app.showLaunchScreen());
    QVERIFY(qobject_cast<LaunchScreen*>(window->currentWidget()));
    QVERIFY(!app.contentView());
    ModelContext& context = app.container().mainContext();
    // Three expiration options and four accent colours, already written, since the context reports
    // no pending changes.
    QCOMPARE(context.fetch<ExpirationOption>().size(), std::size_t(3));
    QCOMPARE(context.fetch<AccentColorOption>().size(), std::size_t(4));
    QVERIFY(!context.hasChanges());
    QCoreApplication::processEvents();
    QVERIFY(app.showLaunchScreen());

    // QTRY_VERIFY keeps processing events until the flag drops or its timeout passes.
    QTRY_VERIFY(!app.showLaunchScreen());
    QVERIFY(shown.elapsed() >= 50);
    ContentView* content = app.contentView();
    QVERIFY(content);
    QCOMPARE(window->currentWidget(), content->navigationStack());
    // A count of one means the launch screen was taken out of the stacked widget, not merely
    // covered.
    QCOMPARE(window->count(), 1);
    QVERIFY(content->isVisible());
    // The main screen's very first query results hold the defaults.
    QCOMPARE(content->expirationOptions().size(), 3);
    QCOMPARE(content->expirationOptions()[0]->name(), QStringLiteral("2 Hours"));
    QCOMPARE(content->accentColors().size(), 4);
    // The same colour the launch screen's title uses in the next test.
    QCOMPARE(content->theme().primary_color(), QColor(0x00, 0xAE, 0xCF));
}

void StartupTest::launchScreenShowsTheIconAndTitleOnTheLightAccent()
{
    LaunchScreen screen;
    screen.resize(390, 600);
    const QImage image = screen.grab().toImage();
    // Pixel (2, 2) lies in the background, well away from the icon and title.
    QCOMPARE(image.pixelColor(2, 2), QColor(0xC6, 0xF6, 0xFF));
    const QWidget* icon = screen.findChild<QWidget*>(QStringLiteral("launchScreenAppIcon"));
    QVERIFY(icon);
    QCOMPARE(icon->size(), QSize(100, 100));
    // The icon is drawn: its centre is not the background.
    const QPoint centre = icon->geometry().center();
    QVERIFY(image.pixelColor(centre) != QColor(0xC6, 0xF6, 0xFF));
    const QWidget* title = screen.findChild<QWidget*>(QStringLiteral("launchScreenTitle"));
    QVERIFY(title);
    QCOMPARE(title->palette().color(QPalette::WindowText), QColor(0x00, 0xAE, 0xCF));
    // Qt's y grows downward, so a larger top means the title sits below the icon.
    QVERIFY(title->geometry().top() > icon->geometry().bottom());
}

void StartupTest::windowKeepsItsSizeAndPlaceBetweenStarts()
{
    QTemporaryDir config;
    // Points user-scope native settings at a temporary directory, so neither start reads or writes
    // the real user settings; the last check finds the file there.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config.path());
    TemporaryStore store;
    const QRect chosen(40, 60, 700, 540);
    {
        Tessel_NotesApp app(store.configuration());
        app.showWindow();
        // Shows the first start's size before any stored geometry exists.
        QCOMPARE(app.window()->size(), QSize(820, 700)); // the first start's own size
        app.window()->setGeometry(chosen);
        // The window system may apply the new geometry later, so the check waits for it.
        QTRY_COMPARE(app.window()->geometry(), chosen);
    }
    Tessel_NotesApp again(store.configuration());
    again.showWindow();
    QTRY_COMPARE(again.window()->geometry(), chosen);
    QVERIFY(QFile::exists(config.filePath(QStringLiteral("tessel-notes/tessel-notes.conf"))));
}

QTEST_MAIN(StartupTest)
#include "tst_Startup.moc"
