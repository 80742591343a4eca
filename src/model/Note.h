#pragma once

#include "model/PersistentModel.h"
#include "platform/Date.h"

#include <QString>
#include <QUuid>

#include <memory>

// A piece of text that the application deletes once its expiration date has passed.
class Note final : public PersistentModel {
public:
    Note(QUuid id, QString content, Date timestamp, Date expirationDate);

    static const Entity& description();
    const Entity& entity() const override { return description(); }

    const QUuid& id() const { return id_; }
    void setId(const QUuid& id);
    const QString& content() const { return content_; }
    void setContent(const QString& content);
    Date timestamp() const { return timestamp_; }
    void setTimestamp(Date timestamp);
    Date expirationDate() const { return expirationDate_; }
    void setExpirationDate(Date expirationDate);

private:
    Note() = default;
    QUuid id_;
    QString content_;
    Date timestamp_;
    Date expirationDate_;
};
