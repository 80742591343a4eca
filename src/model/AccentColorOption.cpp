#include "AccentColorOption.h"

#include "SqlValueCoding.h"

using namespace SqlValueCoding;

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
    static const Entity entity{
        QStringLiteral("AccentColorOption"),
        {{QStringLiteral("id"), QStringLiteral("TEXT"), true},
         {QStringLiteral("primaryColorHex"), QStringLiteral("TEXT"), true},
         {QStringLiteral("secondaryColorHex"), QStringLiteral("TEXT"), true},
         {QStringLiteral("isCurrent"), QStringLiteral("INTEGER"), true}},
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

std::vector<SqlValue> AccentColorOption::columnValues() const
{
    return {encode(id_), encode(primaryColorHex_), encode(secondaryColorHex_), encode(isCurrent_)};
}

void AccentColorOption::setColumnValues(const std::vector<SqlValue>& values)
{
    id_ = decodeUuid(values.at(0));
    primaryColorHex_ = decodeText(values.at(1));
    secondaryColorHex_ = decodeText(values.at(2));
    isCurrent_ = decodeBool(values.at(3));
}
