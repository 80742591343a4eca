/*
 * Keeps a store failure's code, message and failing operation, and also gives the message to
 * runtime_error, so what() returns it.
 */
#include "model/StoreError.h"

StoreError::StoreError(int code, QString message, QString operation)
    : std::runtime_error(message.toStdString())
    , code_(code)
    , message_(std::move(message))
    , operation_(std::move(operation))
{
}

QString StoreError::printedForm() const
{
    QString text = QStringLiteral("StoreError(code: %1, message: \"%2\"").arg(code_).arg(message_);
    // The operation part is left out when it is empty; with code 14, for example, the result reads
    // StoreError(code: 14, message: "…").
    if (!operation_.isEmpty())
        text += QStringLiteral(", operation: \"%1\"").arg(operation_);
    return text + QLatin1Char(')');
}
