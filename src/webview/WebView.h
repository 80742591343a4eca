#pragma once

#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>

class QWebEngineDownloadRequest;
class QWebEnginePage;
class QWebEngineProfile;
class QWebEngineView;
class UrlOpener;

// One web page for one absolute address, embedded in a screen. Every web link keeps the user
// inside the view, new-window links the user followed too: the application has no browser window
// to hand them to. An e-mail link goes to the mail program; a link of any other kind, or a window
// the page opens by itself, is refused. What the user asks the page to save (the PDF viewer's
// download button, "Save page" and the like in its context menu) is saved where they choose in a
// save dialog, one at a time; nothing is saved that the page starts by itself. The page's alerts
// and questions never hold up the window.
//
// The view asks for its address the first time it is shown; after that, whoever holds it calls
// load() whenever it refreshes. A load that does not finish within the load time-out is stopped,
// and the view then shows whatever the engine shows: there is no error screen of its own.
class WebView : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds defaultLoadTimeout = std::chrono::seconds(60);

    explicit WebView(const QUrl& url, QWidget* parent = nullptr);
    ~WebView() override;

    const QUrl& url() const { return url_; }

    // Asks for `url` afresh, also when it is the page already shown. The request follows the
    // HTTP caching rules of the engine's profile: a page that its server allows to be kept is
    // revalidated or reused as those rules say, never fetched around the cache.
    void load();

    // The address of the page shown now: `url`, or wherever a link led from it.
    QUrl currentUrl() const;
    QWebEnginePage* page() const;

    // Where a download goes: the path the user chose, or an empty string when they chose not to
    // save. `suggested` is the download folder with the name the page gives the file. The
    // application asks with a save dialog; tests answer in its place.
    using SaveLocationChooser = std::function<QString(QWidget* parent, const QString& suggested)>;
    static void setSaveLocationChooser(SaveLocationChooser chooser);

    // The name a download is offered under: the page's own, cut to a plain file name that is
    // neither hidden nor a desktop entry.
    static QString safeFileName(const QString& suggested);

    // The application keeps the default; tests shorten it to see a stop without a minute's wait.
    std::chrono::milliseconds loadTimeout() const;
    void setLoadTimeout(std::chrono::milliseconds timeout);

signals:
    void loadFinished(bool ok);
    // A link or window to `url` that the view did not follow.
    void navigationRefused(const QUrl& url);
    // A download the user did not ask for, or asked for while a save dialog was open.
    void downloadRefused();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void stopLoading();
    // Offers to save what the page asked to download, if the user asked for it.
    void saveDownload(QWebEngineDownloadRequest* request);
    // Whether a click or key in the page came recently enough for a download to be the user's.
    bool userJustActed() const;

    QUrl url_;
    QWebEngineView* engine_;
    QPointer<QWebEngineProfile> profile_;
    QTimer loadTimer_;
    bool loadRequested_ = false;
    UrlOpener* mailOpener_;
    std::optional<double> lastGesture_;
    bool askingWhereToSave_ = false;
};
