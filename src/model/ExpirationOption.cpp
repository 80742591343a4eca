/*
 * Stores an expiration option as a PersistentModel: the constructor takes every field at once,
 * each setter goes through the inherited assign(), and description() maps the six fields, in
 * order, to the columns that loading, saving and the schema read alike.
 */
#include "model/ExpirationOption.h"

#include "model/SqlValueCoding.h"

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
    // Built once, on the first call; the order of the columns here is the order in which the store
    // declares them, after the "pk" key.
    static const Entity entity{
        QStringLiteral("ExpirationOption"),
        {column("id", &ExpirationOption::id_), column("name", &ExpirationOption::name_),
         column("timeInterval", &ExpirationOption::timeInterval_),
         column("isCreatedAutomatically", &ExpirationOption::isCreatedAutomatically_),
         column("createdAt", &ExpirationOption::createdAt_),
         column("lastUpdatedAt", &ExpirationOption::lastUpdatedAt_)},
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
