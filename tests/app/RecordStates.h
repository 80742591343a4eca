#pragma once

#include <QString>

#include <map>

class ModelContext;
class PersistentModel;
class RawStore;

// Every stored field of a record as one line of text, so that what the application holds, what
// a journal says it saved and what a store file holds can be compared field by field. The fields
// are the record type's own column table, each coded as the store writes it (real numbers to the
// last bit, texts whole).
namespace RecordStates {

// Record type and id, e.g. "Note 6F1A1C4E-3D2B-4B8E-9C67-2E5F0B7A9D10"; the state of every field,
// without spaces or line breaks.
using States = std::map<QString, QString>;

QString key(const PersistentModel& record);
QString state(const PersistentModel& record);

// The live records of the context, pending inserts and changes included.
States ofContext(const ModelContext& context);
// The rows of the file, as another connection reads them. A file without any table (a store
// whose creation never finished) holds no records. Throws std::runtime_error when a table cannot
// be read, or when two rows of a table have the same id.
States ofFile(const RawStore& store);

// A state with its texts decoded and long ones cut short, for failure messages.
QString readable(const QString& state);
// What differs between `expected` and `found`, one line per record; empty when they agree.
QStringList differences(const States& expected, const States& found);

} // namespace RecordStates
