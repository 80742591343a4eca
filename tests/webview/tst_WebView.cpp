#include "platform/NavigationStack.h"
#include "webview/WebPageView.h"
#include "webview/WebView.h"
#include "support/FakeDesktop.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QPushButton>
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
#include <QWebEngineView>

#include <algorithm>
#include <memory>
#include <utility>

#include <unistd.h>

using namespace std::chrono_literals;

namespace {
// The engine starts a browser process on first use, which takes its time on a busy machine.
constexpr int engineTimeout = 30'000;

// A web server on 127.0.0.1 that answers GET requests from a table of pages and remembers every
// request it saw. A page can be marked silent: the server then takes the request and never
// answers, the way an overloaded or broken server does.
class LocalServer : public QObject {
public:
    // By default a page is HTML and is answered. Its headers are sent in order, ahead of
    // Content-Type.
    struct Page {
        QByteArray contentType = "text/html; charset=utf-8";
        QByteArray body;
        QList<std::pair<QByteArray, QByteArray>> headers;
        // When false, answer records the request and returns without writing anything, leaving the
        // client waiting on an open socket.
        bool answers = true;
    };
    // One is recorded for every request whose head was complete, in arrival order, whether or not
    // it was answered.
    struct Request {
        QString path;
        QHash<QByteArray, QByteArray> headers; // names in lower case
    };

