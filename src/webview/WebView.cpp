#include "webview/WebView.h"

#include "platform/Clock.h"
#include "platform/UrlOpening.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QEvent>
#include <QFileDialog>
#include <QLoggingCategory>
#include <QShowEvent>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <QWebEngineDownloadRequest>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

Q_LOGGING_CATEGORY(lcWebPage, "tessel.webpage")

namespace {
// How long after a click or a key in the page a download counts as asked for by the user, as
// long as the browser engine itself lets a gesture count.
constexpr double gestureLifetime = 5.0;

QString askWhereToSave(QWidget* parent, const QString& suggested)
{
    return QFileDialog::getSaveFileName(parent, WebView::tr("Save As"), suggested);
}

WebView::SaveLocationChooser& saveLocationChooser()
{
    static WebView::SaveLocationChooser chooser = askWhereToSave;
    return chooser;
}

bool isWebAddress(const QUrl& url)
{
    return url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
}

// A page that cannot take the window hostage: its console is for whoever writes the page, not
// for the application's standard error; its alerts, confirmations and prompts are answered at
// once without a dialog (a page that asks thirty times in a row would otherwise hold the window
// for thirty dialogs); and it goes only to web addresses. An e-mail address goes to the mail
// program; anything else (a scheme some other program registered) is refused, never handed on.
class GuardedPage : public QWebEnginePage {
public:
    GuardedPage(QWebEngineProfile* profile, QObject* parent,
                std::function<void(const QUrl&)> openMail, std::function<void(const QUrl&)> refused)
        : QWebEnginePage(profile, parent)
        , openMail_(std::move(openMail))
        , refused_(std::move(refused))
    {
        // An address of another scheme reaches acceptNavigationRequest() below only when the
        // user clicked it (the engine's default), and goes no further than that.
        settings()->setUnknownUrlSchemePolicy(
            QWebEngineSettings::AllowUnknownUrlSchemesFromUserInteraction);
    }

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int,
                                  const QString&) override
    {
    }
    void javaScriptAlert(const QUrl&, const QString&) override
    {
        qCInfo(lcWebPage) << "an alert of the page was not shown";
    }
    bool javaScriptConfirm(const QUrl&, const QString&) override
    {
        qCInfo(lcWebPage) << "a confirmation the page asked for was declined";
        return false;
    }
    bool javaScriptPrompt(const QUrl&, const QString&, const QString&, QString*) override
    {
        qCInfo(lcWebPage) << "a prompt of the page was declined";
        return false;
    }
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override
    {
        // What a page shows inside itself (the PDF viewer, frames) stays its own affair.
        if (!isMainFrame || isWebAddress(url))
            return true;
        if (url.scheme() == QLatin1String("mailto")) {
            openMail_(url);
            return false;
        }
        qCWarning(lcWebPage) << "refused to follow a link to" << url.scheme() << "address";
        refused_(url);
        return false;
    }

private:
    std::function<void(const QUrl&)> openMail_;
    std::function<void(const QUrl&)> refused_;
};

// How long a closed view's profile outlives it: the engine may still report a download of the
// page that closed, which must find its profile alive, but not for long.
constexpr int profileAfterlifeMs = 30'000;

// The download folder, or the home folder where there is none: a save dialog never opens in
// whatever folder the application happened to be started from.
QString downloadFolder()
{
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    return !downloads.isEmpty() && QFileInfo(downloads).isDir() ? downloads : QDir::homePath();
}
} // namespace

QString WebView::safeFileName(const QString& suggested)
{
    // Only the last part of a path, never hidden, never a desktop entry (which a file manager
    // would run rather than open).
    QString name = QFileInfo(suggested).fileName();
    name.replace(u'\\', u'_');
    while (name.startsWith(u'.') || name.startsWith(u' '))
        name.remove(0, 1);
    if (name.isEmpty())
        name = QStringLiteral("download");
    if (name.endsWith(QLatin1String(".desktop"), Qt::CaseInsensitive))
        name += QStringLiteral(".txt");
    return name;
}

