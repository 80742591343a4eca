#include "model/ModelContainer.h"

#include "model/Database.h"
#include "model/ModelContext.h"
#include "model/SeedingMemory.h"
#include "model/StoreFiles.h"

#include <QFile>
#include <QFileInfo>

ModelContainer::ModelContainer(const Schema& schema, const ModelConfiguration& configuration)
    : configuration_(configuration)
{
    StoreFiles::preparePrivateFolder(QFileInfo(configuration_.path).absolutePath());
    StoreFiles::checkStoreFiles(configuration_.path);
    const bool created = StoreFiles::createFileIfMissing(configuration_.path);
    try {
        open(schema);
    } catch (...) {
        mainContext_.reset();
        database_.reset();
        // A file made just now and left empty by the failure is ours to take back; any other
        // file stays exactly as it was found.
        if (created && QFileInfo(configuration_.path).size() == 0)
            QFile::remove(configuration_.path);
        throw;
    }
    StoreFiles::makePrivate(configuration_.path);
    seedingMemory_ = std::make_unique<SeedingMemory>(*database_);
}

void ModelContainer::open(const Schema& schema)
{
    database_ = std::make_unique<Database>(
        Database::openExisting(configuration_.path, configuration_.vfsName));
    if (database_->isReadOnly())
        throw StoreError(StoreError::ReadOnly,
                         QStringLiteral("the store is read-only: notes could not be saved"),
                         QStringLiteral("open"));
    database_->setBusyTimeout(static_cast<int>(configuration_.busyTimeout.count()));
    schema.prepare(*database_);
    // Every record is read before anything is written: a file holding a value that cannot be
    // read is refused exactly as it was found.
    mainContext_ = std::make_unique<ModelContext>(*database_, schema);
    // Only a file that passed both checks is switched to the journal mode we rely on. Deleted
    // text is overwritten, whatever the SQLite build's default, so that it does not outlive its
    // note in the file.
    database_->execute(QStringLiteral(
        "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA secure_delete=ON"));
    const SqlValue mode = database_->queryValue(QStringLiteral("PRAGMA journal_mode"));
    if (!std::holds_alternative<QString>(mode) || std::get<QString>(mode) != QLatin1String("wal"))
        throw StoreError(StoreError::CannotOpen,
                         QStringLiteral("the store cannot use write-ahead logging"),
                         QStringLiteral("PRAGMA journal_mode"));
}

ModelContainer::~ModelContainer() = default;
