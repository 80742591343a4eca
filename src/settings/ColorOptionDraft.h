#pragma once

#include <QString>
#include <QUuid>

#include <optional>
#include <vector>

// What the colour option editor holds while the user edits, and the rules that decide what may
// be saved, without a widget: the two hex texts as typed, whether the option may be edited at
// all, and whether its pair repeats another option's.
class ColorOptionDraft {
public:
    struct StoredPair {
        QUuid id;
        QString primaryHex;
        QString secondaryHex;
    };

    // `edited` is the stored option the editor opened, absent for a new one; `stored` is every
    // option of the list (the edited one among them or not).
    ColorOptionDraft(std::optional<StoredPair> edited, std::vector<StoredPair> stored);

    const QString& primaryHex() const { return primaryHex_; }
    const QString& secondaryHex() const { return secondaryHex_; }
    void setPrimaryHex(const QString& text) { primaryHex_ = text; }
    void setSecondaryHex(const QString& text) { secondaryHex_ = text; }

    // The stored default pair (in any letter case) opens read-only: only whether it is the
    // current option can change. Decided by the option as it is stored, never by what is being
    // typed, so that typing the default pair into another option does not lock its fields.
    bool isReadOnly() const;
    bool isPrimaryValid() const;
    bool isSecondaryValid() const;
    // The typed pair (blanks around it left out) is another stored option's pair, letter case
    // aside; the default pair counts like any other.
    bool isDuplicate() const;
    bool canSave() const;

    // After the first successful save of a new option: the record it became, which a later
    // save writes again instead of inserting another, and which is no duplicate of itself.
    void setStoredAs(const QUuid& id) { storedAs_ = id; }
    const std::optional<QUuid>& storedAs() const { return storedAs_; }

private:
    bool isThisOption(const QUuid& id) const;

    std::optional<StoredPair> edited_;
    std::vector<StoredPair> stored_;
    std::optional<QUuid> storedAs_;
    QString primaryHex_;
    QString secondaryHex_;
};
