#include "model/Note.h"

#include "model/Logging.h"
#include "model/SqlValueCoding.h"
#include "model/StoreError.h"

namespace {
const QString contentColumn = QStringLiteral("content");
} // namespace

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
                               // One allocation for the note and its count: a store holds
                               // a hundred thousand, and sweeps walk them all.
                               [] { return std::make_shared<Note>(Loading()); }};
    return entity;
}

void Note::setId(const QUuid& id)
{
    assign(id_, id);
}

std::optional<QString> Note::readContent() const
{
    if (content_.isHeld())
        return content_.text();
    try {
        const SqlValue stored = storedValue(contentColumn);
        try {
            return SqlValueCoding::Coding<QString>::decode(stored);
        } catch (const SqlValueCoding::ValueDecodingError& error) {
            // Loading checked every text; this one was changed in the file since.
            throw StoreError(StoreError::Mismatch,
                             QStringLiteral("table Note, row %1, column content %2")
                                 .arg(persistentIdentifier())
                                 .arg(QString::fromStdString(error.what())),
                             QStringLiteral("read"));
        }
    } catch (const StoreError& error) {
        if (!isDeleted())
            qCWarning(lcStore) << "a note's text could not be read:" << error.printedForm();
        return std::nullopt;
    }
}

void Note::setContent(const QString& content)
{
    if (content_.isHeld() && content_.text() == content)
        return;
    // A stored text that cannot be read counts as a different one: the new text is written whole.
    if (!content_.isHeld() && readContent() == content)
        return;
    willChange();
    content_ = OnDemandText(content);
    didChange();
}

void Note::setTimestamp(Date timestamp)
{
    assign(timestamp_, timestamp);
}

void Note::setExpirationDate(Date expirationDate)
{
    assign(expirationDate_, expirationDate);
}
