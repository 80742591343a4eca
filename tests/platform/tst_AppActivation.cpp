#include "platform/AppActivation.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

Q_DECLARE_METATYPE(QList<Qt::ApplicationState>)

class tst_AppActivation : public QObject {
    Q_OBJECT

private slots:
    void init();

    void notifyAnnouncesActivation();
    void everyTransitionToActiveIsAnnounced_data();
    void everyTransitionToActiveIsAnnounced();
    void instanceIsShared();
};

void tst_AppActivation::init()
{
    // Each test starts from a freshly launched application's point of view; the next call to
    // instance() creates a new one.
    delete &AppActivation::instance();
}

void tst_AppActivation::notifyAnnouncesActivation()
{
    QSignalSpy spy(&AppActivation::instance(), &AppActivation::didBecomeActive);

    AppActivation::instance().notifyDidBecomeActive();

    QCOMPARE(spy.count(), 1);
}

void tst_AppActivation::everyTransitionToActiveIsAnnounced_data()
{
    using States = QList<Qt::ApplicationState>;
    QTest::addColumn<States>("states");
    QTest::addColumn<int>("announcements");

    QTest::newRow("first activation after launch") << States{Qt::ApplicationActive} << 1;
    QTest::newRow("return after losing focus")
        << States{Qt::ApplicationActive, Qt::ApplicationInactive, Qt::ApplicationActive} << 2;
    QTest::newRow("return from suspension")
        << States{Qt::ApplicationActive, Qt::ApplicationSuspended, Qt::ApplicationActive} << 2;
    QTest::newRow("return from hidden")
        << States{Qt::ApplicationHidden, Qt::ApplicationActive} << 1;
    QTest::newRow("repeated active report counts once")
        << States{Qt::ApplicationActive, Qt::ApplicationActive} << 1;
    QTest::newRow("never active") << States{Qt::ApplicationInactive, Qt::ApplicationHidden,
                                            Qt::ApplicationSuspended}
                                  << 0;
}

void tst_AppActivation::everyTransitionToActiveIsAnnounced()
{
    QFETCH(QList<Qt::ApplicationState>, states);
    QFETCH(int, announcements);
    QSignalSpy spy(&AppActivation::instance(), &AppActivation::didBecomeActive);

    // Stands in for the platform, which reports state changes through this signal.
    for (const Qt::ApplicationState state : states)
        emit qGuiApp->applicationStateChanged(state);

    QCOMPARE(spy.count(), announcements);
}

void tst_AppActivation::instanceIsShared()
{
    // Screens connect to whichever instance they get, at different times; every one of them
    // hears the one activation the platform reports.
    QSignalSpy early(&AppActivation::instance(), &AppActivation::didBecomeActive);
    QSignalSpy late(&AppActivation::instance(), &AppActivation::didBecomeActive);

    emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);

    QCOMPARE(early.count(), 1);
    QCOMPARE(late.count(), 1);
}

QTEST_MAIN(tst_AppActivation)
#include "tst_AppActivation.moc"
