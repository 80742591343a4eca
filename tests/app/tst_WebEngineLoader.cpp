// The web engine costs tens of megabytes (and OpenGL) the moment it is loaded: the application
// loads it the first time a page is shown, never at start. This test program stands in for the
// executable: it exports the application's code to the module, as the executable does.
#include "app/AppUser.h"
#include "app/Tessel_NotesApp.h"
#include "app/WebEngineLoader.h"
#include "platform/NavigationStack.h"
#include "platform/Screen.h"
#include "support/TemporaryStore.h"

#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <unistd.h>

namespace {
// Whether the web engine's library is mapped into this process.
bool engineInProcess()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngineCore");
}

// A server on 127.0.0.1 that answers every request with one small page.
class OnePageServer : public QTcpServer {
public:
    OnePageServer()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                    if (!socket->readAll().contains("\r\n\r\n"))
                        return;
                    const QByteArray body = "<html><head><title>About</title></head>"
                                            "<body><h1>About</h1></body></html>";
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " +
                                  QByteArray::number(body.size()) +
                                  "\r\nConnection: close\r\n\r\n" + body);
                    socket->disconnectFromHost();
                });
            }
        });
    }
};
} // namespace

class WebEngineLoaderTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void startDoesNotLoadTheEngine();
    void rootWithTheSandboxOnGetsANoticeInstead();
    void firstPageLoadsTheEngineAndShowsThePage();
};

void WebEngineLoaderTest::initTestCase()
{
    WebEngineLoader::setModulePath(QStringLiteral(TESSEL_WEBPAGES_MODULE));
}

void WebEngineLoaderTest::startDoesNotLoadTheEngine()
{
    TemporaryStore store;
    Tessel_NotesApp app(store.configuration());
    app.showWindow();
    AppUser user(app);
    QVERIFY2(user.waitForMainScreen(), qPrintable(user.problem()));
    QVERIFY(!engineInProcess());
    QVERIFY(!WebEngineLoader::isLoaded());
}

void WebEngineLoaderTest::rootWithTheSandboxOnGetsANoticeInstead()
{
    if (::geteuid() != 0)
        QSKIP("the web engine refuses to start with its sandbox only for root (CI runs as root)");
    // Were the engine started as root with its sandbox on, it would end this whole process.
    const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    qunsetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    Screen* page = WebEngineLoader::makePage(QUrl(QStringLiteral("https://tesselnotes.app/")),
                                             QStringLiteral("About"));
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
    NavigationStack stack(page);
    stack.show();
    auto* notice = page->findChild<QLabel*>(QStringLiteral("pageUnavailableNotice"));
    QVERIFY(notice && notice->isVisible());
    QVERIFY(notice->text().contains(QStringLiteral("https://tesselnotes.app/")));
    QCOMPARE(stack.findChild<QLabel*>(QStringLiteral("navigationTitle"))->text(),
             QStringLiteral("About"));
    QVERIFY(!engineInProcess());
}

void WebEngineLoaderTest::firstPageLoadsTheEngineAndShowsThePage()
{
    OnePageServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    QUrl address(QStringLiteral("http://127.0.0.1/about"));
    address.setPort(server.serverPort());
    Screen* page = WebEngineLoader::makePage(address, QStringLiteral("About"));
    QVERIFY(WebEngineLoader::isLoaded());
    QVERIFY(engineInProcess());
    QObject* view = page->findChild<QObject*>(QStringLiteral("webView"));
    QVERIFY2(view, "the page screen holds no web view");
    QSignalSpy finished(view, SIGNAL(loadFinished(bool)));
    NavigationStack stack(page);
    stack.resize(600, 400);
    stack.show();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 30000);
    QCOMPARE(finished.first().first().toBool(), true);
}

QTEST_MAIN(WebEngineLoaderTest)
#include "tst_WebEngineLoader.moc"
