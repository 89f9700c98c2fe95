#pragma once

#include <QString>
#include <compare>
#include <optional>

namespace ondrel::wire {

// A calendar date of the first REST client (the wire type "date"): year, month and day.
struct Date
{
    int year = 1970;
    int month = 1;
    int day = 1;

    // The year in plain decimal, then "-MM-DD": year 987, month 1, day 2 gives "987-01-02".
    QString toString() const;
    // The text of an ISO 8601 date or date-time: the fields as written when the text has no zone,
    // the UTC calendar date when it carries "Z" or an offset.
    static std::optional<Date> parse(const QString& text);
    unsigned hash() const;

    friend bool operator==(const Date&, const Date&) = default;
    friend auto operator<=>(const Date&, const Date&) = default;
};

} // namespace ondrel::wire
