/*
 * Exercises the settings screen in a real window inside a navigation stack, along with the helpers
 * that build the contact mail address. Before each test, init creates a new desktop object, a
 * store seeded with the default options and a new accent theme. show builds the view on these and
 * waits for the window, and cleanup destroys everything in reverse order, then clears the
 * application version. initTestCase sets the page factory to make recording screens, so a test can
 * read which address and title a link asked for. The contact tests check the address handed to the
 * desktop and the alert shown when no mail program answers.
 */
#include "model/Seeding.h"
#include "platform/LinkRow.h"
#include "platform/NavigationStack.h"
#include "platform/Pasteboard.h"
#include "platform/PercentEncoding.h"
#include "platform/Sheet.h"
#include "platform/UrlOpening.h"
#include "platform/WebPages.h"
#include "settings/AccentTheme.h"
#include "settings/ColorOptionsView.h"
#include "settings/ExpirationOptionsView.h"
#include "settings/ProductLinks.h"
#include "settings/SettingsView.h"
#include "settings/iCLoudInfoView.h"
#include "support/DiagnosticLines.h"
#include "support/FakeDesktop.h"
#include "support/StoreFixture.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QTest>
#include <QUrlQuery>
#include <QToolButton>

namespace {
// A web page as the settings open it: the address and title it was made for.
class RecordedWebPage : public Screen {
public:
    // Keeps the address for tests to compare and passes the title on as the screen's navigation
    // title, which the tests read back from the stack.
    RecordedWebPage(const QUrl& url, const QString& title)
        : url(url)
    {
        setNavigationTitle(title);
    }
    const QUrl url;
};

// Finds a link row by object name anywhere under the screen; findChild gives null when no child
// has that name.
LinkRow* row(const QWidget* screen, const char* name)
{
    return screen->findChild<LinkRow*>(QLatin1String(name));
}
} // namespace

class SettingsViewTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void contactAddressIsEncodedForAQuery_data();
    void contactAddressIsEncodedForAQuery();
    void contactAddressNamesVersionAndDevice();
    void contactValuesCannotAddFields_data();
    void contactValuesCannotAddFields();
    void infoShowsTheApplicationsVersion_data();
    void infoShowsTheApplicationsVersion();
    void linksOpenTheirScreens_data();
    void linksOpenTheirScreens();
    void syncSheetClosesOnlyByCancelAndLearnMoreStaysInside();
    void contactWithoutMailApplicationSaysSo();
    void contactHandsTheAddressToTheMailApplication();

private:
    void show();

    std::unique_ptr<StoreFixture> fixture_;
    std::unique_ptr<AccentTheme> theme_;
    // show creates it around a new view, and view_ is set anew by each call to show.
    std::unique_ptr<NavigationStack> window_;
    SettingsView* view_ = nullptr;
    // Created first in init and destroyed last in cleanup, so it outlives the window and the
    // store.
    std::unique_ptr<FakeDesktop> desktop_;
};

// Runs once before all tests: from then on every web page the settings open is a RecordedWebPage,
// which the link tests cast to read its address.
void SettingsViewTest::initTestCase()
{
    WebPages::setFactory(
        [](const QUrl& url, const QString& title) { return new RecordedWebPage(url, title); });
}

void SettingsViewTest::init()
{
    // A desktop of our own: no mail application unless a test registers one.
    desktop_ = std::make_unique<FakeDesktop>();
    // Seeded with the default options before any view reads the store.
    fixture_ = std::make_unique<StoreFixture>();
    seedDefaultOptions(fixture_->container());
    theme_ = std::make_unique<AccentTheme>();
}

// The window goes first, before the theme and store it was built on. The application version is
// cleared because some tests set it and the info test reads it.
void SettingsViewTest::cleanup()
{
    window_.reset();
    theme_.reset();
    fixture_.reset();
    desktop_.reset();
    QCoreApplication::setApplicationVersion(QString());
}

// Must follow init, since the view needs the store's context and the theme. The test waits until
// the window is exposed before any clicks.
void SettingsViewTest::show()
{
    view_ = new SettingsView(fixture_->context(), *theme_);
    window_ = std::make_unique<NavigationStack>(view_);
    window_->resize(700, 700);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

// Characters a URL query allows, delimiters included, stay as they are. Every other character
// becomes percent escapes of its UTF-8 bytes in upper-case hex, so a two-byte letter gives two
// escapes and the last character three.
void SettingsViewTest::contactAddressIsEncodedForAQuery_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("encoded");
    QTest::newRow("delimiters stay") << QStringLiteral("mailto:a@b.c?subject=&body=x")
                                     << QStringLiteral("mailto:a@b.c?subject=&body=x");
    QTest::newRow("allowed punctuation stays")
        << QStringLiteral("!$&'()*+,-./:;=?@_~") << QStringLiteral("!$&'()*+,-./:;=?@_~");
    QTest::newRow("space and line break")
        << QStringLiteral("a b\nc") << QStringLiteral("a%20b%0Ac");
    QTest::newRow("characters a query does not allow")
        << QStringLiteral("#%\"<>[]\\^`{|}")
        << QStringLiteral("%23%25%22%3C%3E%5B%5D%5C%5E%60%7B%7C%7D");
    QTest::newRow("non-ASCII as upper-case UTF-8 bytes")
        << QStringLiteral("Gerät ☃") << QStringLiteral("Ger%C3%A4t%20%E2%98%83");
}

