// Warnings before notes expire, against a notification service of the test's own on a private
// session bus: their text and lead time, one per note (also across a restart), none for a note
// written with less time left or already expired, the action, and no service at all.
#include "model/LiveQuery.h"
#include "model/Note.h"
#include "notes/ExpiryWarnings.h"
#include "platform/ComputerSettings.h"
#include "platform/DesktopNotifications.h"
#include "platform/EnglishPlurals.h"
#include "settings/AccentTheme.h"
#include "settings/SettingsView.h"
#include "settings/WarningLeadTime.h"
#include "support/PrivateNotificationService.h"
#include "support/StoreFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {
constexpr double minute = 60;
constexpr double hour = 60 * minute;
constexpr double day = 24 * hour;
constexpr double start = StoreFixture::start;
} // namespace

class ExpiryWarningsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void warnsOnceWhenTheLeadTimeIsReached_data();
    void warnsOnceWhenTheLeadTimeIsReached();
    void noSecondWarningAfterARestart();
    void noWarningForANoteWrittenWithLessTimeOrExpired();
    void theActionAsksForItsNote();
    void aDeletedNoteTakesItsWarningAway();
    void aWarningWaitsForTheServiceAndNothingFailsWithout();
    void theTextSaysTheTimeLeft_data();
    void theTextSaysTheTimeLeft();
    void theSettingsChooseTheLeadTime();

private:
    void startWarnings();
    // Waits until the service has answered a call sent after everything the application sent
    // so far, and the application has seen everything the service sent before its answer.
    void roundTrip();

    std::unique_ptr<PrivateNotificationService> service_;
    std::unique_ptr<StoreFixture> fixture_;
    std::unique_ptr<Query<Note>> notes_;
    std::unique_ptr<WarningLeadTime> leadTime_;
    std::unique_ptr<DesktopNotifications> notifications_;
    std::unique_ptr<ExpiryWarnings> warnings_;
    QString clientName_;
};

void ExpiryWarningsTest::init()
{
    computerSettings().clear();
    service_ = std::make_unique<PrivateNotificationService>();
    QVERIFY2(!service_->address().isEmpty(), "dbus-daemon did not start");
    QVERIFY(service_->startService());
    fixture_ = std::make_unique<StoreFixture>();
    notes_ = std::make_unique<Query<Note>>(fixture_->context(), &Note::timestamp, SortOrder::Reverse);
    leadTime_ = std::make_unique<WarningLeadTime>();
    startWarnings();
}

void ExpiryWarningsTest::startWarnings()
{
    static int connections = 0;
    warnings_.reset();
    clientName_ = QStringLiteral("client%1").arg(++connections);
    notifications_ = std::make_unique<DesktopNotifications>(service_->clientConnection(clientName_));
    warnings_ = std::make_unique<ExpiryWarnings>(*notes_, *leadTime_, *notifications_);
}

void ExpiryWarningsTest::roundTrip()
{
    // Messages between two connections keep their order: the answer comes after the service
    // handled every earlier call, and after every signal it sent before.
    QDBusPendingCall call = QDBusConnection(clientName_).asyncCall(QDBusMessage::createMethodCall(
        "org.freedesktop.Notifications", "/org/freedesktop/Notifications",
        "org.freedesktop.Notifications", "GetServerInformation"));
    QTRY_VERIFY(call.isFinished());
    QVERIFY(!call.isError());
    QCoreApplication::processEvents();
}

void ExpiryWarningsTest::cleanup()
{
    warnings_.reset();
    notifications_.reset();
    leadTime_.reset();
    notes_.reset();
    fixture_.reset();
    service_.reset();
}

void ExpiryWarningsTest::warnsOnceWhenTheLeadTimeIsReached_data()
{
    QTest::addColumn<int>("leadMinutes");
    QTest::addColumn<double>("lifetime");
    QTest::addColumn<QString>("expected");
    QTest::newRow("10 minutes, the default") << 10 << 2 * hour << "“Parcel code 4711” expires in 10 minutes";
    QTest::newRow("1 hour") << 60 << 1 * day << "“Parcel code 4711” expires in 1 hour";
    QTest::newRow("1 day") << 24 * 60 << 7 * day << "“Parcel code 4711” expires in 1 day";
}

