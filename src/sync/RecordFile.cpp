/*
 * Reads and writes the synced folder's record files. parseName and fileName convert between a file
 * name and its kind, record id and writer, while encode and decode convert between a SyncRecord
 * and a compact JSON object. decode checks each value's type and range through small readers that
 * throw a Refusal, which decode alone catches and turns into a one-line error. A file's content
 * must agree with its name, so a file cannot pose as another record or as another computer's copy.
 */
#include "sync/RecordFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <cmath>

namespace RecordFile {

namespace {
// Counts and dates are JSON numbers; beyond 2^53 a double no longer holds every integer.
constexpr double largestExactInteger = 9007199254740992.0;

// Lower case and without braces, the one form uuidFrom accepts, so written names parse back.
QString uuidText(const QUuid& id)
{
    return id.toString(QUuid::WithoutBraces);
}

std::optional<QUuid> uuidFrom(QStringView text)
{
    // Only the form this application writes: 36 characters, lower-case hex.
    static const QRegularExpression form(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"));
    // Braced or upper-case ids are refused here before QUuid::fromString, which would accept them,
    // sees them.
    if (!form.match(text.toString()).hasMatch())
        return std::nullopt;
    const QUuid id = QUuid::fromString(text);
    if (id.isNull())
        return std::nullopt;
    return id;
}

// Dates travel as a double from timeIntervalSince1970, which dateAt reads back through Date's
// double constructor.
double dateValue(Date date)
{
    return date.timeIntervalSince1970();
}

// Thrown inside decode() for a value it refuses, with the reason.
struct Refusal {
    QString reason;
};

// The value lives in the caller's holder, so the returned reference stays valid after return; a
// missing key throws, while an explicit JSON null counts as present.
const QJsonValue& required(const QJsonObject& object, const QString& key, QJsonValue& holder)
{
    holder = object.value(key);
    if (holder.isUndefined())
        throw Refusal{QStringLiteral("no \"%1\"").arg(key)};
    return holder;
}

QString stringAt(const QJsonObject& object, const QString& key)
{
    QJsonValue value;
    if (!required(object, key, value).isString())
        throw Refusal{QStringLiteral("\"%1\" is not a text").arg(key)};
    return value.toString();
}

bool boolAt(const QJsonObject& object, const QString& key)
{
    QJsonValue value;
    if (!required(object, key, value).isBool())
        throw Refusal{QStringLiteral("\"%1\" is not true or false").arg(key)};
    return value.toBool();
}

double numberAt(const QJsonObject& object, const QString& key)
{
    QJsonValue value;
    // Refuses non-numbers, NaN, infinities and magnitudes above 2^53; fractions pass here, and
    // versionAt checks wholeness itself.
    if (!required(object, key, value).isDouble() || !std::isfinite(value.toDouble()) ||
        std::abs(value.toDouble()) > largestExactInteger)
        throw Refusal{QStringLiteral("\"%1\" is not a number in range").arg(key)};
    return value.toDouble();
}

Date dateAt(const QJsonObject& object, const QString& key)
{
    return Date(numberAt(object, key));
}

VersionVector versionAt(const QJsonObject& object)
{
    QJsonValue value;
    if (!required(object, QStringLiteral("version"), value).isObject())
        throw Refusal{QStringLiteral("\"version\" is not an object")};
    VersionVector version;
    const QJsonObject counts = value.toObject();
    for (auto it = counts.begin(); it != counts.end(); ++it) {
        const std::optional<QUuid> computer = uuidFrom(it.key());
        const double count = it.value().toDouble(-1);
        if (!computer || !it.value().isDouble() || count < 0 || count > largestExactInteger ||
            count != std::floor(count))
            throw Refusal{QStringLiteral("\"version\" holds something other than counts")};
        // A count of 0 is accepted but not stored, so a computer listed with 0 decodes as if
        // absent.
        if (count > 0)
            version[*computer] = static_cast<quint64>(count);
    }
    return version;
}
} // namespace

std::optional<Name> parseName(QStringView fileName)
{
    // The 36-character groups admit hex and dashes only loosely; uuidFrom then insists on the
    // exact dashed form. The conflict part is 8 digits, 6 digits and 7 characters from A–Z and
    // 2–7.
    static const QRegularExpression pattern(QStringLiteral(
        "^(note|expiration-option|color-option)\\.([0-9a-f-]{36})\\.([0-9a-f-]{36})"
        "(\\.sync-conflict-[0-9]{8}-[0-9]{6}-[A-Z2-7]{7})?\\.json$"));
    const QRegularExpressionMatch match = pattern.match(fileName.toString());
    if (!match.hasMatch())
        return std::nullopt;
    const std::optional<QUuid> id = uuidFrom(match.capturedView(2));
    const std::optional<QUuid> writer = uuidFrom(match.capturedView(3));
    if (!id || !writer)
        return std::nullopt;
    // The first group admits only the three kind words, so kindNamed is always given one of them.
    return Name{*kindNamed(match.capturedView(1)), *id, *writer, match.hasCaptured(4)};
}

QString fileName(RecordKind kind, const QUuid& id, const QUuid& writer)
{
    return QStringLiteral("%1.%2.%3.json").arg(kindName(kind), uuidText(id), uuidText(writer));
}

QByteArray encode(const SyncRecord& record)
{
    QJsonObject object;
    object.insert(QStringLiteral("format"), format);
    object.insert(QStringLiteral("kind"), kindName(record.kind));
    object.insert(QStringLiteral("id"), uuidText(record.id));
    object.insert(QStringLiteral("writer"), uuidText(record.writer));
    QJsonObject version;
    // Counts become JSON doubles, which decode reads back only while whole and at most 2^53.
    for (const auto& [computer, count] : record.version)
        version.insert(uuidText(computer), static_cast<double>(count));
    object.insert(QStringLiteral("version"), version);
    object.insert(QStringLiteral("modifiedAt"), dateValue(record.modifiedAt));
    object.insert(QStringLiteral("deleted"), record.deleted);
    // No expiration date means no key; decode requires one only for notes.
    if (record.expirationDate)
        object.insert(QStringLiteral("expirationDate"), dateValue(*record.expirationDate));
    // A deletion carries only its header fields; the record's values are not written.
    if (!record.deleted && record.fields) {
        if (const auto* note = std::get_if<NoteFields>(&*record.fields)) {
            object.insert(QStringLiteral("content"), note->content);
            object.insert(QStringLiteral("timestamp"), dateValue(note->timestamp));
        } else if (const auto* option = std::get_if<ExpirationOptionFields>(&*record.fields)) {
            object.insert(QStringLiteral("name"), option->name);
            // No interval is written as JSON null, which decode reads back as no interval rather
            // than as a missing key.
            object.insert(QStringLiteral("timeInterval"), option->timeInterval
                                                              ? QJsonValue(*option->timeInterval)
                                                              : QJsonValue(QJsonValue::Null));
            object.insert(QStringLiteral("isCreatedAutomatically"), option->isCreatedAutomatically);
            object.insert(QStringLiteral("createdAt"), dateValue(option->createdAt));
            object.insert(QStringLiteral("lastUpdatedAt"), dateValue(option->lastUpdatedAt));
        } else if (const auto* color = std::get_if<ColorOptionFields>(&*record.fields)) {
            object.insert(QStringLiteral("primaryColorHex"), color->primaryColorHex);
            object.insert(QStringLiteral("secondaryColorHex"), color->secondaryColorHex);
        }
    }
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

Decoded decode(const QByteArray& bytes, const Name& name)
{
    // The size limit is checked before any parsing.
    if (bytes.size() > maximumSize)
        return {std::nullopt, QStringLiteral("larger than %1 bytes").arg(maximumSize)};
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return {std::nullopt, QStringLiteral("not JSON: ") + parseError.errorString()};
    if (!document.isObject())
        return {std::nullopt, QStringLiteral("not a JSON object")};
    const QJsonObject object = document.object();
    try {
        // numberAt first requires a JSON number, so a text "1" is refused as well as any other
        // number.
        if (numberAt(object, QStringLiteral("format")) != format)
            throw Refusal{QStringLiteral("an unknown format")};
        SyncRecord record;
        const std::optional<RecordKind> kind = kindNamed(stringAt(object, QStringLiteral("kind")));
        const std::optional<QUuid> id = uuidFrom(stringAt(object, QStringLiteral("id")));
        const std::optional<QUuid> writer = uuidFrom(stringAt(object, QStringLiteral("writer")));
        // An unknown kind or a malformed id gives nullopt, which never equals the name's value, so
        // this one test refuses mismatches and unreadable values; after it the optionals can be
        // dereferenced.
        if (kind != name.kind || id != name.id || writer != name.writer)
            throw Refusal{QStringLiteral("a record other than its name says")};
        record.kind = *kind;
        record.id = *id;
        record.writer = *writer;
        record.version = versionAt(object);
        record.modifiedAt = dateAt(object, QStringLiteral("modifiedAt"));
        record.deleted = boolAt(object, QStringLiteral("deleted"));
        // Only a note requires expirationDate, deleted or not; options never read one.
        if (record.kind == RecordKind::Note)
            record.expirationDate = dateAt(object, QStringLiteral("expirationDate"));
        // A deletion stops here: its value fields are neither read nor required.
        if (record.deleted)
            return {record, {}};
        switch (record.kind) {
        case RecordKind::Note:
            record.fields = NoteFields{stringAt(object, QStringLiteral("content")),
                                       dateAt(object, QStringLiteral("timestamp"))};
            break;
        case RecordKind::ExpirationOption: {
            ExpirationOptionFields option;
            option.name = stringAt(object, QStringLiteral("name"));
            QJsonValue interval;
            // The key must exist; null means no interval, and anything else must pass numberAt, so
            // a text there is refused.
            if (!required(object, QStringLiteral("timeInterval"), interval).isNull())
                option.timeInterval = numberAt(object, QStringLiteral("timeInterval"));
            option.isCreatedAutomatically =
                boolAt(object, QStringLiteral("isCreatedAutomatically"));
            option.createdAt = dateAt(object, QStringLiteral("createdAt"));
            option.lastUpdatedAt = dateAt(object, QStringLiteral("lastUpdatedAt"));
            record.fields = option;
            break;
        }
        case RecordKind::ColorOption:
            record.fields = ColorOptionFields{stringAt(object, QStringLiteral("primaryColorHex")),
                                              stringAt(object, QStringLiteral("secondaryColorHex"))};
            break;
        }
        return {record, {}};
    } catch (const Refusal& refusal) {
        // Every Refusal the readers throw ends here, as no record and its reason.
        return {std::nullopt, refusal.reason};
    }
}

} // namespace RecordFile