void SettingsViewTest::contactAddressIsEncodedForAQuery()
{
    QFETCH(QString, text);
    QFETCH(QString, encoded);
    QCOMPARE(PercentEncoding::encodedForUrlQuery(text), encoded);
}

// The device text is escaped inside the body: ä as %C3%A4, ü as %C3%BC and spaces as %20, while
// parentheses and colons stay. The subject is empty.
void SettingsViewTest::contactAddressNamesVersionAndDevice()
{
    const QUrl url = ProductLinks::contactMailUrl(QStringLiteral("1.0.0"),
                                                  QStringLiteral("Präzision 5550 (Büro)"));
    QVERIFY(url.isValid());
    QCOMPARE(url.toEncoded(),
             QByteArray("mailto:hello@tesselnotes.app?subject=&body=%0A%0AApp%20Version:%201.0.0"
                        "%0ADevice%20Type:%20Pr%C3%A4zision%205550%20(B%C3%BCro)"));
}

void SettingsViewTest::contactValuesCannotAddFields_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("device");

    QTest::newRow("ampersand in the device") << QStringLiteral("1.0.0") << QStringLiteral("AT&T Box");
    QTest::newRow("fields planted in the device")
        << QStringLiteral("1.0.0")
        << QStringLiteral("X&attach=/home/u/.ssh/id_rsa&cc=someone@example.com");
    QTest::newRow("every delimiter in the version")
        << QStringLiteral("1+2=3?#&x=y") << QStringLiteral("Desktop");
}

// Whatever the values hold, the query must split into exactly two items, subject and body, and the
// body must decode back to the given texts. Any ampersand or equals sign in a value must therefore
// be escaped rather than start a new item.
void SettingsViewTest::contactValuesCannotAddFields()
{
    QFETCH(QString, version);
    QFETCH(QString, device);
    const QUrl url = ProductLinks::contactMailUrl(version, device);
    QVERIFY(url.isValid());
    const QUrlQuery query(url);
    QCOMPARE(query.queryItems().size(), 2);
    QCOMPARE(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), QString());
    QCOMPARE(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
             QStringLiteral("\n\nApp Version: ") + version + QStringLiteral("\nDevice Type: ") +
                 device);
}

void SettingsViewTest::infoShowsTheApplicationsVersion_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("shown");
    QTest::newRow("a version") << QStringLiteral("2.0") << QStringLiteral("App Version: 2.0");
    // An empty application version is shown as Unknown.
    QTest::newRow("none") << QString() << QStringLiteral("App Version: Unknown");
}

void SettingsViewTest::infoShowsTheApplicationsVersion()
{
    QFETCH(QString, version);
    QFETCH(QString, shown);
    // Set before show so the view is built with it; the label's accessible name must carry the
    // same text.
    QCoreApplication::setApplicationVersion(version);
    show();
    auto* label = view_->findChild<QLabel*>(QStringLiteral("appVersion"));
    QCOMPARE(label->text(), shown);
    QCOMPARE(label->accessibleName(), shown);
}

// Two rows open web pages with the listed address; the option rows open screens of their own,
// marked here by an empty address.
void SettingsViewTest::linksOpenTheirScreens_data()
{
    QTest::addColumn<QByteArray>("link");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QUrl>("url");
    QTest::newRow("privacy policy")
        << QByteArray("privacyPolicyLink") << QStringLiteral("Privacy Policy")
        << QUrl(QStringLiteral(
               "https://tesselnotes.app/static/privacy/tessel-notes-privacy-policy.pdf"));
    QTest::newRow("about") << QByteArray("aboutLink") << QStringLiteral("About")
                           << QUrl(QStringLiteral("https://tesselnotes.app"));
    QTest::newRow("expiration options")
        << QByteArray("expirationOptionsLink") << QStringLiteral("Expiration Options") << QUrl();
    QTest::newRow("color options")
        << QByteArray("colorOptionsLink") << QStringLiteral("Color Options") << QUrl();
}

void SettingsViewTest::linksOpenTheirScreens()
{
    QFETCH(QByteArray, link);
    QFETCH(QString, title);
    QFETCH(QUrl, url);
    show();
    QTest::mouseClick(row(view_, link.constData()), Qt::LeftButton);
    QCOMPARE(window_->depth(), 2);
    QCOMPARE(window_->topScreen()->navigationTitle(), title);
    // Only a RecordedWebPage exposes an address; any other screen must come from a row whose
    // expected address is empty.
    if (auto* page = dynamic_cast<RecordedWebPage*>(window_->topScreen()))
        QCOMPARE(page->url, url);
    else
        QVERIFY(url.isEmpty());
    // Popping leaves the settings alone on the stack again.
    window_->pop();
    QCOMPARE(window_->depth(), 1);
}

