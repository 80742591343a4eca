#include "ExpirationOption.h"

#include "SqlValueCoding.h"

using namespace SqlValueCoding;

ExpirationOption::ExpirationOption(QUuid id, QString name, std::optional<double> timeInterval,
                                   bool isCreatedAutomatically, Date createdAt, Date lastUpdatedAt)
    : id_(id)
    , name_(std::move(name))
    , timeInterval_(timeInterval)
    , isCreatedAutomatically_(isCreatedAutomatically)
    , createdAt_(createdAt)
    , lastUpdatedAt_(lastUpdatedAt)
{
}

const Entity& ExpirationOption::description()
{
    static const Entity entity{
        QStringLiteral("ExpirationOption"),
        {{QStringLiteral("id"), QStringLiteral("TEXT"), true},
         {QStringLiteral("name"), QStringLiteral("TEXT"), true},
         {QStringLiteral("timeInterval"), QStringLiteral("REAL"), false},
         {QStringLiteral("isCreatedAutomatically"), QStringLiteral("INTEGER"), true},
         {QStringLiteral("createdAt"), QStringLiteral("REAL"), true},
         {QStringLiteral("lastUpdatedAt"), QStringLiteral("REAL"), true}},
        [] { return std::shared_ptr<PersistentModel>(new ExpirationOption()); }};
    return entity;
}

void ExpirationOption::setId(const QUuid& id)
{
    assign(id_, id);
}

void ExpirationOption::setName(const QString& name)
{
    assign(name_, name);
}

void ExpirationOption::setTimeInterval(std::optional<double> timeInterval)
{
    assign(timeInterval_, timeInterval);
}

void ExpirationOption::setIsCreatedAutomatically(bool isCreatedAutomatically)
{
    assign(isCreatedAutomatically_, isCreatedAutomatically);
}

void ExpirationOption::setCreatedAt(Date createdAt)
{
    assign(createdAt_, createdAt);
}

void ExpirationOption::setLastUpdatedAt(Date lastUpdatedAt)
{
    assign(lastUpdatedAt_, lastUpdatedAt);
}

std::vector<SqlValue> ExpirationOption::columnValues() const
{
    return {encode(id_),           encode(name_),
            encode(timeInterval_), encode(isCreatedAutomatically_),
            encode(createdAt_),    encode(lastUpdatedAt_)};
}

void ExpirationOption::setColumnValues(const std::vector<SqlValue>& values)
{
    id_ = decodeUuid(values.at(0));
    name_ = decodeText(values.at(1));
    timeInterval_ = decodeOptionalDouble(values.at(2));
    isCreatedAutomatically_ = decodeBool(values.at(3));
    createdAt_ = decodeDate(values.at(4));
    lastUpdatedAt_ = decodeDate(values.at(5));
}
