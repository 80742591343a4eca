#include "platform/UrlOpening.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTimer>

UrlOpener::UrlOpener(QObject* parent)
    : QObject(parent)
{
}

UrlOpener::~UrlOpener()
{
    if (query_) {
        query_->disconnect(this);
        query_->kill();
        query_->waitForFinished(1000);
    }
}

bool UrlOpener::open(const QUrl& url, std::function<void(bool opened)> finished)
{
    if (busy_)
        return false;
    busy_ = true;
    url_ = url;
    finished_ = std::move(finished);
    // Only a plain scheme name reaches the query, whatever the address holds.
    static const QRegularExpression scheme(QStringLiteral("^[a-z][a-z0-9+.-]*$"));
    if (!url.isValid() || !scheme.match(url.scheme()).hasMatch()) {
        QTimer::singleShot(0, this, [this] { answer(false); });
        return true;
    }
    auto* query = new QProcess(this);
    query_ = query;
    connect(query, &QProcess::finished, this, [this, query](int exitCode, QProcess::ExitStatus status) {
        if (query != query_)
            return;
        answer(status == QProcess::NormalExit && exitCode == 0 &&
               !query->readAllStandardOutput().trimmed().isEmpty());
    });
    connect(query, &QProcess::errorOccurred, this, [this, query](QProcess::ProcessError error) {
        // A query that cannot start (no xdg-utils) answers that nobody takes the address; one
        // that crashes or times out is answered by `finished` or the timer.
        if (query == query_ && error == QProcess::FailedToStart)
            answer(false);
    });
    QTimer::singleShot(registryTimeoutMs, query, [this, query] {
        if (query == query_)
            answer(false);
    });
    query->start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"),
                                              QStringLiteral("x-scheme-handler/") + url.scheme()});
    return true;
}

void UrlOpener::answer(bool registered)
{
    if (QProcess* query = query_.data()) {
        query_.clear();
        query->disconnect(this);
        if (query->state() != QProcess::NotRunning)
            query->kill();
        query->deleteLater();
    }
    // xdg-open rather than the platform plugin's services: it is the registry that was asked,
    // the same on every desktop and display server, and it gets the address as it was encoded.
    // Detached: the program it starts (a mail composer) outlives this one.
    const bool opened = registered && QProcess::startDetached(QStringLiteral("xdg-open"),
                                                              {QString::fromLatin1(url_.toEncoded())});
    auto finished = std::move(finished_);
    finished_ = nullptr;
    busy_ = false;
    if (finished)
        finished(opened);
}
