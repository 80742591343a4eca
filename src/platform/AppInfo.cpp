/*
 * Works out the application's version from QCoreApplication and a model name for the machine. The
 * model tries the firmware's product_name file first, then the PRETTY_NAME entry of an os-release
 * file, and then Qt's own product name. A file that cannot be opened yields an empty string, which
 * each fallback treats as missing.
 */
#include "platform/AppInfo.h"

#include <QCoreApplication>
#include <QFile>
#include <QSysInfo>

namespace AppInfo {

namespace {
QString firstLineOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Only the first line counts. An unreadable file gives an empty string, which isPlaceholder
    // rejects like any placeholder.
    return QString::fromUtf8(file.readLine()).trimmed();
}

// Firmware fills unused fields with placeholders rather than leaving them empty.
bool isPlaceholder(const QString& name)
{
    static const QStringList placeholders{
        QStringLiteral("To be filled by O.E.M."), QStringLiteral("System Product Name"),
        QStringLiteral("Default string"), QStringLiteral("Not Applicable"), QStringLiteral("None")};
    return name.isEmpty() || placeholders.contains(name, Qt::CaseInsensitive);
}

QString prettyName(const QString& osRelease)
{
    QFile file(osRelease);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (!line.startsWith(QLatin1String("PRETTY_NAME=")))
            continue;
        // Drops the 12 characters of PRETTY_NAME=. For example, PRETTY_NAME="Debian 12" leaves
        // "Debian 12", and the matching outer quotes are then stripped.
        QString value = line.mid(12);
        if (value.size() >= 2 && (value.startsWith(u'"') || value.startsWith(u'\'')) &&
            value.endsWith(value.front()))
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return {};
}
} // namespace

std::optional<QString> shortVersionString()
{
    const QString version = QCoreApplication::applicationVersion();
    if (version.isEmpty())
        return std::nullopt;
    return version;
}

QString deviceModel(const QString& firmwareFolder, const QString& osRelease)
{
    const QString product = firstLineOf(firmwareFolder + QStringLiteral("/product_name"));
    if (!isPlaceholder(product))
        return product;
    const QString system = prettyName(osRelease);
    // An os-release that cannot be read or has no PRETTY_NAME falls back to what Qt reports.
    return system.isEmpty() ? QSysInfo::prettyProductName() : system;
}

} // namespace AppInfo
