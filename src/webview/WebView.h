#pragma once

#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <chrono>
#include <functional>

class QWebEngineDownloadRequest;
class QWebEnginePage;
class QWebEngineView;

// One web page for one absolute address, embedded in a screen. Every link keeps the user inside
// the view, new-window links too: the application has no browser window to hand them to. What the
// page offers to save (the PDF viewer's download button, "Save page" and the like in its context
// menu) is saved where the user chooses in a save dialog, and nowhere without asking.
//
// The view asks for its address the first time it is shown; after that, whoever holds it calls
// load() whenever it refreshes. A load that does not finish within the load time-out is stopped,
// and the view then shows whatever the engine shows: there is no error screen of its own.
class WebView : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds defaultLoadTimeout = std::chrono::seconds(60);

    explicit WebView(const QUrl& url, QWidget* parent = nullptr);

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

    // The application keeps the default; tests shorten it to see a stop without a minute's wait.
    std::chrono::milliseconds loadTimeout() const;
    void setLoadTimeout(std::chrono::milliseconds timeout);

signals:
    void loadFinished(bool ok);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void stopLoading();
    void saveDownload(QWebEngineDownloadRequest* request);

    QUrl url_;
    QWebEngineView* engine_;
    QTimer loadTimer_;
    bool loadRequested_ = false;
};
