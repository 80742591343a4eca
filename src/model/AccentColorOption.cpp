/*
 * Stores one accent colour pair as a PersistentModel: the constructor fills the fields directly,
 * each setter goes through the inherited assign(), and description() lists the four fields as the
 * columns that loading, saving and the schema all read.
 */
#include "model/AccentColorOption.h"

#include "model/SqlValueCoding.h"

AccentColorOption::AccentColorOption(QUuid id, QString primaryColorHex, QString secondaryColorHex,
                                     bool isCurrent)
    : id_(id)
    , primaryColorHex_(std::move(primaryColorHex))
    , secondaryColorHex_(std::move(secondaryColorHex))
    , isCurrent_(isCurrent)
{
}

const Entity& AccentColorOption::description()
{
    // Built once, on the first call; every record's entity() returns this same object, which
    // LiveQuery compares by address to pick out its records.
    static const Entity entity{
        QStringLiteral("AccentColorOption"),
        {column("id", &AccentColorOption::id_),
         column("primaryColorHex", &AccentColorOption::primaryColorHex_),
         column("secondaryColorHex", &AccentColorOption::secondaryColorHex_),
         column("isCurrent", &AccentColorOption::isCurrent_)},
        [] { return std::shared_ptr<PersistentModel>(new AccentColorOption()); }};
    return entity;
}

void AccentColorOption::setId(const QUuid& id)
{
    assign(id_, id);
}

void AccentColorOption::setPrimaryColorHex(const QString& primaryColorHex)
{
    assign(primaryColorHex_, primaryColorHex);
}

void AccentColorOption::setSecondaryColorHex(const QString& secondaryColorHex)
{
    assign(secondaryColorHex_, secondaryColorHex);
}

void AccentColorOption::setIsCurrent(bool isCurrent)
{
    assign(isCurrent_, isCurrent);
}
