#include "platform/NavigationStack.h"
#include "webview/WebPageView.h"
#include "webview/WebView.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>

#include <algorithm>
#include <memory>
#include <utility>

using namespace std::chrono_literals;

namespace {
// The engine starts a browser process on first use, which takes its time on a busy machine.
constexpr int engineTimeout = 30'000;

// A web server on 127.0.0.1 that answers GET requests from a table of pages and remembers every
// request it saw. A page can be marked silent: the server then takes the request and never
// answers, the way an overloaded or broken server does.
class LocalServer : public QObject {
public:
    struct Page {
        QByteArray contentType = "text/html; charset=utf-8";
        QByteArray body;
        QList<std::pair<QByteArray, QByteArray>> headers;
        bool answers = true;
    };
    struct Request {
        QString path;
        QHash<QByteArray, QByteArray> headers; // names in lower case
    };

    LocalServer() { connect(&server_, &QTcpServer::newConnection, this, &LocalServer::accept); }
    bool listen() { return server_.listen(QHostAddress::LocalHost); }

    QUrl url(const QString& path) const
    {
        QUrl url;
        url.setScheme(QStringLiteral("http"));
        url.setHost(QStringLiteral("127.0.0.1"));
        url.setPort(server_.serverPort());
        url.setPath(path);
        return url;
    }
    void setPage(const QString& path, const Page& page) { pages_.insert(path, page); }
    int requestCount(const QString& path) const
    {
        return int(std::count_if(requests_.cbegin(), requests_.cend(),
                                 [&](const Request& request) { return request.path == path; }));
    }
    QList<Request> requestsFor(const QString& path) const
    {
        QList<Request> found;
        for (const Request& request : requests_)
            if (request.path == path)
                found << request;
        return found;
    }

private:
    void accept()
    {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            socket->setParent(this);
            auto received = std::make_shared<QByteArray>();
            connect(socket, &QTcpSocket::readyRead, this, [this, socket, received] {
                received->append(socket->readAll());
                const qsizetype end = received->indexOf("\r\n\r\n");
                if (end < 0)
                    return;
                answer(socket, received->left(end));
                received->clear();
            });
        }
    }

    void answer(QTcpSocket* socket, const QByteArray& head)
    {
        const QList<QByteArray> lines = head.split('\n');
        const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
        Request request;
        request.path = QString::fromLatin1(requestLine.value(1).split('?').first());
        for (const QByteArray& line : lines.mid(1)) {
            const qsizetype colon = line.indexOf(':');
            if (colon > 0)
                request.headers.insert(line.left(colon).trimmed().toLower(),
                                       line.mid(colon + 1).trimmed());
        }
        requests_ << request;

        const auto found = pages_.constFind(request.path);
        if (found != pages_.cend() && !found->answers)
            return;
        QByteArray status = "200 OK";
        QByteArray body;
        QByteArray headers;
        if (found == pages_.cend()) {
            status = "404 Not Found";
        } else {
            for (const auto& [name, value] : found->headers) {
                headers += name + ": " + value + "\r\n";
                if (name.toLower() == "etag" && request.headers.value("if-none-match") == value)
                    status = "304 Not Modified";
            }
            headers += "Content-Type: " + found->contentType + "\r\n";
            if (status.startsWith("200"))
                body = found->body;
        }
        socket->write("HTTP/1.1 " + status + "\r\n" + headers +
                      "Content-Length: " + QByteArray::number(body.size()) + "\r\n" +
                      "Connection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
    }

    QTcpServer server_;
    QHash<QString, Page> pages_;
    QList<Request> requests_;
};

LocalServer::Page htmlPage(const QByteArray& title, const QByteArray& body = {})
{
    LocalServer::Page page;
    page.body = "<!DOCTYPE html><html><head><title>" + title + "</title></head><body><h1>" + title +
                "</h1>" + body + "</body></html>";
    return page;
}

QByteArray onePagePdf(const QString& text)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A5));
        writer.setResolution(72);
        QPainter painter(&writer);
        QFont font = painter.font();
        font.setPointSize(28);
        painter.setFont(font);
        painter.drawText(QRect(0, 40, writer.width(), 60), Qt::AlignCenter, text);
    }
    return buffer.data();
}
} // namespace

class WebViewTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void nothingIsRequestedBeforeTheViewIsShown();
    void everyLoadAsksTheServerAgain_data();
    void everyLoadAsksTheServerAgain();
    void pdfShowsInsideTheView();
    void savingAskedForByThePageAsksWhere_data();
    void savingAskedForByThePageAsksWhere();
    void newWindowLinksLoadInTheSameView_data();
    void newWindowLinksLoadInTheSameView();
    void loadThatNeverFinishesIsStoppedByTheTimeout_data();
    void loadThatNeverFinishesIsStoppedByTheTimeout();
    void pageConsoleStaysOutOfTheApplicationLog();
    void pageViewShowsItsTitleAndLoadsOnEveryAppearance();

private:
    std::unique_ptr<LocalServer> server_;
};

void WebViewTest::init()
{
    server_ = std::make_unique<LocalServer>();
    QVERIFY(server_->listen());
}

void WebViewTest::cleanup()
{
    server_.reset();
}

void WebViewTest::nothingIsRequestedBeforeTheViewIsShown()
{
    server_->setPage(QStringLiteral("/hidden"), htmlPage("Hidden"));
    server_->setPage(QStringLiteral("/shown"), htmlPage("Shown"));
    WebView hidden(server_->url(QStringLiteral("/hidden")));
    WebView shown(server_->url(QStringLiteral("/shown")));
    QSignalSpy finished(&shown, &WebView::loadFinished);
    shown.show();

    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, engineTimeout);
    QCOMPARE(finished.first().first(), true);
    QCOMPARE(server_->requestCount(QStringLiteral("/shown")), 1);
    QCOMPARE(server_->requestCount(QStringLiteral("/hidden")), 0);
}

void WebViewTest::everyLoadAsksTheServerAgain_data()
{
    QTest::addColumn<QByteArray>("cacheControl");
    QTest::addColumn<QByteArray>("etag");

    // A page its server forbids keeping is fetched anew; one it lets the cache keep but asks to
    // revalidate is asked about again, and a "not modified" answer shows the kept copy. Both
    // prove the load goes through the HTTP cache rather than around it.
    QTest::newRow("not to be stored") << QByteArray("no-store") << QByteArray();
    QTest::newRow("stored, revalidated") << QByteArray("no-cache") << QByteArray("\"help-1\"");
}

void WebViewTest::everyLoadAsksTheServerAgain()
{
    QFETCH(QByteArray, cacheControl);
    QFETCH(QByteArray, etag);
    const QString path = QStringLiteral("/help");
    LocalServer::Page page = htmlPage("Help");
    page.headers << std::pair{QByteArray("Cache-Control"), cacheControl};
    if (!etag.isEmpty())
        page.headers << std::pair{QByteArray("ETag"), etag};
    server_->setPage(path, page);

    WebView view(server_->url(path));
    QCOMPARE(view.url(), server_->url(path));
    QSignalSpy finished(&view, &WebView::loadFinished);
    view.show();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, engineTimeout);
    QCOMPARE(finished.at(0).first(), true);
    QCOMPARE(server_->requestCount(path), 1);
    QCOMPARE(view.currentUrl(), server_->url(path));

    view.load();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, engineTimeout);
    QCOMPARE(finished.at(1).first(), true);
    const QList<LocalServer::Request> requests = server_->requestsFor(path);
    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests.at(1).headers.value("if-none-match"), etag);
    QCOMPARE(view.page()->title(), QStringLiteral("Help"));
}

void WebViewTest::pdfShowsInsideTheView()
{
    const QString path = QStringLiteral("/privacy.pdf");
    LocalServer::Page pdf;
    pdf.contentType = "application/pdf";
    pdf.body = onePagePdf(QStringLiteral("Privacy Policy"));
    server_->setPage(path, pdf);

    WebView view(server_->url(path));
    view.resize(600, 500);
    QSignalSpy finished(&view, &WebView::loadFinished);
    QSignalSpy downloads(view.page()->profile(), &QWebEngineProfile::downloadRequested);
    view.show();

    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, engineTimeout);
    QCOMPARE(finished.first().first(), true);
    QCOMPARE(server_->requestCount(path), 1);
    QCOMPARE(view.currentUrl(), server_->url(path));
    QCOMPARE(downloads.count(), 0);
}

