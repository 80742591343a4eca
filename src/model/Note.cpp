#include "Note.h"

#include "SqlValueCoding.h"

using namespace SqlValueCoding;

Note::Note(QUuid id, QString content, Date timestamp, Date expirationDate)
    : id_(id)
    , content_(std::move(content))
    , timestamp_(timestamp)
    , expirationDate_(expirationDate)
{
}

const Entity& Note::description()
{
    static const Entity entity{QStringLiteral("Note"),
                               {{QStringLiteral("id"), QStringLiteral("TEXT"), true},
                                {QStringLiteral("content"), QStringLiteral("TEXT"), true},
                                {QStringLiteral("timestamp"), QStringLiteral("REAL"), true},
                                {QStringLiteral("expirationDate"), QStringLiteral("REAL"), true}},
                               [] { return std::shared_ptr<PersistentModel>(new Note()); }};
    return entity;
}

void Note::setId(const QUuid& id)
{
    assign(id_, id);
}

void Note::setContent(const QString& content)
{
    assign(content_, content);
}

void Note::setTimestamp(Date timestamp)
{
    assign(timestamp_, timestamp);
}

void Note::setExpirationDate(Date expirationDate)
{
    assign(expirationDate_, expirationDate);
}

std::vector<SqlValue> Note::columnValues() const
{
    return {encode(id_), encode(content_), encode(timestamp_), encode(expirationDate_)};
}

void Note::setColumnValues(const std::vector<SqlValue>& values)
{
    id_ = decodeUuid(values.at(0));
    content_ = decodeText(values.at(1));
    timestamp_ = decodeDate(values.at(2));
    expirationDate_ = decodeDate(values.at(3));
}
