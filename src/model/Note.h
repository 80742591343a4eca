#pragma once

#include "model/OnDemandText.h"
#include "model/PersistentModel.h"
#include "platform/Date.h"

#include <QString>
#include <QUuid>

#include <memory>
#include <optional>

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
    // The text. A note loaded from the store holds none until it is given one (by setContent()):
    // this reads it from the store each time. When the store cannot give it (the note's deletion
    // was saved, the file was changed by hand, a read failed) there is no text, and the failure
    // of a note that was not deleted is logged.
    std::optional<QString> readContent() const;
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
