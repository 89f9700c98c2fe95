#pragma once

#include <QString>
#include <QtGlobal>
#include <chrono>
#include <compare>
#include <cstddef>
#include <optional>

class QDateTime;

namespace ondrel {

class Clock;

// A point in time with microsecond precision and a UTC/local flag, the date-time of every record
// and wire form (QDateTime keeps milliseconds only). The flag changes how the value prints and
// which calendar fields it shows, not the instant. Calendar and local-time arithmetic go
// through Qt.
class DateTime
{
public:
    // The epoch, UTC.
    DateTime() = default;

    static DateTime fromMicrosecondsSinceEpoch(qint64 microseconds, bool isUtc = false);
    static DateTime fromMillisecondsSinceEpoch(qint64 milliseconds, bool isUtc = false);
    // From calendar fields; out-of-range fields are not normalised (an invalid date gives an
    // empty optional).
    static std::optional<DateTime> utc(int year, int month = 1, int day = 1, int hour = 0,
                                       int minute = 0, int second = 0, int millisecond = 0,
                                       int microsecond = 0);
    static std::optional<DateTime> local(int year, int month = 1, int day = 1, int hour = 0,
                                         int minute = 0, int second = 0, int millisecond = 0,
                                         int microsecond = 0);
    // ISO 8601: "2024-01-02", "2024-01-02T03:04:05", "2024-01-02 03:04:05.123456",
    // "20240102T030405Z", "...+05:30", "...-0800"; a "." or "," fraction with any number of
    // digits (digits past the sixth are dropped). With "Z" or an offset the value is held in UTC;
    // without, it is local time. Fields out of range give an empty optional.
    static std::optional<DateTime> tryParse(const QString& text);
    // The clock's current time, local.
    static DateTime now(const Clock& clock);
    // Qt::LocalTime values read as local, all others (UTC, offsets, zones) as UTC.
    static DateTime fromQDateTime(const QDateTime& value);

    qint64 microsecondsSinceEpoch() const { return m_microseconds; }
    qint64 millisecondsSinceEpoch() const;
    bool isUtc() const { return m_isUtc; }

    DateTime toUtc() const { return DateTime(m_microseconds, true); }
    DateTime toLocal() const { return DateTime(m_microseconds, false); }

    // "2024-01-02T03:04:05.123Z", "2024-01-02T03:04:05.123456Z" when the microseconds are not
    // zero; a local value carries no suffix and no offset.
    QString toIso8601String() const;
    // Millisecond precision; the flag becomes Qt::UTC or Qt::LocalTime.
    QDateTime toQDateTime() const;
    std::chrono::sys_time<std::chrono::microseconds> toSysTime() const;

    // Calendar fields in the value's own zone (UTC or local).
    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;
    int millisecond() const;
    int microsecond() const;
    // Monday 1 to Sunday 7.
    int weekday() const;
    // Zero for UTC values.
    std::chrono::seconds timeZoneOffset() const;

    DateTime add(std::chrono::microseconds duration) const;
    DateTime subtract(std::chrono::microseconds duration) const;
    // this minus other.
    std::chrono::microseconds difference(const DateTime& other) const;

    bool isBefore(const DateTime& other) const { return m_microseconds < other.m_microseconds; }
    bool isAfter(const DateTime& other) const { return m_microseconds > other.m_microseconds; }
    bool isAtSameMomentAs(const DateTime& other) const
    {
        return m_microseconds == other.m_microseconds;
    }

    // Equal: the same instant and the same flag. Ordering looks at the instant only, so a UTC and
    // a local value of one instant are equivalent but not equal.
    bool operator==(const DateTime& other) const
    {
        return m_microseconds == other.m_microseconds && m_isUtc == other.m_isUtc;
    }
    std::weak_ordering operator<=>(const DateTime& other) const
    {
        return m_microseconds <=> other.m_microseconds;
    }

    std::size_t hash() const;

private:
    DateTime(qint64 microseconds, bool isUtc) : m_microseconds(microseconds), m_isUtc(isUtc) {}

    struct Fields
    {
        qint64 year;
        int month, day, hour, minute, second, millisecond, microsecond;
    };
    Fields fields() const;

    qint64 m_microseconds = 0;
    bool m_isUtc = true;
};

// "0:00:10.000000": hours, minutes, seconds and six fraction digits; a leading "-" when negative.
QString formatDuration(std::chrono::microseconds duration);

} // namespace ondrel

template <> struct std::hash<ondrel::DateTime>
{
    std::size_t operator()(const ondrel::DateTime& value) const noexcept { return value.hash(); }
};
