#pragma once

#include <QString>

#include <stdexcept>

// A failure of the store, carrying SQLite's own result code and message.
class StoreError : public std::runtime_error {
public:
    // The codes the application gives failures of its own, SQLite's numbers for the same kinds
    // (Database.cpp checks that they agree), so that only the store's connection needs SQLite.
    enum Code : int {
        ReadOnly = 8,    // SQLITE_READONLY
        NotFound = 12,   // SQLITE_NOTFOUND
        CannotOpen = 14, // SQLITE_CANTOPEN
        Mismatch = 20,   // SQLITE_MISMATCH
        NotAStore = 26,  // SQLITE_NOTADB
    };

    StoreError(int code, QString message, QString operation = {});

    int code() const { return code_; }
    const QString& message() const { return message_; }
    const QString& operation() const { return operation_; }

    // The readable description, e.g. "disk I/O error".
    QString description() const { return message_; }
    // The full printed form, with the code and the operation that failed.
    QString printedForm() const;

private:
    int code_;
    QString message_;
    QString operation_;
};
