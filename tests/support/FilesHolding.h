#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Every file under `folder`, hidden and special ones included, whose bytes hold
// `bytes` anywhere: where a text that should be gone from the disk may still be.
QStringList filesHolding(const QString& folder, const QByteArray& bytes);