void ExpiryWarningsTest::warnsOnceWhenTheLeadTimeIsReached()
{
    QFETCH(int, leadMinutes);
    QFETCH(double, lifetime);
    QFETCH(QString, expected);
    if (leadMinutes != WarningLeadTime::defaultMinutes)
        leadTime_->setMinutes(leadMinutes);
    QCOMPARE(leadTime_->minutes(), leadMinutes);
    const auto note = fixture_->addNote("Parcel code 4711\nat the post office", start, start + lifetime);
    const double warnAt = start + lifetime - leadMinutes * minute;

    fixture_->clock().setNow(Date(warnAt - 1));
    warnings_->check();
    roundTrip();
    QVERIFY(service_->shown().empty());

    // The timer finds it within its interval.
    fixture_->clock().advance(ExpiryWarnings::checkInterval + 1);
    QTRY_COMPARE(service_->shown().size(), std::size_t(1));
    const auto& shown = service_->shown().front();
    QCOMPARE(shown.summary, expected);
    QCOMPARE(shown.actions, (QStringList{"default", "Open Note", "open", "Open Note"}));
    QCOMPARE(shown.hints.value("desktop-entry").toString(), "app.tesselnotes.TesselNotes");

    for (int i = 0; i < 3; ++i) {
        fixture_->clock().advance(ExpiryWarnings::checkInterval);
        warnings_->check();
    }
    roundTrip();
    QCOMPARE(service_->shown().size(), std::size_t(1));
}

void ExpiryWarningsTest::noSecondWarningAfterARestart()
{
    const auto anna = fixture_->addNote("Call back Anna", start, start + hour);
    fixture_->addNote("Bring the keys", start, start + hour + 6 * minute);
    fixture_->clock().setNow(Date(start + hour - 5 * minute));
    warnings_->check();
    QTRY_COMPARE(service_->shown().size(), std::size_t(1));
    QCOMPARE(service_->shown().front().summary, "“Call back Anna” expires in 5 minutes");
    // The restart comes once the desktop has answered that it shows the warning.
    QTRY_VERIFY(notifications_->isShown(anna->id().toString(QUuid::WithoutBraces)));

    fixture_->reopen();
    notes_ = std::make_unique<Query<Note>>(fixture_->context(), &Note::timestamp, SortOrder::Reverse);
    startWarnings();
    fixture_->clock().setNow(Date(start + hour - 4 * minute));
    warnings_->check();
    QTRY_COMPARE(service_->shown().size(), std::size_t(2));
    QCOMPARE(service_->shown().back().summary, "“Bring the keys” expires in 10 minutes");
    warnings_->check();
    roundTrip();
    QCOMPARE(service_->shown().size(), std::size_t(2));
}

void ExpiryWarningsTest::noWarningForANoteWrittenWithLessTimeOrExpired()
{
    // Written with 5 minutes to go, or exactly the lead: the user knows.
    fixture_->addNote("Short one", start, start + 5 * minute);
    fixture_->addNote("Exactly the lead", start, start + 10 * minute);
    // Expired while the application was not running.
    fixture_->addNote("Gone already", start - 2 * hour, start - minute);
    fixture_->clock().setNow(Date(start + minute));
    warnings_->check();
    fixture_->clock().advance(3 * minute);
    warnings_->check();
    roundTrip();
    QVERIFY(service_->shown().empty());

    // Warnings off: nothing for a note that would have had one.
    leadTime_->setMinutes(0);
    fixture_->addNote("Would be warned", start, start + 2 * hour);
    fixture_->clock().setNow(Date(start + 2 * hour - 5 * minute));
    warnings_->check();
    roundTrip();
    QVERIFY(service_->shown().empty());
}

void ExpiryWarningsTest::theActionAsksForItsNote()
{
    fixture_->addNote("Other note", start, start + 3 * hour);
    const auto note = fixture_->addNote("Dentist at four", start, start + hour);
    fixture_->clock().setNow(Date(start + hour - 9 * minute));
    QSignalSpy openRequested(warnings_.get(), &ExpiryWarnings::openRequested);
    warnings_->check();
    QTRY_COMPARE(service_->shown().size(), std::size_t(1));
    QTRY_VERIFY(notifications_->isShown(note->id().toString(QUuid::WithoutBraces)));
    // Another application's notification is none of ours.
    service_->invokeAction(service_->shown().front().id + 100);
    roundTrip();
    QCOMPARE(openRequested.size(), 0);
    service_->invokeAction(service_->shown().front().id, "open");
    QTRY_COMPARE(openRequested.size(), 1);
    QCOMPARE(openRequested.front().front().toUuid(), note->id());
}

