#pragma once

#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <chrono>

class QWebEnginePage;
class QWebEngineView;

// One web page for one absolute address, embedded in a screen. Every link keeps the user inside
// the view, new-window links too: the application has no browser window to hand them to.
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

    // The application keeps the default; tests shorten it to see a stop without a minute's wait.
    std::chrono::milliseconds loadTimeout() const;
    void setLoadTimeout(std::chrono::milliseconds timeout);

signals:
    void loadFinished(bool ok);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void stopLoading();

    QUrl url_;
    QWebEngineView* engine_;
    QTimer loadTimer_;
    bool loadRequested_ = false;
};