    LocalServer() { connect(&server_, &QTcpServer::newConnection, this, &LocalServer::accept); }
    // No port is given, so the system picks a free one. url reads it back through serverPort, so
    // addresses are only meaningful after listen has succeeded.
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
    // Paths are stored with their query cut off, so /a?x=1 and /a count as the same path.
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
    // One newConnection signal may stand for several connections, so the loop drains all of them.
    void accept()
    {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            // Parenting each socket to the server frees it with the server, including sockets held
            // open for silent pages.
            socket->setParent(this);
            // The buffer is shared by copies of the lambda. Bytes pile up across readyRead calls
            // until the blank line that ends the head arrives. Any request body is never read.
            auto received = std::make_shared<QByteArray>();
            connect(socket, &QTcpSocket::readyRead, this, [this, socket, received] {
                received->append(socket->readAll());
                // left(end) below hands answer the head without the blank line.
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
        // Splitting on a bare newline leaves a carriage return at the end of each line, and
        // trimmed removes it.
        const QList<QByteArray> lines = head.split('\n');
        const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
        Request request;
        // The request line GET /help?x=1 HTTP/1.1 gives /help. value(1) yields an empty path when
        // the line has no second word.
        request.path = QString::fromLatin1(requestLine.value(1).split('?').first());
        for (const QByteArray& line : lines.mid(1)) {
            const qsizetype colon = line.indexOf(':');
            // A colon at position 0 or no colon at all means the line is not treated as a header.
            if (colon > 0)
                request.headers.insert(line.left(colon).trimmed().toLower(),
                                       line.mid(colon + 1).trimmed());
        }
        // The request is recorded before the silent check, so requestCount also counts requests
        // that never get an answer.
        requests_ << request;

        const auto found = pages_.constFind(request.path);
        // A silent page gets neither a write nor a disconnect. The socket stays open until the
        // server is destroyed.
        if (found != pages_.cend() && !found->answers)
            return;
        QByteArray status = "200 OK";
        QByteArray body;
        QByteArray headers;
        // An unknown path gets a 404 with no body and no Content-Type.
        if (found == pages_.cend()) {
            status = "404 Not Found";
        } else {
            for (const auto& [name, value] : found->headers) {
                headers += name + ": " + value + "\r\n";
                // The values are compared as raw bytes, quotes included. An If-None-Match of
                // "help-1" in quotes meets the same ETag and turns the answer into a 304, which
                // still carries the ETag header.
                if (name.toLower() == "etag" && request.headers.value("if-none-match") == value)
                    status = "304 Not Modified";
            }
            headers += "Content-Type: " + found->contentType + "\r\n";
            // Only a 200 carries the body, so a 304 goes out with Content-Length 0.
            if (status.startsWith("200"))
                body = found->body;
        }
        // Connection: close followed by the disconnect means one request per connection, so every
        // load opens a new connection and adds a new request entry.
        socket->write("HTTP/1.1 " + status + "\r\n" + headers +
                      "Content-Length: " + QByteArray::number(body.size()) + "\r\n" +
                      "Connection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
    }

    QTcpServer server_;
    QHash<QString, Page> pages_;
    QList<Request> requests_;
};

// The title goes into both title and h1. Tests compare page()->title() against it.
LocalServer::Page htmlPage(const QByteArray& title, const QByteArray& body = {})
{
    LocalServer::Page page;
    page.body = "<!DOCTYPE html><html><head><title>" + title + "</title></head><body><h1>" + title +
                "</h1>" + body + "</body></html>";
    return page;
}

// A link or button (id "x") that covers the right half of the page, so that a click there
// follows it; the left half is a probe that only notes that a click arrived.
QByteArray wholePage(const QByteArray& element)
{
    // Fixed positioning makes the two halves independent of the page's other content. Tests give
    // the clickable element id x so that this rule places it on the right.
    return "<style>#x{display:block;position:fixed;left:50%;top:0;right:0;bottom:0}"
           "#probe{position:fixed;left:0;top:0;width:50%;height:100%}</style>"
           "<div id=probe onmousedown=\"window.probed=true\"></div>" +
           element;
}

// Asks the page for the value of `expression`, waiting for the answer.
QVariant evaluate(WebView& view, const QString& expression)
{
    // The answer lives in a shared pointer, so a callback that arrives after a time-out still
    // writes to valid storage.
    auto answer = std::make_shared<std::optional<QVariant>>();
    view.page()->runJavaScript(expression,
                               [answer](const QVariant& value) { *answer = value; });
    // After 10 s an invalid QVariant is returned, which toBool reads as false.
    if (!QTest::qWaitFor([&answer] { return answer->has_value(); }, 10000))
        return {};
    return answer->value_or(QVariant());
}

// Clicks the page where the user would, with the mouse: a gesture of the user's, which a
// script's click() is not. The page takes input only once it has been drawn: clicks on the
// probe come first, until one arrives, and then the one click on the element.
void clickPage(WebView& view)
{
    // Mouse events go to the engine view's focus proxy when it has one, and otherwise to the
    // engine view itself.
    auto* engine = view.findChild<QWebEngineView*>();
    QWidget* target = engine->focusProxy() ? engine->focusProxy() : engine;
    // A view shown without a size has none to click in.
    if (target->width() < 100) {
        // 480 by 360 gives room for both halves. The wait covers the layout catching up with the
        // resize.
        view.resize(480, 360);
        QTRY_VERIFY(target->width() >= 100);
    }
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // A quarter of the width lands on the probe and three quarters on the element, both at
    // mid-height.
    const QPoint probe(target->width() / 4, target->height() / 2);
    bool arrived = false;
    // At most 50 attempts, each followed by an evaluate that may itself wait up to 10 s.
    for (int attempt = 0; attempt < 50 && !arrived; ++attempt) {
        QTest::mouseClick(target, Qt::LeftButton, {}, probe);
        arrived = evaluate(view, QStringLiteral("window.probed === true")).toBool();
    }
    QVERIFY2(arrived, "the page never took a click");
    const QPoint element(target->width() * 3 / 4, target->height() / 2);
    // The pointer is moved over the element first, so the click arrives as it would from a real
    // mouse.
    QTest::mouseMove(target, element);
    QTest::mouseClick(target, Qt::LeftButton, {}, element);
}

QByteArray onePagePdf(const QString& text)
{
    // The writer and painter live in the inner block so the PDF is finished before buffer.data()
    // is read.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A5));
        // At 72 dots per inch, writer.width() is in points, about 420 for A5, which sets the width
        // of the text band.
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
    void pageCannotStartDownloadsByItself_data();
    void pageCannotStartDownloadsByItself();
    void offeredFileNamesAreSafe_data();
    void offeredFileNamesAreSafe();
    void onlyWebAddressesAreFollowed_data();
    void onlyWebAddressesAreFollowed();
    void mailLinksGoToTheMailProgram();
    void pageDialogsNeverHoldTheWindow();

private:
    // Created in init and reset in cleanup, so no page or request count carries over between
    // tests.
    std::unique_ptr<LocalServer> server_;
};

void WebViewTest::init()
{
    server_ = std::make_unique<LocalServer>();
    // A failure here fails the test that was about to run.
    QVERIFY(server_->listen());
}

void WebViewTest::cleanup()
{
    server_.reset();
}

// Both views are built from the start, but only the shown one may reach the server. The hidden
// page's count is read after the shown page has finished.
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
    // The quotes are part of the ETag value, and the server matches If-None-Match against the
    // value with its quotes.
    QTest::newRow("stored, revalidated") << QByteArray("no-cache") << QByteArray("\"help-1\"");
}

void WebViewTest::everyLoadAsksTheServerAgain()
{
    QFETCH(QByteArray, cacheControl);
    QFETCH(QByteArray, etag);
    const QString path = QStringLiteral("/help");
    LocalServer::Page page = htmlPage("Help");
    // Cache-Control is sent in both rows, and ETag only in the revalidation row.
    page.headers << std::pair{QByteArray("Cache-Control"), cacheControl};
    if (!etag.isEmpty())
        page.headers << std::pair{QByteArray("ETag"), etag};
    server_->setPage(path, page);

    WebView view(server_->url(path));
    // url is the address the view was made for, and currentUrl is whatever it has loaded.
    QCOMPARE(view.url(), server_->url(path));
    QSignalSpy finished(&view, &WebView::loadFinished);
    view.show();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, engineTimeout);
    QCOMPARE(finished.at(0).first(), true);
    QCOMPARE(server_->requestCount(path), 1);
    QCOMPARE(view.currentUrl(), server_->url(path));

    // load with no argument loads the view's url again.
    view.load();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, engineTimeout);
    QCOMPARE(finished.at(1).first(), true);
    const QList<LocalServer::Request> requests = server_->requestsFor(path);
    QCOMPARE(requests.size(), 2);
    // In the no-store row the header is absent and value returns empty, matching the empty etag.
    // In the other row the engine must send the ETag back.
    QCOMPARE(requests.at(1).headers.value("if-none-match"), etag);
    // In the revalidation row the second answer was a 304 with no body, so this title shows the
    // cached copy was used.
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
    // The PDF must open inside the view, so the profile must not see a download.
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
    // The start page has nothing but the probe and an empty x, so clickPage can give the user
    // gesture that the download needs.
    server_->setPage(QStringLiteral("/"), htmlPage("Start", wholePage("<div id=x></div>")));
    WebView view(server_->url(QStringLiteral("/")));
    QSignalSpy finished(&view, &WebView::loadFinished);
    view.show();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, engineTimeout);

    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("Policy.pdf"));
    QStringList suggestions;
    // The chooser is static and shared by every WebView, so the guard below puts it back even when
    // the test fails midway.
    WebView::setSaveLocationChooser([&](QWidget* parent, const QString& suggested) {
        suggestions << QFileInfo(suggested).fileName();
        // Every call is recorded, so the count below also shows a chooser called with the wrong
        // parent.
        if (parent != &view)
            return QString(); // not the view the download came from
        return save ? target : QString();
    });
    // The guard runs on any return, including the early return made by a failing QVERIFY.
    const auto restore = qScopeGuard([] { WebView::setSaveLocationChooser({}); });
    // A QPointer because the engine may delete the request, which leaves this null.
    QPointer<QWebEngineDownloadRequest> download;
    connect(view.page()->profile(), &QWebEngineProfile::downloadRequested, &view,
            [&download](QWebEngineDownloadRequest* request) { download = request; });
    // The user clicks in the page (the viewer's download button, say), and the page asks.
    clickPage(view);
    view.page()->download(server_->url(path));

    QTRY_COMPARE_WITH_TIMEOUT(suggestions.size(), 1, engineTimeout);
    // The suggestion is the last part of the address path, not the name of the target file.
    QCOMPARE(suggestions.first(), QStringLiteral("privacy.pdf"));
    if (save) {
        QVERIFY(download);
        QTRY_VERIFY_WITH_TIMEOUT(download->isFinished(), engineTimeout);
        QVERIFY2(download->state() == QWebEngineDownloadRequest::DownloadCompleted,
                 qPrintable(download->interruptReasonString()));
        // The request's folder and file name must be exactly the place the chooser returned.
        QCOMPARE(QDir(download->downloadDirectory()).filePath(download->downloadFileName()),
                 target);
        QFile saved(target);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), pdf.body);
    } else {
        // The engine may let go of a cancelled request at once; nothing was accepted, so
        // nothing can have been written.
        QVERIFY(!download || download->state() == QWebEngineDownloadRequest::DownloadCancelled);
        // Hidden files are listed too, so a partial file whose name starts with a dot would still
        // fail the test.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
}

