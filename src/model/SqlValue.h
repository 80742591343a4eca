#pragma once

#include <QString>

#include <variant>

// One SQLite value: NULL, INTEGER, REAL or TEXT.
using SqlValue = std::variant<std::monostate, qint64, double, QString>;
