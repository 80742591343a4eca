// The reader of the synced folder's record files, on any bytes: it never crashes, takes no file
// that says it is another record than its name, and whatever it takes it writes back to bytes
// that read as the same record.

#include "sync/RecordFile.h"

#include "FuzzCheck.h"

namespace {
const RecordFile::Name names[] = {
    {RecordKind::Note, QUuid::fromString(u"2c9e6a3e-1b7f-4d0a-9a51-6f7d2b9c0e11"),
     QUuid::fromString(u"a0000000-0000-4000-8000-000000000001"), false},
    {RecordKind::ExpirationOption, QUuid::fromString(u"2c9e6a3e-1b7f-4d0a-9a51-6f7d2b9c0e11"),
     QUuid::fromString(u"a0000000-0000-4000-8000-000000000001"), false},
    {RecordKind::ColorOption, QUuid::fromString(u"2c9e6a3e-1b7f-4d0a-9a51-6f7d2b9c0e11"),
     QUuid::fromString(u"a0000000-0000-4000-8000-000000000001"), true},
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const RecordFile::Name& name : names) {
        const RecordFile::Decoded decoded = RecordFile::decode(bytes, name);
        const QString text = QString::fromLatin1(bytes.toHex());
        FUZZ_CHECK(decoded.record.has_value() != !decoded.error.isEmpty(), text);
        if (!decoded.record)
            continue;
        const SyncRecord& record = *decoded.record;
        FUZZ_CHECK(record.kind == name.kind && record.id == name.id && record.writer == name.writer, text);
        FUZZ_CHECK(record.deleted != record.fields.has_value(), text);
        FUZZ_CHECK(record.kind != RecordKind::Note || record.expirationDate.has_value(), text);
        const RecordFile::Decoded again = RecordFile::decode(RecordFile::encode(record), name);
        FUZZ_CHECK(again.record && again.record->sameState(record) &&
                       again.record->version == record.version &&
                       again.record->modifiedAt == record.modifiedAt,
                   text);
    }
    // Names: any text either is none of the folder's or parses to one whose name it is.
    const QString fileName = Fuzz::utf8Text(data, size);
    if (const auto name = RecordFile::parseName(fileName); name && !name->isConflictCopy)
        FUZZ_CHECK(RecordFile::fileName(name->kind, name->id, name->writer) == fileName, fileName);
    return 0;
}
