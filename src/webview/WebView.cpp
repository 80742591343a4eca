#include "webview/WebView.h"

#include <QDir>
#include <QFileDialog>
#include <QShowEvent>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <QWebEngineDownloadRequest>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {
QString askWhereToSave(QWidget* parent, const QString& suggested)
{
    return QFileDialog::getSaveFileName(parent, WebView::tr("Save As"), suggested);
}

WebView::SaveLocationChooser& saveLocationChooser()
{
    static WebView::SaveLocationChooser chooser = askWhereToSave;
    return chooser;
}

// A page's console is for whoever writes the page; the application's standard error is not the
// place for it.
class QuietPage : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int,
                                  const QString&) override
    {
    }
};
} // namespace

WebView::WebView(const QUrl& url, QWidget* parent)
    : QWidget(parent)
    , url_(url)
    , engine_(new QWebEngineView(this))
{
    auto* page = new QuietPage(engine_);
    engine_->setPage(page);
    // The privacy policy is a PDF, and it is read here rather than downloaded.
    page->settings()->setAttribute(QWebEngineSettings::PluginsEnabled, true);
    page->settings()->setAttribute(QWebEngineSettings::PdfViewerEnabled, true);
    setFocusProxy(engine_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(engine_);

    loadTimer_.setSingleShot(true);
    loadTimer_.setInterval(defaultLoadTimeout);
    connect(&loadTimer_, &QTimer::timeout, this, &WebView::stopLoading);
    // Links followed inside the page start loads of their own, and get the same time-out.
    connect(page, &QWebEnginePage::loadStarted, &loadTimer_, qOverload<>(&QTimer::start));
    connect(page, &QWebEnginePage::loadFinished, this, &WebView::loadFinished);
    connect(page, &QWebEnginePage::newWindowRequested, this,
            [this](QWebEngineNewWindowRequest& request) {
                // There is no other window to open: the page goes where the link points. The
                // engine is still inside its own call, so the load waits for it to return.
                const QUrl target = request.requestedUrl();
                if (!target.isValid() || target.isEmpty())
                    return;
                QTimer::singleShot(0, this, [this, target] {
                    loadTimer_.start();
                    engine_->load(target);
                });
            });
    // Every view's page shares the one profile, which tells every view of every download.
    connect(page->profile(), &QWebEngineProfile::downloadRequested, this, &WebView::saveDownload);
}

void WebView::saveDownload(QWebEngineDownloadRequest* request)
{
    if (request->page() != engine_->page())
        return;
    // The engine cancels a download nobody accepts once this returns, so the question is asked
    // here and now.
    const QString suggested =
        QDir(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation))
            .filePath(request->downloadFileName());
    const QString path = saveLocationChooser()(this, suggested);
    if (path.isEmpty()) {
        request->cancel();
        return;
    }
    const QFileInfo target(path);
    request->setDownloadDirectory(target.absolutePath());
    request->setDownloadFileName(target.fileName());
    request->accept();
}

void WebView::setSaveLocationChooser(SaveLocationChooser chooser)
{
    saveLocationChooser() = chooser ? std::move(chooser) : askWhereToSave;
}

void WebView::load()
{
    loadRequested_ = true;
    loadTimer_.start();
    engine_->load(url_);
}

QUrl WebView::currentUrl() const
{
    return engine_->url();
}

QWebEnginePage* WebView::page() const
{
    return engine_->page();
}

std::chrono::milliseconds WebView::loadTimeout() const
{
    return loadTimer_.intervalAsDuration();
}

void WebView::setLoadTimeout(std::chrono::milliseconds timeout)
{
    loadTimer_.setInterval(timeout);
}

void WebView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!loadRequested_ && !event->spontaneous())
        load();
}

void WebView::stopLoading()
{
    // The timer runs from the latest start, so a page still loading now has had its full time,
    // whichever earlier loads finished or were replaced in between.
    if (engine_->page()->isLoading())
        engine_->page()->triggerAction(QWebEnginePage::Stop);
}
