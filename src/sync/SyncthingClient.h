#pragma once

#include <QJsonDocument>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

// The REST API of the application's own Syncthing, on a loopback address, with its API key.
// Every call is asynchronous: the window never waits for Syncthing.
class SyncthingClient : public QObject {
    Q_OBJECT
public:
    SyncthingClient(QUrl base, QString apiKey, QObject* parent = nullptr);
    ~SyncthingClient() override;

    // Called with the reply's JSON, or with an error text (and an empty document).
    using Done = std::function<void(const QJsonDocument& reply, const QString& error)>;

    void get(const QString& path, Done done = {});
    void put(const QString& path, const QJsonDocument& body, Done done = {});
    void post(const QString& path, const QJsonDocument& body = {}, Done done = {});
    void remove(const QString& path, Done done = {});

    // Follows Syncthing's events from now on (a long poll, renewed as each answer arrives) and
    // reports each as eventArrived until stopEvents() or the client's end.
    void followEvents();
    void stopEvents();

    const QUrl& base() const { return base_; }

signals:
    void eventArrived(const QString& type, const QJsonObject& data);
    // So many events came at once that Syncthing may have dropped some before they were read:
    // whatever they would have said is to be found out otherwise.
    void eventsMayBeMissing();
    // The events could not be read (Syncthing stopped): following ends.
    void eventsFailed(const QString& error);

private:
    QNetworkReply* send(const QByteArray& verb, const QString& path, const QByteArray& body,
                        Done done, int timeoutMilliseconds = 15000);
    void pollEvents();

    QUrl base_;
    QByteArray apiKey_;
    QNetworkAccessManager* network_;
    qint64 lastEventId_ = 0;
    bool following_ = false;
    QPointer<QNetworkReply> eventsReply_;
};
