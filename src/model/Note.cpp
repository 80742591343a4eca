#include "model/Note.h"

#include "model/SqlValueCoding.h"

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
                               {column("id", &Note::id_), column("content", &Note::content_),
                                column("timestamp", &Note::timestamp_),
                                column("expirationDate", &Note::expirationDate_)},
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
