#pragma once

#include <QString>
#include <QUuid>

#include <optional>
#include <vector>

// What the expiration option editor holds while the user edits, and the rules that decide what
// may be saved, without a widget: the name as typed, and the interval as whole days, hours and
// minutes.
class ExpirationOptionDraft {
public:
    static constexpr qint64 secondsPerDay = 86400;
    static constexpr qint64 secondsPerHour = 3600;
    static constexpr qint64 secondsPerMinute = 60;

    struct StoredName {
        QUuid id;
        QString name;
    };
    struct Parts {
        qint64 days = 0;
        qint64 hours = 0;
        qint64 minutes = 0;
    };

    // The option `id` as stored (`name`, `timeInterval`), among `stored`, every option of the
    // list.
    ExpirationOptionDraft(const QUuid& id, const QString& name,
                          std::optional<double> timeInterval, std::vector<StoredName> stored);

    // A stored interval in whole days, hours and minutes, seconds beyond whole minutes dropped;
    // none for one that is not a number, infinite, or too large to count in whole seconds.
    static std::optional<Parts> split(double timeInterval);

    const QString& name() const { return name_; }
    void setName(const QString& name) { name_ = name; }
    const Parts& parts() const { return parts_; }
    void setDays(qint64 days) { parts_.days = days; }
    void setHours(qint64 hours) { parts_.hours = hours; }
    void setMinutes(qint64 minutes) { parts_.minutes = minutes; }

    // Not empty once the blanks and line breaks at its ends are left out.
    bool isNameValid() const;
    // Another option has this name, as the clean-up of repeated options compares names: saving
    // it would make the clean-up delete one of the two.
    bool isNameTaken() const;
    qint64 totalSeconds() const;
    bool isIntervalValid() const { return totalSeconds() >= secondsPerMinute; }
    bool canSave() const { return isNameValid() && !isNameTaken() && isIntervalValid(); }

private:
    QUuid id_;
    std::vector<StoredName> stored_;
    QString name_;
    Parts parts_;
};
