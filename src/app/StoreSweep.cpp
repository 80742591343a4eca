#include "app/StoreSweep.h"

#include "app/SingleInstance.h"
#include "model/ApplicationSchema.h"
#include "model/ModelContainer.h"
#include "model/ModelContext.h"
#include "model/StoreError.h"
#include "model/StoreFiles.h"
#include "notes/ExpirySweep.h"
#include "platform/Diagnostics.h"
#include "sync/SyncEngine.h"
#include "sync/SyncLedger.h"
#include "sync/SyncService.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QTextStream>
#include <QTimer>

#include <cstdlib>
#include <memory>

namespace StoreSweep {

namespace {
// How long a reader elsewhere may keep the deleted text in the log before the sweep gives up.
constexpr int longestLogWaitMs = 30'000;

int cannotOpen(const ModelConfiguration& configuration, const QString& reason)
{
    QTextStream(stderr) << "tessel-notes: cannot open the store " << configuration.path << ": "
                        << reason << Qt::endl;
    return EXIT_FAILURE;
}

// Runs the main queue until the context has emptied the store's log, or the wait is over.
bool waitForTheLog(ModelContext& context)
{
    QElapsedTimer waited;
    waited.start();
    while (context.isErasingOldPages() && waited.elapsed() < longestLogWaitMs) {
        QEventLoop loop;
        QTimer::singleShot(50, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return !context.isErasingOldPages();
}
} // namespace

int run(const ModelConfiguration& configuration)
{
    // Nothing to sweep is no reason to make a store.
    if (!QFileInfo::exists(configuration.path)) {
        Diagnostics::printLine(QStringLiteral("No store yet: no expired notes to delete."));
        return EXIT_SUCCESS;
    }
    const QString folder = QFileInfo(configuration.path).absolutePath();
    try {
        StoreFiles::preparePrivateFolder(folder);
    } catch (const StoreError& error) {
        return cannotOpen(configuration, error.description());
    }
    SingleInstance instance(configuration.path);
    switch (instance.acquire(SingleInstance::Request::Nothing)) {
    case SingleInstance::Outcome::AnotherIsRunning:
        Diagnostics::printLine(
            QStringLiteral("Tessel Notes is running and deletes expired notes itself: nothing to do."));
        return EXIT_SUCCESS;
    case SingleInstance::Outcome::Failed:
        return cannotOpen(configuration, instance.errorString());
    case SingleInstance::Outcome::First:
        break;
    }
    try {
        ModelContainer container(applicationSchema(), configuration);
        ModelContext& context = container.mainContext();
        SyncLedger ledger(context, container.database());
        // Once synchronisation has been used, the synced folder holds the notes too: their files
        // go with them, as when the application sweeps.
        std::unique_ptr<SyncEngine> engine;
        const QString synced = SyncService::syncedFolderIn(folder);
        if (QDir(synced).exists()) {
            engine = std::make_unique<SyncEngine>(context, ledger, synced);
            engine->start();
        }
        const Query<Note> notes(context, &Note::expirationDate, SortOrder::Forward);
        ExpirySweep sweep(context, notes);
        sweep.deleteExpiredNotes();
        if (context.hasChanges())
            return EXIT_FAILURE; // the sweep said why
        if (engine)
            engine->mergeNow();
        if (!waitForTheLog(context)) {
            Diagnostics::printLine(QStringLiteral(
                "The expired notes are deleted, but another program reading the store keeps their "
                "text in its log; the next sweep removes it."));
            return EXIT_FAILURE;
        }
        return EXIT_SUCCESS;
    } catch (const StoreError& error) {
        return cannotOpen(configuration, error.description());
    }
}

} // namespace StoreSweep
