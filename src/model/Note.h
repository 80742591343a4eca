#pragma once

#include "model/OnDemandText.h"
#include "model/PersistentModel.h"
#include "platform/Date.h"

#include <QString>
#include <QUuid>

#include <memory>

// A piece of text that the application deletes once its expiration date has passed.
class Note final : public PersistentModel {
    // What only the store's loading can give: an empty note to fill from the store.
    struct Loading {
        explicit Loading() = default;
    };

public:
    Note(QUuid id, QString content, Date timestamp, Date expirationDate);
    explicit Note(Loading) {}

    static const Entity& description();
    const Entity& entity() const override { return description(); }

    const QUuid& id() const { return id_; }
    void setId(const QUuid& id);
    // The text. A note loaded from the store reads it from there each time until it is given a
    // text of its own (by setContent()); a store that cannot give it throws StoreError, also once
    // the note's deletion is saved.
    QString content() const;
    void setContent(const QString& content);
    Date timestamp() const { return timestamp_; }
    void setTimestamp(Date timestamp);
    Date expirationDate() const { return expirationDate_; }
    void setExpirationDate(Date expirationDate);

private:
    QUuid id_;
    OnDemandText content_;
    Date timestamp_;
    Date expirationDate_;
};
