/*
 * Declares the accent colour record: its getters read the fields directly, and its private default
 * constructor gives loading an empty record to fill.
 */
#pragma once

#include "model/PersistentModel.h"

#include <QString>
#include <QUuid>

// A pair of hex colour texts; the current one tints the screens.
class AccentColorOption final : public PersistentModel {
public:
    AccentColorOption(QUuid id, QString primaryColorHex, QString secondaryColorHex, bool isCurrent);

    static const Entity& description();
    // Forwards to the static description(), so all instances share one Entity.
    const Entity& entity() const override { return description(); }

    const QUuid& id() const { return id_; }
    void setId(const QUuid& id);
    const QString& primaryColorHex() const { return primaryColorHex_; }
    void setPrimaryColorHex(const QString& primaryColorHex);
    const QString& secondaryColorHex() const { return secondaryColorHex_; }
    void setSecondaryColorHex(const QString& secondaryColorHex);
    bool isCurrent() const { return isCurrent_; }
    void setIsCurrent(bool isCurrent);

private:
    AccentColorOption() = default;
    QUuid id_;
    QString primaryColorHex_;
    QString secondaryColorHex_;
    // False until a value is assigned or loaded, so a freshly materialised record is not current.
    bool isCurrent_ = false;
};