void WebViewTest::newWindowLinksLoadInTheSameView_data()
{
    QTest::addColumn<QByteArray>("link");

    // All three rows open the link in another window: a blank target, a named one, and a blank
    // target with noopener.
    QTest::newRow("new window") << wholePage(
        R"(<a id="x" target="_blank" href="/article">Article</a>)");
    QTest::newRow("named window") << wholePage(
        R"(<a id="x" target="help" href="/article">Article</a>)");
    QTest::newRow("new window without opener")
        << wholePage(R"(<a id="x" target="_blank" rel="noopener" href="/article">Article</a>)");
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

    clickPage(view);
    // Waiting for currentUrl and then for the second loadFinished shows the article loaded in this
    // view.
    QTRY_COMPARE_WITH_TIMEOUT(view.currentUrl(), server_->url(QStringLiteral("/article")),
                              engineTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, engineTimeout);
    QCOMPARE(finished.last().first(), true);
    // A single request for the article shows it was not also fetched for another window.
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
    // 1500 ms rather than the default keeps the test short.
    const auto timeout = 1500ms;
    view.setLoadTimeout(timeout);
    QSignalSpy finished(&view, &WebView::loadFinished);
    QElapsedTimer sinceLastLoad;
    sinceLastLoad.start();
    view.show();
    // Waiting until the server has seen the request makes the second load replace a load that is
    // already hanging.
    QTRY_COMPARE_WITH_TIMEOUT(server_->requestCount(path), 1, engineTimeout);
    if (loads == 2) {
        view.load();
        // The timer restarts with the second load, so elapsed is measured from the load that the
        // time-out must stop.
        sinceLastLoad.start();
        QTRY_COMPARE_WITH_TIMEOUT(server_->requestCount(path), 2, engineTimeout);
    }

    QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty() && !view.page()->isLoading(), engineTimeout);
    // With the 1500 ms time-out, the check below needs at least 1500 − 75 = 1425 ms since the last
    // load began.
    QCOMPARE(finished.last().first(), false);
    // Not a measure of speed: a stop before the time-out ran out would be a stop for another
    // reason. Coarse timers may fire up to 5% early.
    QVERIFY(sinceLastLoad.elapsed() >= (timeout - timeout / 20).count());
}

