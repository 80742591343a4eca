#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>

// The parts of a Syncthing home's config.xml that the application decides before Syncthing
// starts, so that it never reaches out further than the user allowed, even for a moment.
namespace SyncthingConfig {

// How far the application's Syncthing may reach.
struct Reach {
    // The port it listens on for other computers (TCP, and QUIC over the internet).
    int listenPort = 0;
    // Discovery and relay servers on the internet. Off: computers find each other on the local
    // network, or at the addresses the user gave.
    bool overTheInternet = false;
    // Where the internet discovery and relays are looked for; empty for Syncthing's own
    // (tests run servers of their own on loopback).
    QStringList discoveryServers;
    QStringList relayAddresses;
    // The address it listens on; all interfaces unless a test says otherwise.
    QString listenHost = QStringLiteral("0.0.0.0");
    // Whether other computers may connect to it directly. Off only where a test makes computers
    // meet through a relay alone (over the internet).
    bool directConnections = true;
};

// The local discovery port of the application's Syncthing instances, apart from a Syncthing the
// user runs (21027), so that the two never answer each other.
inline constexpr int localDiscoveryPort = 21127;

// `config` with the options set for `reach`: no usage or crash reports, no upgrades, no browser,
// temporary files kept as briefly as Syncthing allows, local discovery on our own port, and
// global discovery, relays, NAT traversal and STUN only over the internet. Everything else in the
// file is kept as it is. Nothing when `config` is not a Syncthing configuration.
std::optional<QByteArray> withReach(const QByteArray& config, const Reach& reach);

// The key of the REST API, written into the configuration by `syncthing generate`.
std::optional<QString> apiKey(const QByteArray& config);

// The options element's children to write, by name; list options have several values.
std::map<QString, QStringList> optionsFor(const Reach& reach);

} // namespace SyncthingConfig