WebView::WebView(const QUrl& url, QWidget* parent)
    : QWidget(parent)
    , url_(url)
    , engine_(new QWebEngineView(this))
    , mailOpener_(new UrlOpener(this))
{
    // A profile of the view's own, kept in memory only: what a page downloads, stores or asks
    // for goes with it, and a download a page asks for as it closes reaches no other view.
    profile_ = new QWebEngineProfile(QCoreApplication::instance());
    auto* page = new GuardedPage(
        profile_, engine_,
        [this](const QUrl& address) {
            mailOpener_->open(address, [](bool opened) {
                if (!opened)
                    qCInfo(lcWebPage) << "no mail program took the e-mail address";
            });
        },
        [this](const QUrl& refused) { emit navigationRefused(refused); });
    engine_->setPage(page);
    // The privacy policy is a PDF, and it is read here rather than downloaded.
    page->settings()->setAttribute(QWebEngineSettings::PluginsEnabled, true);
    page->settings()->setAttribute(QWebEngineSettings::PdfViewerEnabled, true);
    setFocusProxy(engine_);
    // The engine draws into a widget of its own, made when it needs one; its clicks and keys
    // are what makes a download the user's.
    engine_->installEventFilter(this);
    for (QObject* child : engine_->children())
        child->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(engine_);

    loadTimer_.setSingleShot(true);
    loadTimer_.setInterval(defaultLoadTimeout);
    connect(&loadTimer_, &QTimer::timeout, this, &WebView::stopLoading);
    // Links followed inside the page start loads of their own, and get the same time-out.
    connect(page, &QWebEnginePage::loadStarted, &loadTimer_, qOverload<>(&QTimer::start));
    connect(page, &QWebEnginePage::loadFinished, this, &WebView::loadFinished);
    connect(profile_, &QWebEngineProfile::downloadRequested, this, &WebView::saveDownload);
    connect(page, &QWebEnginePage::newWindowRequested, this,
            [this](QWebEngineNewWindowRequest& request) {
                // There is no other window to open: a link the user followed loads here. A
                // window a script opens by itself is refused.
                const QUrl target = request.requestedUrl();
                if (!request.isUserInitiated()) {
                    qCWarning(lcWebPage) << "refused a window the page opened by itself";
                    emit navigationRefused(target);
                    return;
                }
                if (target.scheme() == QLatin1String("mailto")) {
                    mailOpener_->open(target, [](bool) {});
                    return;
                }
                if (!isWebAddress(target)) {
                    qCWarning(lcWebPage) << "refused a window for" << target.scheme() << "address";
                    emit navigationRefused(target);
                    return;
                }
                // The engine is still inside its own call, so the load waits for it to return.
                QTimer::singleShot(0, this, [this, target] {
                    loadTimer_.start();
                    engine_->load(target);
                });
            });
}

WebView::~WebView()
{
    // The page goes first (a profile must outlive its pages), the profile a while later.
    delete engine_;
    if (profile_)
        QTimer::singleShot(profileAfterlifeMs, profile_.data(), &QObject::deleteLater);
}

bool WebView::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ChildAdded:
        if (watched == engine_)
            static_cast<QChildEvent*>(event)->child()->installEventFilter(this);
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::KeyPress:
        lastGesture_ = Clock::currentUptime();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

bool WebView::userJustActed() const
{
    return lastGesture_ && Clock::currentUptime() - *lastGesture_ <= gestureLifetime;
}

void WebView::saveDownload(QWebEngineDownloadRequest* request)
{
    // Only what the user asked for, one question at a time: a page that starts downloads by
    // itself, or a score of them at once, gets none of them.
    if (askingWhereToSave_ || !userJustActed()) {
        qCWarning(lcWebPage) << "refused a download the user did not ask for";
        request->cancel();
        emit downloadRefused();
        return;
    }
    lastGesture_.reset();
    // The engine cancels a download nobody accepts once this returns, so the question is asked
    // here and now.
    const QString suggested =
        QDir(downloadFolder()).filePath(safeFileName(request->downloadFileName()));
    askingWhereToSave_ = true;
    const QString path = saveLocationChooser()(this, suggested);
    askingWhereToSave_ = false;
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