void WebViewTest::pageConsoleStaysOutOfTheApplicationLog()
{
    // Any warning matching page says fails the test, which covers both the hello on load and the
    // goodbye below.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("page says")));
    server_->setPage(QStringLiteral("/"),
                     htmlPage("Console", "<script>console.warn('page says hello')</script>"));
    WebView view(server_->url(QStringLiteral("/")));
    QSignalSpy finished(&view, &WebView::loadFinished);
    view.show();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, engineTimeout);

    // Console messages travel apart from the load; a script's answer comes after its own message.
    bool answered = false;
    // The trailing 1 gives the script a result, so the callback is called. Once it has run, the
    // goodbye warning has had its chance to be logged.
    view.page()->runJavaScript(QStringLiteral("console.warn('page says goodbye'); 1"),
                               [&answered](const QVariant&) { answered = true; });
    QTRY_VERIFY_WITH_TIMEOUT(answered, engineTimeout);
}

void WebViewTest::pageViewShowsItsTitleAndLoadsOnEveryAppearance()
{
    const QString path = QStringLiteral("/privacy");
    LocalServer::Page page = htmlPage("Privacy");
    // no-cache makes the second appearance ask the server again, which lets requestCount reach 2.
    page.headers << std::pair{QByteArray("Cache-Control"), QByteArray("no-cache")};
    server_->setPage(path, page);

    auto* pageView = new WebPageView(server_->url(path), QStringLiteral("Privacy Policy"));
    NavigationStack stack(pageView);
    // The web view and the title label are found by object name, so the lookups depend on the
    // names that WebPageView and NavigationStack set.
    auto* webView = pageView->findChild<WebView*>(QStringLiteral("webView"));
    QVERIFY(webView);
    QCOMPARE(pageView->objectName(), QStringLiteral("webPageView"));
    QSignalSpy finished(webView, &WebView::loadFinished);
    stack.resize(600, 500);
    stack.show();

    // The title is read right after show, before the load finishes.
    QCOMPARE(stack.findChild<QLabel*>(QStringLiteral("navigationTitle"))->text(),
             QStringLiteral("Privacy Policy"));
    QCOMPARE(webView->accessibleName(), QStringLiteral("Privacy Policy"));
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, engineTimeout);
    QCOMPARE(finished.first().first(), true);
    QCOMPARE(server_->requestCount(path), 1);
    QCOMPARE(webView->currentUrl(), server_->url(path));

    // Coming back to the page from a screen pushed over it refreshes it.
    stack.push(new Screen);
    // Pushing a Screen and popping it back makes the page view appear a second time.
    stack.pop();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, engineTimeout);
    QCOMPARE(finished.last().first(), true);
    QCOMPARE(server_->requestCount(path), 2);
}

