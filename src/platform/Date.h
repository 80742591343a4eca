#pragma once

#include <QString>

#include <compare>

// An absolute point in time: seconds since 1970-01-01T00:00:00Z, with sub-second precision.
class Date {
public:
    constexpr Date() = default;
    constexpr explicit Date(double secondsSince1970)
        : seconds_(secondsSince1970)
    {
    }

    constexpr double timeIntervalSince1970() const { return seconds_; }
    constexpr Date addingTimeInterval(double seconds) const { return Date(seconds_ + seconds); }
    constexpr double timeIntervalSince(Date other) const { return seconds_ - other.seconds_; }

    constexpr auto operator<=>(const Date&) const = default;

    // The date as the user's locale writes a day: day, month and year, no time of day.
    QString formattedDay() const;

private:
    double seconds_ = 0;
};
