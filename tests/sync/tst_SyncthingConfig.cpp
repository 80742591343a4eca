/*
 * Checks SyncthingConfig::withReach, which rewrites the options of a generated Syncthing
 * configuration to match a Reach. It also checks that withReach refuses text that is not a
 * configuration and that SyncthingConfig::apiKey reads the REST key. The last checks cover
 * SyncService's normalizing of typed computer IDs and addresses. The option() helper reads back
 * every value of one option so each test can compare lists.
 */
#include "sync/SyncService.h"
#include "sync/SyncthingConfig.h"

#include <QTest>
#include <QXmlStreamReader>

namespace {
// A configuration as `syncthing generate` writes it, cut down.
const QByteArray generated = R"(<configuration version="36">
    <device id="AAAAAAA-BBBBBBB-CCCCCCC-DDDDDDD-EEEEEEE-FFFFFFF-GGGGGGG-HHHHHHH" name="vm"></device>
    <gui enabled="true" tls="false" debugging="false">
        <address>127.0.0.1:8384</address>
        <apikey>K3yF0rTheRestApi</apikey>
    </gui>
    <options>
        <listenAddress>default</listenAddress>
        <globalAnnounceServer>default</globalAnnounceServer>
        <globalAnnounceEnabled>true</globalAnnounceEnabled>
        <localAnnounceEnabled>true</localAnnounceEnabled>
        <relaysEnabled>true</relaysEnabled>
        <startBrowser>true</startBrowser>
        <natEnabled>true</natEnabled>
        <urAccepted>0</urAccepted>
        <autoUpgradeIntervalH>12</autoUpgradeIntervalH>
        <keepTemporariesH>24</keepTemporariesH>
        <minHomeDiskFree unit="%">1</minHomeDiskFree>
        <crashReportingEnabled>true</crashReportingEnabled>
    </options>
</configuration>
)";

// The values of the options element's children named `name`.
QStringList option(const QByteArray& config, const QString& name)
{
    // Keeps the path of open elements as a stack. readElementText consumes the end element, so the
    // name is popped at once instead of at an end element.
    QXmlStreamReader reader(config);
    QStringList values;
    QStringList path;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            path << reader.name().toString();
            if (path == QStringList{"configuration", "options", name}) {
                values << reader.readElementText();
                path.removeLast();
            }
        } else if (reader.isEndElement()) {
            path.removeLast();
        }
    }
    return values;
}
} // namespace

class tst_SyncthingConfig : public QObject {
    Q_OBJECT
private slots:
    void reachIsWhatTheUserAllowed()
    {
        // Only the port is set, so nothing is reached beyond the local network: global announce,
        // relays and NAT come out false.
        SyncthingConfig::Reach local;
        local.listenPort = 22345;
        const QByteArray config = *SyncthingConfig::withReach(generated, local);
        QCOMPARE(option(config, "listenAddress"), QStringList{"tcp://0.0.0.0:22345"});
        for (const char* name : {"globalAnnounceEnabled", "relaysEnabled", "natEnabled",
                                 "startBrowser", "crashReportingEnabled"})
            QCOMPARE(option(config, name), QStringList{"false"});
        QCOMPARE(option(config, "localAnnounceEnabled"), QStringList{"true"});
        QCOMPARE(option(config, "urAccepted"), QStringList{"-1"});
        QCOMPARE(option(config, "autoUpgradeIntervalH"), QStringList{"0"});
        // Options missing from the generated text, such as this one and localAnnouncePort, are
        // added exactly once.
        QCOMPARE(option(config, "stunKeepaliveStartS"), QStringList{"0"});
        // Our own discovery port, apart from the user's Syncthing.
        QCOMPARE(option(config, "localAnnouncePort"), QStringList{"21127"});
        // What we do not decide stays as it was, attributes included.
        QVERIFY(config.contains(R"(<minHomeDiskFree unit="%">1</minHomeDiskFree>)"));
        // The key comes from gui/apikey, which withReach leaves untouched.
        QCOMPARE(SyncthingConfig::apiKey(config), QString("K3yB4bMdlWfqhSsy"));
        // Writing it again changes nothing.
        QCOMPARE(*SyncthingConfig::withReach(config, local), config);

        SyncthingConfig::Reach internet = local;
        internet.overTheInternet = true;
        const QByteArray wide = *SyncthingConfig::withReach(config, internet);
        QCOMPARE(option(wide, "globalAnnounceEnabled"), QStringList{"true"});
        QCOMPARE(option(wide, "relaysEnabled"), QStringList{"true"});
        // Over the internet, three listen addresses replace the single tcp one.
        QCOMPARE(option(wide, "listenAddress").size(), 3);
        // And back.
        QCOMPARE(option(*SyncthingConfig::withReach(wide, local), "relaysEnabled"), QStringList{"false"});
    }

    void notAConfigurationIsRefused()
    {
        SyncthingConfig::Reach reach;
        // A truncated configuration, a different root element and empty text each give no result;
        // apiKey likewise fails when there is no apikey element.
        QVERIFY(!SyncthingConfig::withReach("<configuration><options>", reach));
        QVERIFY(!SyncthingConfig::withReach("<html><body>options</body></html>", reach));
        QVERIFY(!SyncthingConfig::withReach("", reach));
        QVERIFY(!SyncthingConfig::apiKey("<configuration><gui></gui></configuration>"));
    }

    void computerIdsAndAddressesAsPeopleWriteThem_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("id");
        // Rows: case and spaces are normalized and dashes restored. Forty characters are too
        // short, and '1' lies outside the base32 alphabet.
        const QString canonical = "MFZWI3D-BONSGYC-YLTMRWG-C43ENR5-QXGZDMM-FZWI3DP-BONSGYY-LTMRWAD";
        QTest::newRow("as Syncthing writes it") << canonical << canonical;
        QTest::newRow("lower case, spaces") << " mfzwi3d bonsgyc ylTMRWG c43enr5 qxgzdmm fzwi3dp bonsgyy ltmrwad " << canonical;
        QTest::newRow("no dashes") << QString(canonical).remove(u'-') << canonical;
        QTest::newRow("too short") << canonical.left(40) << QString();
        QTest::newRow("letters outside base32") << QString(canonical).replace(u'M', u'1') << QString();
        QTest::newRow("text") << "my laptop" << QString();
    }
    void computerIdsAndAddressesAsPeopleWriteThem()
    {
        QFETCH(QString, text);
        QFETCH(QString, id);
        // An empty expected id stands for refusal, since value_or turns no result into an empty
        // string.
        QCOMPARE(SyncService::normalizedComputerId(text).value_or(QString()), id);
    }

    void addresses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("address");
        QTest::newRow("host and port") << "192.168.1.20:22345" << "tcp://192.168.1.20:22345";
        QTest::newRow("tcp") << "tcp://desktop.lan:22000" << "tcp://desktop.lan:22000";
        QTest::newRow("quic") << "quic://[2001:db8::1]:22000" << "quic://[2001:db8::1]:22000";
        QTest::newRow("no port") << "tcp://desktop.lan" << QString();
        QTest::newRow("web address") << "https://example.org:443" << QString();
        QTest::newRow("with a path") << "tcp://desktop.lan:22000/x" << QString();
        QTest::newRow("spaces inside") << "tcp://desk top:22000" << QString();
    }
    void addresses()
    {
        QFETCH(QString, text);
        QFETCH(QString, address);
        QCOMPARE(SyncService::normalizedAddress(text).value_or(QString()), address);
    }
};

QTEST_GUILESS_MAIN(tst_SyncthingConfig)
#include "tst_SyncthingConfig.moc"