void WebViewTest::pageCannotStartDownloadsByItself_data()
{
    QTest::addColumn<bool>("userClicks");
    // The page clicks twenty download links by itself as soon as it loads.
    QTest::newRow("by the page alone") << false;
    // The user clicks a button, which clicks all twenty.
    QTest::newRow("twenty on one click of the user's") << true;
}

void WebViewTest::pageCannotStartDownloadsByItself()
{
    QFETCH(bool, userClicks);
    QByteArray links;
    // Twenty links, /file0 to /file19, each marked download, each with a distinct body.
    for (int i = 0; i < 20; ++i) {
        links += "<a class=d download href=\"/file" + QByteArray::number(i) + "\">f</a>";
        LocalServer::Page file;
        file.contentType = "application/octet-stream";
        file.body = "file " + QByteArray::number(i);
        server_->setPage(QStringLiteral("/file%1").arg(i), file);
    }
    // all clicks every link of class d.
    const QByteArray clickAll =
        "function all(){for(const a of document.querySelectorAll('.d'))a.click()}";
    // With a user click, all runs only from the button's onclick. Otherwise it runs as the page
    // loads.
    const QByteArray script = userClicks
                                  ? "<script>" + clickAll +
                                        "document.getElementById('x').onclick=all</script>"
                                  : "<script>" + clickAll + "all()</script>";
    server_->setPage(QStringLiteral("/"),
                     htmlPage("Downloads", wholePage("<button id=x>Save</button>") + links +
                                               script));
    int asked = 0;
    // Every ask is counted and cancelled, so no file is saved in either row.
    WebView::setSaveLocationChooser([&asked](QWidget*, const QString&) {
        ++asked;
        return QString(); // the user changes their mind
    });
    const auto restore = qScopeGuard([] { WebView::setSaveLocationChooser({}); });
    WebView view(server_->url(QStringLiteral("/")));
    QSignalSpy refused(&view, &WebView::downloadRefused);
    QSignalSpy finished(&view, &WebView::loadFinished);
    view.show();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, engineTimeout);
    if (userClicks)
        clickPage(view);
    // The engine lets a burst of downloads through in part; every one that arrives is answered
    // at once, and at most one asks the user.
    QTRY_VERIFY_WITH_TIMEOUT(refused.count() >= 1 && refused.count() + asked >= 2, engineTimeout);
    // With a user click, one download asks and another is refused, which already gives 2. Without
    // one, nothing may ask, so at least two refusals are needed.
    QCOMPARE(asked, userClicks ? 1 : 0);
}

// Each row gives a name a page might suggest and the name safeFileName must return: leading dots
// and path parts dropped, backslashes turned to underscores, .txt added to a desktop entry name in
// any case, and download when nothing is left.
void WebViewTest::offeredFileNamesAreSafe_data()
{
    QTest::addColumn<QString>("suggested");
    QTest::addColumn<QString>("offered");

    QTest::newRow("plain") << QStringLiteral("policy.pdf") << QStringLiteral("policy.pdf");
    QTest::newRow("hidden file") << QStringLiteral(".bashrc") << QStringLiteral("bashrc");
    QTest::newRow("desktop entry") << QStringLiteral("Invoice.DESKTOP")
                                   << QStringLiteral("Invoice.DESKTOP.txt");
    QTest::newRow("path that climbs") << QStringLiteral("../../.profile")
                                      << QStringLiteral("profile");
    QTest::newRow("backslashes") << QStringLiteral("a\\b.txt") << QStringLiteral("a_b.txt");
    QTest::newRow("nothing left") << QStringLiteral("...") << QStringLiteral("download");
}

void WebViewTest::offeredFileNamesAreSafe()
{
    QFETCH(QString, suggested);
    QFETCH(QString, offered);
    QCOMPARE(WebView::safeFileName(suggested), offered);
}

