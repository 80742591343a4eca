/*
 * Declares the expiration option record: its getters read the fields directly, each setter is
 * defined out of line, and its private default constructor gives loading an empty record to fill.
 */
#pragma once

#include "model/PersistentModel.h"
#include "platform/Date.h"

#include <QString>
#include <QUuid>

#include <optional>

// A named interval from which a new note's expiration date is computed.
class ExpirationOption final : public PersistentModel {
public:
    ExpirationOption(QUuid id, QString name, std::optional<double> timeInterval,
                     bool isCreatedAutomatically, Date createdAt, Date lastUpdatedAt);

    static const Entity& description();
    // Forwards to description(), so every ExpirationOption shares one Entity object.
    const Entity& entity() const override { return description(); }

    const QUuid& id() const { return id_; }
    void setId(const QUuid& id);
    const QString& name() const { return name_; }
    void setName(const QString& name);
    // Seconds; absent when the option has no interval.
    std::optional<double> timeInterval() const { return timeInterval_; }
    void setTimeInterval(std::optional<double> timeInterval);
    bool isCreatedAutomatically() const { return isCreatedAutomatically_; }
    void setIsCreatedAutomatically(bool isCreatedAutomatically);
    Date createdAt() const { return createdAt_; }
    void setCreatedAt(Date createdAt);
    Date lastUpdatedAt() const { return lastUpdatedAt_; }
    void setLastUpdatedAt(Date lastUpdatedAt);

private:
    // Private; description()'s materialise lambda uses it, and the fields keep these defaults
    // until their columns are written.
    ExpirationOption() = default;
    QUuid id_;
    QString name_;
    // A Query sorted on this getter puts absent intervals first and NaN after every number, by
    // LiveQueryKeys' comparison.
    std::optional<double> timeInterval_;
    bool isCreatedAutomatically_ = false;
    Date createdAt_;
    Date lastUpdatedAt_;
};
