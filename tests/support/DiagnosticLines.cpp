/*
 * Captures diagnostic lines by installing a sink that appends each one to lines_, then puts the
 * previous sink back on destruction.
 */
#include "support/DiagnosticLines.h"

#include "platform/Diagnostics.h"

DiagnosticLines::DiagnosticLines()
    : previous_(Diagnostics::setSink([this](const QString& line) { lines_ << line; }))
{
}

DiagnosticLines::~DiagnosticLines()
{
    Diagnostics::setSink(previous_);
}
