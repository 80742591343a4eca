/*
 * Tests the record files that carry records between computers: encoding then decoding every kind
 * gives back the same record, deletions carry no text, only names built from a known kind and
 * lowercase ids count as records, and malformed, mismatched or oversized files are refused with a
 * reason. The helpers build one sample note with fixed ids and a valid file with a single field
 * changed.
 */
#include "sync/RecordFile.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

Q_DECLARE_METATYPE(SyncRecord)

namespace {
// Fixed ids keep every file name and version the same from run to run; laptop and desktop serve
// both as writers and as version keys.
const QUuid noteId = QUuid::fromString(u"2c9e6a3e-1b7f-4d0a-9a51-6f7d2b9c0e11");
const QUuid laptop = QUuid::fromString(u"a0000000-0000-4000-8000-000000000001");
const QUuid desktop = QUuid::fromString(u"b0000000-0000-4000-8000-000000000002");

SyncRecord note(const QString& content)
{
    SyncRecord record;
    record.kind = RecordKind::Note;
    record.id = noteId;
    record.writer = laptop;
    // Two entries, so a version with more than one computer must survive the round trip.
    record.version = {{laptop, 3}, {desktop, 1}};
    // Fractions a double holds exactly, so the dates can be compared for equality after the round
    // trip.
    record.modifiedAt = Date(1765620000.125);
    record.expirationDate = Date(1765706400.5);
    record.fields = NoteFields{content, Date(1765619000.75)};
    return record;
}

// The name the record's own file would carry: its kind, id and writer, with the last flag false.
RecordFile::Name nameOf(const SyncRecord& record)
{
    return {record.kind, record.id, record.writer, false};
}

// Encodes the record, then sets `value` under `key` in the top-level object, or drops the key when
// `value` is undefined, giving a file that differs from a valid one in one field.
QByteArray edited(const SyncRecord& record, const QString& key, const QJsonValue& value)
{
    QJsonObject object = QJsonDocument::fromJson(RecordFile::encode(record)).object();
    if (value.isUndefined())
        object.remove(key);
    else
        object.insert(key, value);
    return QJsonDocument(object).toJson();
}
} // namespace

class tst_RecordFile : public QObject {
    Q_OBJECT
private slots:
    void everyKindComesBackAsWritten_data()
    {
        QTest::addColumn<SyncRecord>("record");
        // Newline, quotes, non-Latin letters, an emoji and markup must all come through JSON
        // escaping unchanged.
        QTest::newRow("note") << note(QStringLiteral("Line one\nΩ 😀 \"quoted\" <b>not markup</b>"));
        SyncRecord deletion = note(QString());
        deletion.deleted = true;
        deletion.fields.reset();
        QTest::newRow("deleted note") << deletion;
        SyncRecord option;
        option.kind = RecordKind::ExpirationOption;
        option.id = QUuid::createUuid();
        option.writer = desktop;
        option.fields = ExpirationOptionFields{QStringLiteral("Quick"), 1800.0, true,
                                               Date(1700000000), Date(1700000000)};
        QTest::newRow("expiration option") << option;
        option.fields = ExpirationOptionFields{QStringLiteral("Never set"), std::nullopt, false,
                                               Date(1), Date(2)};
        QTest::newRow("expiration option without interval") << option;
        SyncRecord color;
        color.kind = RecordKind::ColorOption;
        color.id = QUuid::createUuid();
        color.writer = laptop;
        // 2^53 = 9007199254740992 is the largest count accepted; above it a JSON number read as a
        // double no longer holds every integer, and such a count is refused in
        // badFilesAreRefusedWithAReason.
        color.version = {{laptop, 9007199254740992ULL}};
        color.fields = ColorOptionFields{QStringLiteral("#ff4a4a"), QStringLiteral("#FFCACA")};
        QTest::newRow("colour option, largest count") << color;
    }
    void everyKindComesBackAsWritten()
    {
        QFETCH(SyncRecord, record);
        // Decoding also takes the file's name; the mismatch rows below show that a file whose
        // kind, id or writer differs from its name is refused.
        const RecordFile::Decoded decoded = RecordFile::decode(RecordFile::encode(record), nameOf(record));
        QVERIFY2(decoded.record, qPrintable(decoded.error));
        QCOMPARE(decoded.record->version, record.version);
        QCOMPARE(decoded.record->writer, record.writer);
        QCOMPARE(decoded.record->modifiedAt, record.modifiedAt);
        // Version, writer and modification time are compared one by one; sameState is relied on
        // for the rest.
        QVERIFY(decoded.record->sameState(record));
    }

    void aDeletionHoldsNoText()
    {
        SyncRecord deletion = note(QStringLiteral("secret words"));
        deletion.deleted = true;
        // The text is left out although the deletion still has its fields.
        QVERIFY(!RecordFile::encode(deletion).contains("secret"));
        // A deletion that arrives with a text anyway keeps none of it.
        QByteArray withText = edited(deletion, QStringLiteral("content"), QStringLiteral("secret"));
        // A file marked deleted that carries content decodes as a deletion with no fields.
        const auto decoded = RecordFile::decode(withText, nameOf(deletion));
        QVERIFY(decoded.record && decoded.record->deleted && !decoded.record->fields);
    }

