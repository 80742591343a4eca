// "Sync over the internet", against Debian's own discovery and relay servers run on the loopback
// address of a private network namespace: two computers that cannot connect to each other
// directly find each other through the discovery server and sync through the relay.

#include "SyncingComputer.h"

#include <QEventLoop>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {
// Starts `program` and returns the first match of `pattern` in what it prints (within 30 s).
QString startAndRead(QProcess& process, const QString& program, const QStringList& arguments,
                     const QString& workingFolder, const QRegularExpression& pattern)
{
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setWorkingDirectory(workingFolder);
    process.start(program, arguments);
    QByteArray output;
    for (int tries = 0; tries < 300; ++tries) {
        process.waitForReadyRead(100);
        output += process.readAll();
        const QRegularExpressionMatch match = pattern.match(QString::fromUtf8(output));
        if (match.hasMatch())
            return match.captured(1);
    }
    qWarning().noquote() << program << "printed:" << output;
    return {};
}

// Whether the discovery server at `server` knows where the computer `id` is. The server is the
// test's own, on loopback, with a certificate of its own.
bool isAnnounced(const QString& server, const QString& id)
{
    QNetworkAccessManager network;
    QUrl url(server);
    url.setQuery(QStringLiteral("device=") + id);
    QNetworkReply* reply = network.get(QNetworkRequest(url));
    QObject::connect(reply, &QNetworkReply::sslErrors, reply, [reply] { reply->ignoreSslErrors(); });
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    const bool known = reply->isFinished() && reply->error() == QNetworkReply::NoError &&
                       reply->readAll().contains("addresses");
    reply->deleteLater();
    return known;
}
} // namespace

class tst_SyncOverTheInternet : public QObject {
    Q_OBJECT
private:
    QTemporaryDir servers_;
    QProcess discovery_;
    QProcess relay_;

private slots:
    void initTestCase()
    {
        REQUIRE_PRIVATE_NETWORK_AND_SYNCTHING();
        for (const char* program : {"stdiscosrv", "strelaysrv"}) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty())
                QFAIL(qPrintable(QStringLiteral("%1 is not installed (syncthing-discosrv, syncthing-relaysrv)").arg(program)));
        }
    }

    void computersThatReachEachOtherOnlyThroughTheRelaySync()
    {
        const QString discoveryId = startAndRead(
            discovery_, QStringLiteral("stdiscosrv"),
            {QStringLiteral("-listen=127.0.0.1:19443"), QStringLiteral("-replication-listen=127.0.0.1:19200")},
            servers_.path(), QRegularExpression(QStringLiteral("Server device ID is ([A-Z0-9-]+)")));
        QVERIFY(!discoveryId.isEmpty());
        QString relayAddress = startAndRead(
            relay_, QStringLiteral("strelaysrv"),
            {QStringLiteral("-listen=127.0.0.1:22067"), QStringLiteral("-pools="),
             QStringLiteral("-status-srv="), QStringLiteral("-keys=") + servers_.path()},
            servers_.path(), QRegularExpression(QStringLiteral("(relay://127\\.0\\.0\\.1:22067/\\?id=[A-Z0-9-]+)")));
        QVERIFY(!relayAddress.isEmpty());
        // The discovery server drops loopback addresses from what a computer announces; a host
        // name it passes on as it is.
        relayAddress.replace(QStringLiteral("127.0.0.1"), QStringLiteral("localhost"));
        const QString discoveryServer = QStringLiteral("https://127.0.0.1:19443/?id=") + discoveryId;

        SyncingComputer laptop;
        SyncingComputer desktop;
        for (SyncingComputer* computer : {&laptop, &desktop}) {
            computer->sync.setServers({discoveryServer}, {relayAddress}, QStringLiteral("127.0.0.1"),
                                      /*directConnections=*/false);
            computer->sync.start();
            computer->sync.setOverTheInternet(true);
            computer->sync.setEnabled(true);
        }
        QTRY_VERIFY_WITH_TIMEOUT(laptop.sync.state() == SyncService::State::Running, startTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(desktop.sync.state() == SyncService::State::Running, startTimeout);
        // Each has announced itself before the other looks for it: a computer remembers for
        // minutes that the discovery server did not know another.
        QTRY_VERIFY_WITH_TIMEOUT(isAnnounced(discoveryServer, laptop.sync.computerId()), syncTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(isAnnounced(discoveryServer, desktop.sync.computerId()), syncTimeout);
        // No address given: each is found through the discovery server.
        int answered = 0;
        laptop.sync.addComputer(desktop.sync.computerId(), {}, [&](const QString& e) { QVERIFY(e.isEmpty()); ++answered; });
        desktop.sync.addComputer(laptop.sync.computerId(), {}, [&](const QString& e) { QVERIFY(e.isEmpty()); ++answered; });
        QTRY_COMPARE_WITH_TIMEOUT(answered, 2, syncTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(laptop.isConnectedTo(desktop), syncTimeout);

        // Through the relay, as nothing else was open.
        QString type;
        laptop.sync.instance()->client()->get(QStringLiteral("/rest/system/connections"),
                                              [&](const QJsonDocument& reply, const QString&) {
                                                  type = reply.object()[QStringLiteral("connections")]
                                                             .toObject()[desktop.sync.computerId()]
                                                             .toObject()[QStringLiteral("type")]
                                                             .toString();
                                              });
        QTRY_VERIFY_WITH_TIMEOUT(!type.isEmpty(), syncTimeout);
        QVERIFY2(type.contains(QStringLiteral("relay"), Qt::CaseInsensitive), qPrintable(type));

        const auto note = laptop.write(QStringLiteral("Across the relay"));
        QTRY_VERIFY_WITH_TIMEOUT(desktop.note(note->id()), syncTimeout);
        QCOMPARE(desktop.note(note->id())->readContent(), QString("Across the relay"));
    }

    void cleanupTestCase()
    {
        for (QProcess* process : {&discovery_, &relay_}) {
            process->terminate();
            process->waitForFinished(5000);
        }
    }
};

QTEST_GUILESS_MAIN(tst_SyncOverTheInternet)
#include "tst_SyncOverTheInternet.moc"
