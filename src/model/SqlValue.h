#pragma once

#include <QByteArray>
#include <QString>

#include <variant>

// A stored value that SQLite can hold: NULL, INTEGER, REAL, TEXT or BLOB. The record types never
// write a blob; one found in the file is kept so that reading can refuse it by name.
struct SqlBlob {
    QByteArray bytes;
    bool operator==(const SqlBlob&) const = default;
};
using SqlValue = std::variant<std::monostate, qint64, double, QString, SqlBlob>;
