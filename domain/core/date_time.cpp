#include "domain/core/date_time.h"

#include "platform/async/clock.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTime>
#include <QTimeZone>
#include <functional>

namespace ondrel {

namespace {

constexpr qint64 kMicrosPerSecond = 1'000'000;
constexpr qint64 kMicrosPerDay = 86'400 * kMicrosPerSecond;

constexpr qint64 floorDiv(qint64 a, qint64 b)
{
    qint64 q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

constexpr qint64 floorMod(qint64 a, qint64 b)
{
    return a - floorDiv(a, b) * b;
}

// Proleptic Gregorian calendar with a year 0 (ISO 8601), days since 1970-01-01.
constexpr qint64 daysFromCivil(qint64 y, int m, int d)
{
    y -= m <= 2 ? 1 : 0;
    const qint64 era = floorDiv(y, 400);
    const qint64 yoe = y - era * 400;
    const qint64 mp = (m + 9) % 12;
    const qint64 doy = (153 * mp + 2) / 5 + d - 1;
    const qint64 doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

struct Civil
{
    qint64 year;
    int month;
    int day;
};

constexpr Civil civilFromDays(qint64 z)
{
    z += 719468;
    const qint64 era = floorDiv(z, 146097);
    const qint64 doe = z - era * 146097;
    const qint64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const qint64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const qint64 mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return Civil{yoe + era * 400 + (m <= 2 ? 1 : 0), m, d};
}

constexpr bool isLeapYear(qint64 y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

constexpr int daysInMonth(qint64 y, int m)
{
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeapYear(y) ? 29 : days[m - 1];
}

bool validFields(qint64 year, int month, int day, int hour, int minute, int second, int millisecond,
                 int microsecond)
{
    return year >= -999'999 && year <= 999'999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= daysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 &&
           minute <= 59 && second >= 0 && second <= 59 && millisecond >= 0 && millisecond <= 999 &&
           microsecond >= 0 && microsecond <= 999;
}

qint64 wallMicros(qint64 year, int month, int day, int hour, int minute, int second,
                  qint64 fraction)
{
    return daysFromCivil(year, month, day) * kMicrosPerDay +
           ((hour * 60LL + minute) * 60LL + second) * kMicrosPerSecond + fraction;
}

// The local zone's offset from UTC at an instant.
qint64 localOffsetSecondsAt(qint64 microseconds)
{
    return QDateTime::fromMSecsSinceEpoch(floorDiv(microseconds, 1000), Qt::LocalTime)
        .offsetFromUtc();
}

// The instant of a local wall-clock time. Qt resolves the zone rules (a time skipped by a
// daylight-saving change moves forward); outside QDate's range the offset of the nearest
// representable instant is used.
qint64 localWallToInstant(qint64 year, int month, int day, int hour, int minute, int second,
                          qint64 fraction)
{
    const qint64 wall = wallMicros(year, month, day, hour, minute, second, fraction);
    if (year >= 1) {
        const qint64 milliPart = floorDiv(fraction, 1000);
        const qint64 microPart = floorMod(fraction, 1000);
        QDateTime local(QDate(static_cast<int>(year), month, day),
                        QTime(hour, minute, second, static_cast<int>(milliPart)), Qt::LocalTime);
        if (local.isValid()) {
            return local.toMSecsSinceEpoch() * 1000 + microPart;
        }
    }
    return wall - localOffsetSecondsAt(wall) * kMicrosPerSecond;
}

QString pad(qint64 value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

QString formatYear(qint64 year)
{
    if (year >= -9999 && year <= 9999) {
        return year < 0 ? QStringLiteral("-") + pad(-year, 4) : pad(year, 4);
    }
    return (year < 0 ? QStringLiteral("-") : QStringLiteral("+")) + pad(year < 0 ? -year : year, 6);
}

} // namespace

DateTime DateTime::fromMicrosecondsSinceEpoch(qint64 microseconds, bool isUtc)
{
    return DateTime(microseconds, isUtc);
}

DateTime DateTime::fromMillisecondsSinceEpoch(qint64 milliseconds, bool isUtc)
{
    return DateTime(milliseconds * 1000, isUtc);
}

std::optional<DateTime> DateTime::utc(int year, int month, int day, int hour, int minute,
                                      int second, int millisecond, int microsecond)
{
    if (!validFields(year, month, day, hour, minute, second, millisecond, microsecond)) {
        return std::nullopt;
    }
    return DateTime(
        wallMicros(year, month, day, hour, minute, second, millisecond * 1000LL + microsecond),
        true);
}

std::optional<DateTime> DateTime::local(int year, int month, int day, int hour, int minute,
                                        int second, int millisecond, int microsecond)
{
    if (!validFields(year, month, day, hour, minute, second, millisecond, microsecond)) {
        return std::nullopt;
    }
    return DateTime(localWallToInstant(year, month, day, hour, minute, second,
                                       millisecond * 1000LL + microsecond),
                    false);
}

std::optional<DateTime> DateTime::tryParse(const QString& text)
{
    // Anchored, no nested repetition: runs in linear time on any input.
    static const QRegularExpression pattern(QStringLiteral(
        R"re(^([+-]?\d{4,6})-?(\d\d)-?(\d\d)(?:[T ](\d\d)(?::?(\d\d)(?::?(\d\d)(?:[.,](\d+))?)?)?( ?[zZ]| ?([-+])(\d\d)(?::?(\d\d))?)?)?$)re"));
    if (text.size() > 64) {
        return std::nullopt;
    }
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const qint64 year = match.captured(1).toLongLong();
    const int month = match.captured(2).toInt();
    const int day = match.captured(3).toInt();
    const int hour = match.captured(4).isEmpty() ? 0 : match.captured(4).toInt();
    const int minute = match.captured(5).isEmpty() ? 0 : match.captured(5).toInt();
    const int second = match.captured(6).isEmpty() ? 0 : match.captured(6).toInt();
    qint64 fraction = 0;
    const QString digits = match.captured(7);
    for (int i = 0; i < 6; ++i) {
        fraction = fraction * 10 + (i < digits.size() ? digits.at(i).digitValue() : 0);
    }
    if (!validFields(year, month, day, hour, minute, second, 0, 0)) {
        return std::nullopt;
    }
    const QString zone = match.captured(8);
    if (zone.isEmpty()) {
        return DateTime(localWallToInstant(year, month, day, hour, minute, second, fraction),
                        false);
    }
    qint64 instant = wallMicros(year, month, day, hour, minute, second, fraction);
    if (!match.captured(9).isEmpty()) {
        const int offsetHours = match.captured(10).toInt();
        const int offsetMinutes = match.captured(11).isEmpty() ? 0 : match.captured(11).toInt();
        if (offsetHours > 23 || offsetMinutes > 59) {
            return std::nullopt;
        }
        const qint64 offset = (offsetHours * 60LL + offsetMinutes) * 60 * kMicrosPerSecond;
        instant += match.captured(9) == QLatin1String("-") ? offset : -offset;
    }
    return DateTime(instant, true);
}

DateTime DateTime::now(const Clock& clock)
{
    return DateTime(clock.now().time_since_epoch().count(), false);
}

DateTime DateTime::fromQDateTime(const QDateTime& value)
{
    // Only the system's own zone reads as local; a fixed offset or a named zone keeps the instant
    // and reads as UTC.
    return DateTime(value.toMSecsSinceEpoch() * 1000, value.timeSpec() != Qt::LocalTime);
}

qint64 DateTime::millisecondsSinceEpoch() const
{
    return floorDiv(m_microseconds, 1000);
}

QString DateTime::toIso8601String() const
{
    const Fields f = fields();
    QString text = formatYear(f.year) + QLatin1Char('-') + pad(f.month, 2) + QLatin1Char('-') +
                   pad(f.day, 2) + QLatin1Char('T') + pad(f.hour, 2) + QLatin1Char(':') +
                   pad(f.minute, 2) + QLatin1Char(':') + pad(f.second, 2) + QLatin1Char('.') +
                   pad(f.millisecond, 3);
    if (f.microsecond != 0) {
        text += pad(f.microsecond, 3);
    }
    if (m_isUtc) {
        text += QLatin1Char('Z');
    }
    return text;
}

QDateTime DateTime::toQDateTime() const
{
    return QDateTime::fromMSecsSinceEpoch(millisecondsSinceEpoch(),
                                          m_isUtc ? Qt::UTC : Qt::LocalTime);
}

std::chrono::sys_time<std::chrono::microseconds> DateTime::toSysTime() const
{
    return std::chrono::sys_time<std::chrono::microseconds>(
        std::chrono::microseconds(m_microseconds));
}

DateTime::Fields DateTime::fields() const
{
    const qint64 wall = m_microseconds + timeZoneOffset().count() * kMicrosPerSecond;
    const Civil date = civilFromDays(floorDiv(wall, kMicrosPerDay));
    const qint64 ofDay = floorMod(wall, kMicrosPerDay);
    const qint64 seconds = ofDay / kMicrosPerSecond;
    const qint64 fraction = ofDay % kMicrosPerSecond;
    return Fields{date.year,
                  date.month,
                  date.day,
                  static_cast<int>(seconds / 3600),
                  static_cast<int>(seconds / 60 % 60),
                  static_cast<int>(seconds % 60),
                  static_cast<int>(fraction / 1000),
                  static_cast<int>(fraction % 1000)};
}

int DateTime::year() const
{
    return static_cast<int>(fields().year);
}
int DateTime::month() const
{
    return fields().month;
}
int DateTime::day() const
{
    return fields().day;
}
int DateTime::hour() const
{
    return fields().hour;
}
int DateTime::minute() const
{
    return fields().minute;
}
int DateTime::second() const
{
    return fields().second;
}
int DateTime::millisecond() const
{
    return fields().millisecond;
}
int DateTime::microsecond() const
{
    return fields().microsecond;
}

int DateTime::weekday() const
{
    const qint64 wall = m_microseconds + timeZoneOffset().count() * kMicrosPerSecond;
    // 1970-01-01 was a Thursday (4).
    return static_cast<int>(floorMod(floorDiv(wall, kMicrosPerDay) + 3, 7)) + 1;
}

std::chrono::seconds DateTime::timeZoneOffset() const
{
    return std::chrono::seconds(m_isUtc ? 0 : localOffsetSecondsAt(m_microseconds));
}

DateTime DateTime::add(std::chrono::microseconds duration) const
{
    return DateTime(m_microseconds + duration.count(), m_isUtc);
}

DateTime DateTime::subtract(std::chrono::microseconds duration) const
{
    return DateTime(m_microseconds - duration.count(), m_isUtc);
}

std::chrono::microseconds DateTime::difference(const DateTime& other) const
{
    return std::chrono::microseconds(m_microseconds - other.m_microseconds);
}

std::size_t DateTime::hash() const
{
    return std::hash<qint64>{}(m_microseconds) ^ (m_isUtc ? 0x9e3779b97f4a7c15ULL : 0);
}

QString formatDuration(std::chrono::microseconds duration)
{
    using namespace std::chrono;
    const bool negative = duration.count() < 0;
    const auto total = negative ? -duration : duration;
    const auto h = duration_cast<hours>(total);
    const auto m = duration_cast<minutes>(total - h);
    const auto s = duration_cast<seconds>(total - h - m);
    const auto us = total - h - m - s;
    return QStringLiteral("%1%2:%3:%4.%5")
        .arg(negative ? QStringLiteral("-") : QString())
        .arg(h.count())
        .arg(m.count(), 2, 10, QLatin1Char('0'))
        .arg(s.count(), 2, 10, QLatin1Char('0'))
        .arg(us.count(), 6, 10, QLatin1Char('0'));
}

} // namespace ondrel