void WebViewTest::onlyWebAddressesAreFollowed_data()
{
    QTest::addColumn<QByteArray>("element");
    QTest::addColumn<bool>("byUser");
    QTest::addColumn<QString>("refusedScheme"); // empty: nothing refused

    QTest::newRow("link of another program's scheme, clicked")
        << wholePage(R"(<a id="x" href="tesselprobe://hello">Probe</a>)") << true
        << QStringLiteral("tesselprobe");
    QTest::newRow("window of a data address, opened by the page itself")
        << QByteArray("<script>window.open('data:text/html,<h1>Planted</h1>')</script>") << false
        << QStringLiteral("data");
    // Even a web address is refused when the page opens a window by itself, without a user
    // gesture.
    QTest::newRow("web window, opened by the page itself")
        << QByteArray("<script>window.open('/article')</script>") << false
        << QStringLiteral("http");
}

void WebViewTest::onlyWebAddressesAreFollowed()
{
    QFETCH(QByteArray, element);
    QFETCH(bool, byUser);
    QFETCH(QString, refusedScheme);
    server_->setPage(QStringLiteral("/"), htmlPage("Start", element));
    server_->setPage(QStringLiteral("/article"), htmlPage("Article"));
    WebView view(server_->url(QStringLiteral("/")));
    // The first argument of navigationRefused is the refused address, whose scheme is compared
    // below.
    QSignalSpy refused(&view, &WebView::navigationRefused);
    QSignalSpy finished(&view, &WebView::loadFinished);
    view.show();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, engineTimeout);
    if (byUser)
        clickPage(view);
    QTRY_COMPARE_WITH_TIMEOUT(refused.count(), 1, engineTimeout);
    QCOMPARE(refused.first().first().toUrl().scheme(), refusedScheme);
    // After the refusal the view must still be on the start page, and the article must never have
    // been requested.
    QCOMPARE(view.currentUrl(), server_->url(QStringLiteral("/")));
    QCOMPARE(server_->requestCount(QStringLiteral("/article")), 0);
}

void WebViewTest::mailLinksGoToTheMailProgram()
{
    // FakeDesktop takes the place of the desktop's mail program and records the address it is
    // given.
    FakeDesktop desktop;
    QVERIFY(desktop.registerMailProgram());
    server_->setPage(QStringLiteral("/"),
                     htmlPage("Start", wholePage(R"(<a id="x" href="mailto:a@b.example">Mail</a>)")));
    WebView view(server_->url(QStringLiteral("/")));
    QSignalSpy finished(&view, &WebView::loadFinished);
    view.show();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, engineTimeout);
    clickPage(view);
    QTRY_VERIFY_WITH_TIMEOUT(desktop.receivedAddress().has_value(), engineTimeout);
    QCOMPARE(*desktop.receivedAddress(), QStringLiteral("mailto:a@b.example"));
    // Handing the link to the mail program leaves the view where it was.
    QCOMPARE(view.currentUrl(), server_->url(QStringLiteral("/")));
}

void WebViewTest::pageDialogsNeverHoldTheWindow()
{
    // Thirty alerts, a confirmation and a prompt in a row: none waits for anyone, and the page
    // hears "no" to both questions.
    server_->setPage(QStringLiteral("/"),
                     htmlPage("Start", "<script>"
                                       "for (let i = 0; i < 30; ++i) alert('again ' + i);"
                                       "const yes = confirm('Sure?');"
                                       "const typed = prompt('Name?', 'x');"
                                       "document.title = 'done ' + yes + ' ' + typed;"
                                       "</script>"));
    WebView view(server_->url(QStringLiteral("/")));
    QSignalSpy finished(&view, &WebView::loadFinished);
    view.show();
    // done false null means confirm answered false and prompt answered null, and the script ran to
    // its end without waiting.
    QTRY_COMPARE_WITH_TIMEOUT(view.page()->title(), QStringLiteral("done false null"),
                              engineTimeout);
    // Any other visible top-level window would be a page dialog left open. Its object name goes
    // into the failure message.
    for (QWidget* window : QApplication::topLevelWidgets())
        QVERIFY2(!window->isVisible() || window == &view, qPrintable(window->objectName()));
}

// QTEST_MAIN makes the QApplication that the widgets and the engine need.
QTEST_MAIN(WebViewTest)

#include "tst_WebView.moc"