void ExpiryWarningsTest::aDeletedNoteTakesItsWarningAway()
{
    const auto note = fixture_->addNote("Dentist at four", start, start + hour);
    fixture_->clock().setNow(Date(start + hour - 9 * minute));
    warnings_->check();
    QTRY_COMPARE(service_->shown().size(), std::size_t(1));
    QTRY_VERIFY(notifications_->isShown(note->id().toString(QUuid::WithoutBraces)));
    fixture_->context().deleteRecord(note);
    fixture_->context().save();
    QTRY_COMPARE(service_->closed().size(), std::size_t(1));
    QCOMPARE(service_->closed().front(), service_->shown().front().id);
}

void ExpiryWarningsTest::aWarningWaitsForTheServiceAndNothingFailsWithout()
{
    fixture_->addNote("Dentist at four", start, start + hour);
    fixture_->clock().setNow(Date(start + hour - 9 * minute));
    {
        // No session bus at all: no warning, and none is counted as given.
        DesktopNotifications noBus(QDBusConnection::connectToBus(
            QStringLiteral("unix:path=/nonexistent"), QStringLiteral("none")));
        QVERIFY(!noBus.isAvailable());
        ExpiryWarnings warnings(*notes_, *leadTime_, noBus);
        warnings.check();
        QCoreApplication::processEvents();
    }

    // At login the notification service may come up after us: the warning waits for it.
    service_ = std::make_unique<PrivateNotificationService>();
    startWarnings();
    QSignalSpy failed(notifications_.get(), &DesktopNotifications::failed);
    warnings_->check();
    QTRY_COMPARE(failed.size(), 1);
    QVERIFY(service_->startService());
    fixture_->clock().advance(ExpiryWarnings::checkInterval);
    QTRY_COMPARE(service_->shown().size(), std::size_t(1));
    QCOMPARE(service_->shown().front().summary, "“Dentist at four” expires in 9 minutes");
    fixture_->clock().advance(ExpiryWarnings::checkInterval);
    roundTrip();
    QCOMPARE(service_->shown().size(), std::size_t(1));
}

void ExpiryWarningsTest::theTextSaysTheTimeLeft_data()
{
    QTest::addColumn<double>("secondsLeft");
    QTest::addColumn<QString>("expected");
    QTest::newRow("under a minute") << 20.0 << "“x” expires in 1 minute";
    QTest::newRow("part of a minute counts whole") << 9 * minute + 50 << "“x” expires in 10 minutes";
    QTest::newRow("an hour, seen a little late") << hour - 10 << "“x” expires in 1 hour";
    QTest::newRow("hours") << 5 * hour + 20 * minute << "“x” expires in 5 hours";
    QTest::newRow("a day") << day - 5 << "“x” expires in 1 day";
    QTest::newRow("a day, not 24 hours") << day - 25 * minute << "“x” expires in 1 day";
    QTest::newRow("days") << 3 * day + hour << "“x” expires in 3 days";
}

void ExpiryWarningsTest::theTextSaysTheTimeLeft()
{
    QFETCH(double, secondsLeft);
    QFETCH(QString, expected);
    QCOMPARE(ExpiryWarnings::warningText("x", secondsLeft), expected);
}

void ExpiryWarningsTest::theSettingsChooseTheLeadTime()
{
    AccentTheme theme;
    SettingsView view(fixture_->context(), theme, nullptr, nullptr, leadTime_.get());
    view.show();
    auto* choice = view.findChild<QComboBox*>("warningLeadTimeChoice");
    QVERIFY(choice);
    QCOMPARE(choice->accessibleName(), "Warn before a note expires");
    QStringList texts;
    for (int i = 0; i < choice->count(); ++i)
        texts << choice->itemText(i);
    QCOMPARE(texts, (QStringList{"Off", "10 minutes before", "1 hour before", "1 day before"}));
    QCOMPARE(choice->currentText(), "10 minutes before");

    choice->setFocus();
    QTest::keyClick(choice, Qt::Key_Down);
    QCOMPARE(leadTime_->minutes(), 60);
    QCOMPARE(WarningLeadTime().minutes(), 60); // kept for the next start

    // A value edited by hand into the settings file that is no choice reads as the default.
    computerSettings().setValue("warnings/leadMinutes", "7");
    QCOMPARE(WarningLeadTime().minutes(), WarningLeadTime::defaultMinutes);
}

int main(int argc, char** argv)
{
    // The lead time and the notes warned about live in the configuration folder: this run's own.
    QTemporaryDir configuration;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configuration.path()));
    QApplication application(argc, argv);
    if (!EnglishPlurals::install(application))
        return 1;
    ExpiryWarningsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ExpiryWarnings.moc"
