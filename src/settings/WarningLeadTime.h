#pragma once

#include <QObject>
#include <QString>

#include <array>

// How long before a note expires the desktop warns about it: off, 10 minutes, 1 hour or 1 day
// (10 minutes unless the user chose). The choice is this computer's.
class WarningLeadTime : public QObject {
    Q_OBJECT
public:
    static constexpr std::array<int, 4> choices{0, 10, 60, 24 * 60};
    static constexpr int defaultMinutes = 10;

    explicit WarningLeadTime(QObject* parent = nullptr);

    // The lead time in minutes; 0 when warnings are off. A stored value that is not one of the
    // choices (a hand-edited file) counts as the default.
    int minutes() const;
    bool isOff() const { return minutes() == 0; }
    void setMinutes(int minutes);

    // How a choice reads in the settings: "Off", "10 minutes before", …
    static QString choiceText(int minutes);

signals:
    void changed();
};
