#pragma once

#include "model/ModelConfiguration.h"

#include <QByteArray>
#include <QTemporaryDir>

// A store location in a fresh temporary folder, removed with it.
class TemporaryStore {
public:
    explicit TemporaryStore(const QString& vfsName = {});

    ModelConfiguration configuration() const { return configuration_; }
    QString path() const { return configuration_.path; }
    QString folder() const { return directory_.path(); }

    // The file's bytes, or an empty array when it does not exist.
    QByteArray fileContents() const;
    void writeFile(const QByteArray& contents) const;

private:
    QTemporaryDir directory_;
    ModelConfiguration configuration_;
};