void WebViewTest::savingAskedForByThePageAsksWhere_data()
{
    QTest::addColumn<bool>("save");
    QTest::newRow("saved") << true;
    QTest::newRow("cancelled") << false;
}

void WebViewTest::savingAskedForByThePageAsksWhere()
{
    // What the PDF viewer's download button and "Save page" ask of the engine.
    QFETCH(bool, save);
    const QString path = QStringLiteral("/privacy.pdf");
    LocalServer::Page pdf;
    pdf.contentType = "application/pdf";
    pdf.body = onePagePdf(QStringLiteral("Privacy Policy"));
    server_->setPage(path, pdf);
    server_->setPage(QStringLiteral("/"), htmlPage("Start"));
    WebView view(server_->url(QStringLiteral("/")));
    QSignalSpy finished(&view, &WebView::loadFinished);
    view.show();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, engineTimeout);

    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("Policy.pdf"));
    QStringList suggestions;
    WebView::setSaveLocationChooser([&](QWidget* parent, const QString& suggested) {
        suggestions << QFileInfo(suggested).fileName();
        if (parent != &view)
            return QString(); // not the view the download came from
        return save ? target : QString();
    });
    const auto restore = qScopeGuard([] { WebView::setSaveLocationChooser({}); });
    QPointer<QWebEngineDownloadRequest> download;
    connect(view.page()->profile(), &QWebEngineProfile::downloadRequested, &view,
            [&download](QWebEngineDownloadRequest* request) { download = request; });
    view.page()->download(server_->url(path));

    QTRY_COMPARE_WITH_TIMEOUT(suggestions.size(), 1, engineTimeout);
    QCOMPARE(suggestions.first(), QStringLiteral("privacy.pdf"));
    if (save) {
        QVERIFY(download);
        QTRY_VERIFY_WITH_TIMEOUT(download->isFinished(), engineTimeout);
        QVERIFY2(download->state() == QWebEngineDownloadRequest::DownloadCompleted,
                 qPrintable(download->interruptReasonString()));
        QCOMPARE(QDir(download->downloadDirectory()).filePath(download->downloadFileName()),
                 target);
        QFile saved(target);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), pdf.body);
    } else {
        // The engine may let go of a cancelled request at once.
        QVERIFY(!download || download->state() == QWebEngineDownloadRequest::DownloadCancelled);
        QTest::qWait(200);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
}

void WebViewTest::newWindowLinksLoadInTheSameView_data()
{
    QTest::addColumn<QByteArray>("link");

    QTest::newRow("new window") << QByteArray(
        R"(<a id="x" target="_blank" href="/article">Article</a>)");
    QTest::newRow("named window") << QByteArray(
        R"(<a id="x" target="help" href="/article">Article</a>)");
    QTest::newRow("new window without opener")
        << QByteArray(R"(<a id="x" target="_blank" rel="noopener" href="/article">Article</a>)");
}

void WebViewTest::newWindowLinksLoadInTheSameView()
{
    QFETCH(QByteArray, link);
    server_->setPage(QStringLiteral("/"), htmlPage("Start", link));
    server_->setPage(QStringLiteral("/article"), htmlPage("Article"));

    WebView view(server_->url(QStringLiteral("/")));
    QSignalSpy finished(&view, &WebView::loadFinished);
    view.show();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, engineTimeout);
    QCOMPARE(finished.first().first(), true);

    view.page()->runJavaScript(QStringLiteral("document.getElementById('x').click()"));
    QTRY_COMPARE_WITH_TIMEOUT(view.currentUrl(), server_->url(QStringLiteral("/article")),
                              engineTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, engineTimeout);
    QCOMPARE(finished.last().first(), true);
    QCOMPARE(server_->requestCount(QStringLiteral("/article")), 1);
    QCOMPARE(view.page()->title(), QStringLiteral("Article"));
    // The address the view stands for does not follow the user around.
    QCOMPARE(view.url(), server_->url(QStringLiteral("/")));
}

