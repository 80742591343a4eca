/*
 * Talks to Syncthing's REST API over HTTP. Every call goes through send, which builds the URL from
 * base_ and the path, attaches the API key, and hands the caller's callback either the parsed JSON
 * or an error text once the reply finishes. Events are followed through a chain of long polls:
 * followEvents sets following_ and starts pollEvents, and each answer reports its events, advances
 * lastEventId_ and issues the next poll. The chain ends with stopEvents or a failed poll, and
 * eventsReply_ holds the outstanding poll so that stopEvents can abort it.
 */
#include "sync/SyncthingClient.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrlQuery>

namespace {
// The events the application acts on; anything else Syncthing reports is not asked for.
const QString followedEvents = QStringLiteral(
    "ItemFinished,LocalIndexUpdated,RemoteIndexUpdated,DeviceConnected,DeviceDisconnected,"
    "PendingDevicesChanged,FolderCompletion,StateChanged,ConfigSaved");
// Syncthing holds a long poll open this many seconds when nothing happens.
constexpr int eventsTimeoutSeconds = 60;
// How many events Syncthing keeps for a listener between two reads.
constexpr qsizetype eventBufferSize = 1000;
} // namespace

SyncthingClient::SyncthingClient(QUrl base, QString apiKey, QObject* parent)
    : QObject(parent)
    , base_(std::move(base))
    , apiKey_(apiKey.toUtf8())
    , network_(new QNetworkAccessManager(this))
{
    // Loopback only: no proxy from the environment may see the key.
    network_->setProxy(QNetworkProxy::NoProxy);
}

SyncthingClient::~SyncthingClient()
{
    stopEvents();
}

QNetworkReply* SyncthingClient::send(const QByteArray& verb, const QString& path,
                                     const QByteArray& body, Done done, int timeoutMilliseconds)
{
    QUrl url = base_;
    // The text after '?' is split off and set as the query, not left in the path;
    // "/rest/events?since=5" becomes path "/rest/events" with query "since=5".
    const qsizetype query = path.indexOf(u'?');
    url.setPath(query < 0 ? path : path.left(query));
    if (query >= 0)
        url.setQuery(path.mid(query + 1));
    QNetworkRequest request(url);
    request.setRawHeader("X-API-Key", apiKey_);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    request.setTransferTimeout(timeoutMilliseconds);
    // Redirects are not followed, so the request and its key go only to base_'s host.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* reply = network_->sendCustomRequest(request, verb, body);
    connect(reply, &QNetworkReply::finished, this, [reply, done = std::move(done)] {
        // Deleting is scheduled before anything else, so every return below still frees the reply.
        reply->deleteLater();
        // An aborted reply is closed: there is nothing to read.
        const QByteArray bytes = reply->isOpen() ? reply->readAll() : QByteArray();
        if (!done)
            return;
        if (reply->error() != QNetworkReply::NoError) {
            // Qt's error text plus up to 200 bytes of the body, so that Syncthing's own reason
            // shows as well.
            done({}, reply->errorString() + u' ' + QString::fromUtf8(bytes.left(200)).trimmed());
            return;
        }
        QJsonParseError parseError;
        // An empty body is a success with a null document, as with a shutdown POST answered with
        // nothing.
        const QJsonDocument document = bytes.isEmpty() ? QJsonDocument() : QJsonDocument::fromJson(bytes, &parseError);
        // parseError is only filled in by fromJson, so it is read only when there were bytes to
        // parse.
        if (!bytes.isEmpty() && parseError.error != QJsonParseError::NoError) {
            done({}, QStringLiteral("not JSON: ") + parseError.errorString());
            return;
        }
        done(document, {});
    });
    // Returned so that pollEvents can keep hold of its poll and abort it.
    return reply;
}

void SyncthingClient::get(const QString& path, Done done)
{
    send("GET", path, {}, std::move(done));
}

void SyncthingClient::put(const QString& path, const QJsonDocument& body, Done done)
{
    send("PUT", path, body.toJson(QJsonDocument::Compact), std::move(done));
}

void SyncthingClient::post(const QString& path, const QJsonDocument& body, Done done)
{
    // A null document sends no body at all.
    send("POST", path, body.isNull() ? QByteArray() : body.toJson(QJsonDocument::Compact), std::move(done));
}

void SyncthingClient::remove(const QString& path, Done done)
{
    send("DELETE", path, {}, std::move(done));
}

void SyncthingClient::followEvents()
{
    // A second call would otherwise start a second chain of polls beside the first.
    if (following_)
        return;
    following_ = true;
    pollEvents();
}

void SyncthingClient::stopEvents()
{
    following_ = false;
    // Aborting finishes the reply at once; its callback sees following_ false and returns without
    // polling again.
    if (eventsReply_)
        eventsReply_->abort();
}

void SyncthingClient::pollEvents()
{
    if (!following_)
        return;
    // `since` asks only for events newer than the last one seen; the first poll uses 0.
    const QString path = QStringLiteral("/rest/events?since=%1&timeout=%2&events=%3")
                             .arg(lastEventId_)
                             .arg(eventsTimeoutSeconds)
                             .arg(followedEvents);
    eventsReply_ = send("GET", path, {},
         [this](const QJsonDocument& reply, const QString& error) {
             if (!following_)
                 return;
             if (!error.isEmpty()) {
                 // Cleared before the signal, so a handler may call followEvents again and start a
                 // fresh chain.
                 following_ = false;
                 emit eventsFailed(error);
                 return;
             }
             // Syncthing keeps the last events of each listener, so many and no more: a full
             // buffer means that older ones may be gone.
             if (reply.array().size() >= eventBufferSize)
                 emit eventsMayBeMissing();
             for (const QJsonValue& value : reply.array()) {
                 const QJsonObject event = value.toObject();
                 // JSON numbers arrive as doubles; max keeps the position from moving back when an
                 // id is lower or missing (missing reads as 0).
                 lastEventId_ = std::max(lastEventId_, qint64(event.value(QStringLiteral("id")).toDouble()));
                 emit eventArrived(event.value(QStringLiteral("type")).toString(),
                                   event.value(QStringLiteral("data")).toObject());
             }
             // The next poll goes out only after every event has been emitted; if a handler called
             // stopEvents, pollEvents returns at its guard.
             pollEvents();
         },
         (eventsTimeoutSeconds + 15) * 1000);
}