    void namesAreIdsOnly_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("isRecord");
        QTest::addColumn<bool>("isConflictCopy");
        // The id part of each name: note id and laptop id, lowercase, without braces, joined by a
        // dot.
        const QString ids = noteId.toString(QUuid::WithoutBraces) + u'.' +
                            laptop.toString(QUuid::WithoutBraces);
        QTest::newRow("note") << "note." + ids + ".json" << true << false;
        QTest::newRow("expiration option") << "expiration-option." + ids + ".json" << true << false;
        QTest::newRow("colour option") << "color-option." + ids + ".json" << true << false;
        // Syncthing's marker sits before .json; the name still parses as the same record, flagged
        // as a conflict copy.
        QTest::newRow("Syncthing's conflict copy")
            << "note." + ids + ".sync-conflict-20261213-101502-ABCDE27.json" << true << true;
        QTest::newRow("Syncthing's temporary file") << ".syncthing.note." + ids + ".json.tmp" << false << false;
        QTest::newRow("our temporary file") << ".tessel-0123.tmp" << false << false;
        QTest::newRow("unknown kind") << "page." + ids + ".json" << false << false;
        // Ids in upper case are refused, not folded to lower case.
        QTest::newRow("upper-case id") << "note." + ids.toUpper() + ".json" << false << false;
        QTest::newRow("climbing out") << "../note." + ids + ".json" << false << false;
        QTest::newRow("in a folder") << "x/note." + ids + ".json" << false << false;
        QTest::newRow("text in the name") << "note.shopping-list." + ids + ".json" << false << false;
        QTest::newRow("trailing text") << "note." + ids + ".json~" << false << false;
        QTest::newRow("marker folder") << ".stfolder" << false << false;
    }
    void namesAreIdsOnly()
    {
        QFETCH(QString, fileName);
        QFETCH(bool, isRecord);
        QFETCH(bool, isConflictCopy);
        const auto name = RecordFile::parseName(fileName);
        QCOMPARE(bool(name), isRecord);
        if (name) {
            QCOMPARE(name->isConflictCopy, isConflictCopy);
            QCOMPARE(name->id, noteId);
            QCOMPARE(name->writer, laptop);
        }
        // Whatever the row, fileName's output must parse back to the same id.
        QCOMPARE(RecordFile::parseName(RecordFile::fileName(RecordKind::Note, noteId, laptop))->id, noteId);
    }

    void badFilesAreRefusedWithAReason_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const SyncRecord record = note(QStringLiteral("text"));
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not JSON") << QByteArray("{\"format\":1,");
        QTest::newRow("an array") << QByteArray("[1,2]");
        QTest::newRow("binary") << QByteArray("\x00\xff\xfe{}", 5);
        QTest::newRow("newer format") << edited(record, QStringLiteral("format"), 2);
        QTest::newRow("no format") << edited(record, QStringLiteral("format"), QJsonValue());
        QTest::newRow("other kind than named") << edited(record, QStringLiteral("kind"), QStringLiteral("color-option"));
        QTest::newRow("other id than named") << edited(record, QStringLiteral("id"), QUuid::createUuid().toString(QUuid::WithoutBraces));
        QTest::newRow("other writer than named") << edited(record, QStringLiteral("writer"), desktop.toString(QUuid::WithoutBraces));
        // Counts must be whole, non-negative and at most 2^53, and each key must be a computer id.
        QTest::newRow("negative count") << edited(record, QStringLiteral("version"), QJsonObject{{laptop.toString(QUuid::WithoutBraces), -1}});
        QTest::newRow("fractional count") << edited(record, QStringLiteral("version"), QJsonObject{{laptop.toString(QUuid::WithoutBraces), 1.5}});
        QTest::newRow("count beyond 2^53") << edited(record, QStringLiteral("version"), QJsonObject{{laptop.toString(QUuid::WithoutBraces), 1e300}});
        QTest::newRow("computer that is no id") << edited(record, QStringLiteral("version"), QJsonObject{{QStringLiteral("me"), 1}});
        QTest::newRow("version a list") << edited(record, QStringLiteral("version"), QJsonValue(QJsonValue::Array));
        QTest::newRow("text a number") << edited(record, QStringLiteral("content"), 42);
        QTest::newRow("no text") << edited(record, QStringLiteral("content"), QJsonValue());
        QTest::newRow("date a text") << edited(record, QStringLiteral("timestamp"), QStringLiteral("yesterday"));
        QTest::newRow("date out of range") << edited(record, QStringLiteral("expirationDate"), 1e300);
        QTest::newRow("note without expiration") << edited(record, QStringLiteral("expirationDate"), QJsonValue());
        QTest::newRow("deleted a number") << edited(record, QStringLiteral("deleted"), 0);
        // Valid JSON, only too large.
        QTest::newRow("larger than a note can be")
            << RecordFile::encode(record) + QByteArray(RecordFile::maximumSize, ' ');
    }
    void badFilesAreRefusedWithAReason()
    {
        QFETCH(QByteArray, bytes);
        // note() always gives the same kind, id and writer, so this name fits every row except the
        // three whose kind, id or writer was changed.
        const auto decoded = RecordFile::decode(bytes, nameOf(note(QString())));
        QVERIFY(!decoded.record);
        QVERIFY(!decoded.error.isEmpty());
    }
};

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(tst_RecordFile)
#include "tst_RecordFile.moc"