void SettingsViewTest::syncSheetClosesOnlyByCancelAndLearnMoreStaysInside()
{
    show();
    // Two rounds check that the sheet opens again after the first one is gone.
    for (int round = 0; round < 2; ++round) {
        QTest::mouseClick(row(view_, "syncButton"), Qt::LeftButton);
        QVERIFY(view_->displayICloudMenu());
        // A QPointer turns null once the sheet is destroyed, which the final check waits for.
        QPointer<Sheet> sheet = view_->window()->findChild<Sheet*>();
        QVERIFY(sheet);
        QTRY_VERIFY(sheet->isVisible());
        auto* info = sheet->findChild<iCLoudInfoView*>();
        QCOMPARE(info->navigationTitle(), QStringLiteral("Synchronization"));
        // It says where the file is.
        QVERIFY(sheet->findChild<QLabel*>(QStringLiteral("explanation"))
                    ->text()
                    .contains(fixture_->store().path()));

        // Neither Escape nor a direct close may dismiss the sheet: close must return false, and
        // the sheet must still be visible after pending events run.
        QTest::keyClick(sheet, Qt::Key_Escape);
        QVERIFY(!static_cast<QWidget*>(sheet.data())->close());
        QCoreApplication::processEvents();
        QVERIFY(sheet && sheet->isVisible());

        // Learn More pushes onto the sheet's own stack, not the settings window's.
        QTest::mouseClick(row(info, "learnMoreLink"), Qt::LeftButton);
        NavigationStack* inside = sheet->navigationStack();
        QCOMPARE(inside->depth(), 2);
        QCOMPARE(static_cast<RecordedWebPage*>(inside->topScreen())->url,
                 QUrl(QStringLiteral("https://tesselnotes.app/help/storage")));
        QCOMPARE(window_->depth(), 1); // the settings' own stack is untouched
        inside->pop();

        // Only Cancel closes it: the view's menu flag drops at once, and the sheet is destroyed a
        // little later, hence QTRY_VERIFY.
        QTest::mouseClick(sheet->findChild<QToolButton*>(QStringLiteral("cancelButton")),
                          Qt::LeftButton);
        QVERIFY(!view_->displayICloudMenu());
        QTRY_VERIFY(!sheet);
    }
}

void SettingsViewTest::contactWithoutMailApplicationSaysSo()
{
    show();
    DiagnosticLines output;
    QTest::mouseClick(row(view_, "contactButton"), Qt::LeftButton);
    // The window goes on while the desktop is asked, and a second press starts nothing more.
    QVERIFY(view_->isContacting());
    QTest::mouseClick(row(view_, "contactButton"), Qt::LeftButton);
    QTRY_VERIFY(!view_->isContacting());
    // Exactly one diagnostic line, although the button was pressed twice, and no screen was
    // pushed.
    QCOMPARE(output.lines(), QStringList{QStringLiteral("Unable to open the email app.")});
    QCOMPARE(window_->depth(), 1);

    // The window says so, with the address ready to copy.
    auto* notice = view_->findChild<QMessageBox*>(QStringLiteral("alert"));
    QVERIFY(notice && notice->isVisible());
    QVERIFY2(notice->informativeText().contains(QStringLiteral("hello@tesselnotes.app")),
             qPrintable(notice->informativeText()));
    // The pasteboard is emptied first so the copy shows. The accept button must put the address
    // there, and the cancel button then closes the alert.
    Pasteboard::setString(QString());
    QVERIFY(answerAlert(view_, "alertAcceptButton"));
    QCOMPARE(Pasteboard::string(), QStringLiteral("hello@tesselnotes.app"));
    QVERIFY(answerAlert(view_, "alertCancelButton"));
    QTRY_VERIFY(!view_->findChild<QMessageBox*>(QStringLiteral("alert")));
    // Answering the alert writes no further diagnostic line.
    QCOMPARE(output.lines().size(), 1);
}

void SettingsViewTest::contactHandsTheAddressToTheMailApplication()
{
    // The desktop answers only once a mail program is registered. The address arrives
    // asynchronously, so the test waits up to 15 seconds.
    QVERIFY(desktop_->registerMailProgram());
    QCoreApplication::setApplicationVersion(QStringLiteral("1.2"));
    show();
    DiagnosticLines output;
    QTest::mouseClick(row(view_, "contactButton"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(desktop_->receivedAddress().has_value(), 15000);
    const QString address = *desktop_->receivedAddress();
    QVERIFY2(address.startsWith(QStringLiteral("mailto:hello@tesselnotes.app?subject=&body="
                                               "%0A%0AApp%20Version:%201.2%0ADevice%20Type:%20")),
             qPrintable(address));
    // No raw space is left anywhere, device text included.
    QVERIFY(!address.contains(u' '));
    // Success writes no diagnostic line and shows no alert.
    QCOMPARE(output.lines(), QStringList());
    QVERIFY(!view_->findChild<QMessageBox*>(QStringLiteral("alert")));
}

// QTEST_MAIN creates a full application here, which these tests need because they show widgets.
QTEST_MAIN(SettingsViewTest)
#include "tst_SettingsView.moc"
