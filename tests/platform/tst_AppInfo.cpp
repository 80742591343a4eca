/*
 * Tests AppInfo::deviceModel and AppInfo::shortVersionString. Each deviceModel row writes a
 * product_name file (unless its column is empty) and an os-release file into a temporary folder,
 * then passes both paths in. The expected results show a product name used with its trailing line
 * feed dropped, and PRETTY_NAME from os-release used when the file is missing or holds the
 * firmware placeholder. The version test shows the application version returned as set, and
 * nullopt when it is empty.
 */
#include "platform/AppInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class AppInfoTest : public QObject {
    Q_OBJECT
private slots:
    void deviceModelPrefersTheFirmwaresProductName_data();
    void deviceModelPrefersTheFirmwaresProductName();
    void versionIsTheApplicationsOwn();
};

void AppInfoTest::deviceModelPrefersTheFirmwaresProductName_data()
{
    QTest::addColumn<QByteArray>("productName"); // empty: no such file
    QTest::addColumn<QByteArray>("osRelease");
    QTest::addColumn<QString>("model");
    // PRETTY_NAME is quoted here, and the expected models have the quotes removed.
    const QByteArray debian("NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 "
                            "(bookworm)\"\nID=debian\n");
    QTest::newRow("product name") << QByteArray("XPS 13 9310\n") << debian
                                  << QStringLiteral("XPS 13 9310");
    QTest::newRow("no firmware tables")
        << QByteArray() << debian << QStringLiteral("Debian GNU/Linux 12 (bookworm)");
    // A placeholder is treated as if there were no product name.
    QTest::newRow("placeholder of the firmware")
        << QByteArray("To be filled by O.E.M.\n") << debian
        << QStringLiteral("Debian GNU/Linux 12 (bookworm)");
    // An unquoted value is taken as it stands.
    QTest::newRow("unquoted pretty name")
        << QByteArray() << QByteArray("PRETTY_NAME=Alpine\n") << QStringLiteral("Alpine");
}

void AppInfoTest::deviceModelPrefersTheFirmwaresProductName()
{
    QFETCH(QByteArray, productName);
    QFETCH(QByteArray, osRelease);
    QFETCH(QString, model);
    QTemporaryDir folder;
    // An empty productName means no product_name file is written, so deviceModel must fall back to
    // os-release.
    if (!productName.isEmpty()) {
        QFile file(folder.filePath(QStringLiteral("product_name")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(productName);
    }
    QFile release(folder.filePath(QStringLiteral("os-release")));
    QVERIFY(release.open(QIODevice::WriteOnly));
    release.write(osRelease);
    // Closing flushes the buffered bytes, so deviceModel reads the whole file.
    release.close();
    QCOMPARE(AppInfo::deviceModel(folder.path(), release.fileName()), model);
}

void AppInfoTest::versionIsTheApplicationsOwn()
{
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    QCOMPARE(AppInfo::shortVersionString(), std::optional(QStringLiteral("1.0.0")));
    // An empty application version gives nullopt rather than an empty string.
    QCoreApplication::setApplicationVersion(QString());
    QCOMPARE(AppInfo::shortVersionString(), std::nullopt);
}

QTEST_GUILESS_MAIN(AppInfoTest)
#include "tst_AppInfo.moc"
