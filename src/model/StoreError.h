#pragma once

#include <QString>

#include <stdexcept>

// A failure of the store, carrying SQLite's own result code and message.
class StoreError : public std::runtime_error {
public:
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
