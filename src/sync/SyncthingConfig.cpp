/*
 * Rewrites a Syncthing config.xml so that its options match a Reach, and reads the REST API key
 * out of one. optionsFor turns a Reach into option names with their values. withReach streams the
 * XML from a reader into a writer, replacing the matching children of configuration/options and
 * appending those it did not meet before options closes. Both withReach and apiKey track where
 * they are as a list of the names of the open elements.
 */
#include "sync/SyncthingConfig.h"

#include <QSet>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace SyncthingConfig {

std::map<QString, QStringList> optionsFor(const Reach& reach)
{
    const QString port = QString::number(reach.listenPort);
    const QString on = QStringLiteral("true");
    const QString off = QStringLiteral("false");
    const QString internet = reach.overTheInternet ? on : off;
    QStringList listen;
    // TCP whenever direct connections are allowed, and always when limited to the local network,
    // where relays are off and nothing else would let computers in. Over the internet with direct
    // connections off, only relay addresses are listed.
    if (reach.directConnections || !reach.overTheInternet)
        listen << QStringLiteral("tcp://%1:%2").arg(reach.listenHost, port);
    if (reach.overTheInternet) {
        if (reach.directConnections)
            listen << QStringLiteral("quic://%1:%2").arg(reach.listenHost, port);
        // Without relays of its own, the listen list asks Syncthing's public relay pool for a
        // relay.
        if (reach.relayAddresses.isEmpty())
            listen << QStringLiteral("dynamic+https://relays.syncthing.net/endpoint");
        else
            listen << reach.relayAddresses;
    }
    // Each value of a list becomes an element of its own, so listenAddress may be written two or
    // three times.
    return {
        {QStringLiteral("listenAddress"), listen},
        {QStringLiteral("globalAnnounceEnabled"), {internet}},
        {QStringLiteral("globalAnnounceServer"),
         reach.discoveryServers.isEmpty() ? QStringList{QStringLiteral("default")}
                                          : reach.discoveryServers},
        {QStringLiteral("localAnnounceEnabled"), {on}},
        {QStringLiteral("localAnnouncePort"), {QString::number(localDiscoveryPort)}},
        {QStringLiteral("localAnnounceMCAddr"),
         {QStringLiteral("[ff12::8384]:%1").arg(localDiscoveryPort)}},
        {QStringLiteral("relaysEnabled"), {internet}},
        {QStringLiteral("natEnabled"), {internet}},
        {QStringLiteral("stunKeepaliveStartS"), {reach.overTheInternet ? QStringLiteral("180") : QStringLiteral("0")}},
        {QStringLiteral("startBrowser"), {off}},
        {QStringLiteral("urAccepted"), {QStringLiteral("-1")}},
        {QStringLiteral("urSeen"), {QStringLiteral("3")}},
        {QStringLiteral("crashReportingEnabled"), {off}},
        {QStringLiteral("autoUpgradeIntervalH"), {QStringLiteral("0")}},
        {QStringLiteral("keepTemporariesH"), {QStringLiteral("1")}},
        // The application restarts it when it stops.
        {QStringLiteral("restartOnWakeup"), {off}},
        // A computer that comes back (woken, reconnected, resumed) is met again within seconds,
        // not a minute.
        {QStringLiteral("reconnectionIntervalS"), {QStringLiteral("10")}},
    };
}

std::optional<QByteArray> withReach(const QByteArray& config, const Reach& reach)
{
    const std::map<QString, QStringList> options = optionsFor(reach);
    QXmlStreamReader reader(config);
    QByteArray result;
    QXmlStreamWriter writer(&result);
    writer.setAutoFormatting(true);
    // The names of the open elements above the current token; skipped option elements are never
    // pushed.
    QStringList path;
    QSet<QString> written;
    bool sawOptions = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.hasError())
            return std::nullopt;
        if (reader.isStartElement()) {
            const QString name = reader.name().toString();
            // Taken before the name is pushed, so it is true for the direct children of options
            // alone.
            const bool inOptions = path == QStringList{QStringLiteral("configuration"), QStringLiteral("options")};
            if (inOptions && options.contains(name)) {
                // Each option once, with our values, in place of the first of its kind.
                if (!written.contains(name)) {
                    written.insert(name);
                    for (const QString& value : options.at(name))
                        writer.writeTextElement(name, value);
                }
                // The old element is consumed with its content, so its values never reach the
                // writer. A repeated option is dropped entirely: two listenAddress elements in the
                // file become our values, written once where the first stood.
                reader.skipCurrentElement();
                continue;
            }
            path << name;
            if (path == QStringList{QStringLiteral("configuration"), QStringLiteral("options")})
                sawOptions = true;
            writer.writeCurrentToken(reader);
            continue;
        }
        if (reader.isEndElement()) {
            // Before options closes at 430, the options the file lacked are appended in map order.
            if (path == QStringList{QStringLiteral("configuration"), QStringLiteral("options")}) {
                // Options this version's file did not name yet.
                for (const auto& [name, values] : options) {
                    if (written.contains(name))
                        continue;
                    for (const QString& value : values)
                        writer.writeTextElement(name, value);
                }
            }
            if (!path.isEmpty())
                path.removeLast();
            writer.writeCurrentToken(reader);
            continue;
        }
        if (reader.isWhitespace())
            continue; // the writer indents
        // Everything else, such as the document start, comments and text inside kept elements, is
        // copied as it came.
        writer.writeCurrentToken(reader);
    }
    // Malformed XML, or a file without configuration/options, gives nothing rather than a partial
    // file.
    if (reader.hasError() || !sawOptions)
        return std::nullopt;
    return result;
}

std::optional<QString> apiKey(const QByteArray& config)
{
    QXmlStreamReader reader(config);
    QStringList path;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            path << reader.name().toString();
            if (path == QStringList{QStringLiteral("configuration"), QStringLiteral("gui"), QStringLiteral("apikey")}) {
                // readElementText consumes the end tag, so the path is popped here because the
                // loop never sees it.
                const QString key = reader.readElementText().trimmed();
                path.removeLast();
                // An empty key keeps the search going; nothing comes back when no apikey holds
                // text or the XML breaks off with an error, which ends the loop.
                if (!key.isEmpty())
                    return key;
            }
        } else if (reader.isEndElement() && !path.isEmpty()) {
            path.removeLast();
        }
    }
    return std::nullopt;
}

} // namespace SyncthingConfig
