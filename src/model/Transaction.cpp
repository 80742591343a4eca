#include "model/Transaction.h"

#include "model/Database.h"
#include "model/Logging.h"

Transaction::Transaction(Database& database)
    : database_(database)
{
    database_.execute(QStringLiteral("BEGIN IMMEDIATE"));
}

Transaction::~Transaction()
{
    if (committed_ || !database_.isInTransaction())
        return;
    try {
        database_.execute(QStringLiteral("ROLLBACK"));
    } catch (const StoreError& error) {
        // The next save finds the transaction still open and rolls it back before it begins.
        qCWarning(lcStore) << "rolling back failed:" << error.printedForm();
    }
}

void Transaction::commit()
{
    database_.execute(QStringLiteral("COMMIT"));
    committed_ = true;
}
