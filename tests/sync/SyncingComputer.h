#pragma once

// One of the user's computers in a test of real synchronisation: its own store and its own
// Syncthing, listening on the loopback address (of a network namespace of the test's own).

#include "model/ApplicationSchema.h"
#include "model/ModelContainer.h"
#include "model/ModelContext.h"
#include "model/Note.h"
#include "platform/Clock.h"
#include "support/FilesHolding.h"
#include "support/NoteHelpers.h"
#include "support/TemporaryStore.h"
#include "sync/SyncLedger.h"
#include "sync/SyncService.h"
#include "sync/SyncthingClient.h"
#include "sync/SyncthingInstance.h"

#include <QFile>
#include <QNetworkInterface>
#include <QStringList>

#include <memory>

inline constexpr int startTimeout = 60'000;
inline constexpr int syncTimeout = 120'000;

struct SyncingComputer {
    SyncingComputer()
        : container(applicationSchema(), store.configuration())
        , ledger(container.mainContext(), container.database())
        , sync(container.mainContext(), ledger, store.folder())
    {
        container.mainContext().setAutosaveEnabled(true);
        sync.setServers({}, {}, QStringLiteral("127.0.0.1"));
    }
    TemporaryStore store;
    ModelContainer container;
    SyncLedger ledger;
    SyncService sync;

    ModelContext& context() { return container.mainContext(); }
    QString address() const { return QStringLiteral("tcp://127.0.0.1:%1").arg(sync.listenPort()); }

    std::shared_ptr<Note> write(const QString& text, double expiresIn = 86400)
    {
        return writeNote(context(), text, expiresIn);
    }
    std::shared_ptr<Note> note(const QUuid& id) { return findNote(context(), id); }
    QStringList texts() { return noteTexts(context()); }
    bool isConnectedTo(const SyncingComputer& other) const
    {
        for (const PairedComputer& computer : sync.computers()) {
            if (computer.id == other.sync.computerId())
                return computer.connected;
        }
        return false;
    }
    // Deletes the notes whose time is up, as the expiry sweep does.
    void sweep()
    {
        for (const auto& note : context().fetch<Note>()) {
            if (note->expirationDate() <= Clock::now())
                context().deleteRecord(note);
        }
        context().save();
    }
    void pause(const SyncingComputer& other, bool paused)
    {
        sync.instance()->client()->post(QStringLiteral("/rest/system/%1?device=%2")
                                            .arg(paused ? "pause" : "resume", other.sync.computerId()));
    }
};

// Why this process may not run real synchronisation, or nothing when it may: it needs a network
// namespace of its own, where loopback is the only interface, and the syncthing program.
inline QString reasonNotToSync()
{
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        if (!(interface.flags() & QNetworkInterface::IsLoopBack))
            return QStringLiteral("not in a private network namespace: ") + interface.name();
    }
    if (SyncthingInstance::programPath().isEmpty())
        return QStringLiteral("syncthing is not installed");
    return {};
}

// Opens a test of real synchronisation: skipped where no network namespace of its own can be had
// (in-private-network.sh says so), failed where it should run and cannot, saying why.
#define REQUIRE_PRIVATE_NETWORK_AND_SYNCTHING()                                                   \
    do {                                                                                           \
        if (qEnvironmentVariableIsSet("TESSEL_NO_PRIVATE_NETWORK"))                                \
            QSKIP("needs a network namespace of its own (root, or user namespaces)");              \
        if (const QString reason = reasonNotToSync(); !reason.isEmpty())                           \
            QFAIL(qPrintable(reason));                                                             \
    } while (false)