void WebViewTest::loadThatNeverFinishesIsStoppedByTheTimeout_data()
{
    QTest::addColumn<int>("loads");

    QTest::newRow("one load") << 1;
    // Replacing a hanging load must not leave its successor without a time-out.
    QTest::newRow("load again while hanging") << 2;
}

void WebViewTest::loadThatNeverFinishesIsStoppedByTheTimeout()
{
    QFETCH(int, loads);
    const QString path = QStringLiteral("/silent");
    LocalServer::Page silent = htmlPage("Silent");
    silent.answers = false;
    server_->setPage(path, silent);

    WebView view(server_->url(path));
    QCOMPARE(view.loadTimeout(), WebView::defaultLoadTimeout);
    const auto timeout = 1500ms;
    view.setLoadTimeout(timeout);
    QSignalSpy finished(&view, &WebView::loadFinished);
    QElapsedTimer sinceLastLoad;
    sinceLastLoad.start();
    view.show();
    QTRY_COMPARE_WITH_TIMEOUT(server_->requestCount(path), 1, engineTimeout);
    if (loads == 2) {
        view.load();
        sinceLastLoad.start();
        QTRY_COMPARE_WITH_TIMEOUT(server_->requestCount(path), 2, engineTimeout);
    }

    QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty() && !view.page()->isLoading(), engineTimeout);
    QCOMPARE(finished.last().first(), false);
    // Not a measure of speed: a stop before the time-out ran out would be a stop for another
    // reason. Coarse timers may fire up to 5% early.
    QVERIFY(sinceLastLoad.elapsed() >= (timeout - timeout / 20).count());
}

void WebViewTest::pageConsoleStaysOutOfTheApplicationLog()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("page says")));
    server_->setPage(QStringLiteral("/"),
                     htmlPage("Console", "<script>console.warn('page says hello')</script>"));
    WebView view(server_->url(QStringLiteral("/")));
    QSignalSpy finished(&view, &WebView::loadFinished);
    view.show();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, engineTimeout);

    // Console messages travel apart from the load; a script's answer comes after its own message.
    bool answered = false;
    view.page()->runJavaScript(QStringLiteral("console.warn('page says goodbye'); 1"),
                               [&answered](const QVariant&) { answered = true; });
    QTRY_VERIFY_WITH_TIMEOUT(answered, engineTimeout);
}

void WebViewTest::pageViewShowsItsTitleAndLoadsOnEveryAppearance()
{
    const QString path = QStringLiteral("/privacy");
    LocalServer::Page page = htmlPage("Privacy");
    page.headers << std::pair{QByteArray("Cache-Control"), QByteArray("no-cache")};
    server_->setPage(path, page);

    auto* pageView = new WebPageView(server_->url(path), QStringLiteral("Privacy Policy"));
    NavigationStack stack(pageView);
    auto* webView = pageView->findChild<WebView*>(QStringLiteral("webView"));
    QVERIFY(webView);
    QCOMPARE(pageView->objectName(), QStringLiteral("webPageView"));
    QSignalSpy finished(webView, &WebView::loadFinished);
    stack.resize(600, 500);
    stack.show();

    QCOMPARE(stack.findChild<QLabel*>(QStringLiteral("navigationTitle"))->text(),
             QStringLiteral("Privacy Policy"));
    QCOMPARE(webView->accessibleName(), QStringLiteral("Privacy Policy"));
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, engineTimeout);
    QCOMPARE(finished.first().first(), true);
    QCOMPARE(server_->requestCount(path), 1);
    QCOMPARE(webView->currentUrl(), server_->url(path));

    // Coming back to the page from a screen pushed over it refreshes it.
    stack.push(new Screen);
    stack.pop();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, engineTimeout);
    QCOMPARE(finished.last().first(), true);
    QCOMPARE(server_->requestCount(path), 2);
}

QTEST_MAIN(WebViewTest)

#include "tst_WebView.moc"
