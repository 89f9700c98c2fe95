#include "domain/core/date_time.h"
#include "platform/async/clock.h"
#include "platform/testkit/scoped_time_zone.h"

#include <QDateTime>
#include <QtGlobal>
#include <ctime>
#include <gtest/gtest.h>

namespace ondrel {
namespace {

using namespace std::chrono_literals;

// Local-time cases run in fixed POSIX zones (no time-zone database needed).
using testkit::ScopedTimeZone;

TEST(DateTimeTest, UtcTextForm)
{
    struct Row
    {
        qint64 micros;
        const char* text;
    };
    const Row rows[] = {
        {0, "1970-01-01T00:00:00.000Z"},
        {1'704'164'645'123'000, "2024-01-02T03:04:05.123Z"},
        {1'704'164'645'123'456, "2024-01-02T03:04:05.123456Z"},
        {1'704'164'645'000'001, "2024-01-02T03:04:05.000001Z"},
        {-1, "1969-12-31T23:59:59.999999Z"},
        {-62'135'596'800'000'000, "0001-01-01T00:00:00.000Z"},
        {253'402'300'799'999'000, "9999-12-31T23:59:59.999Z"},
        {253'402'300'800'000'000, "+010000-01-01T00:00:00.000Z"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        const DateTime value = DateTime::fromMicrosecondsSinceEpoch(row.micros, true);
        EXPECT_EQ(value.toIso8601String(), row.text);
        const std::optional<DateTime> parsed = DateTime::tryParse(QString::fromLatin1(row.text));
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(*parsed, value);
    }
}

TEST(DateTimeTest, ParsesOffsetsAndFractionsIntoUtc)
{
    const qint64 base = 1'704'164'645'000'000; // 2024-01-02T03:04:05Z
    struct Row
    {
        const char* text;
        qint64 micros;
    };
    const Row rows[] = {
        {"2024-01-02T03:04:05Z", base},
        {"2024-01-02T03:04:05z", base},
        {"2024-01-02T03:04:05+00:00", base},
        {"2024-01-02T08:34:05+05:30", base},
        {"2024-01-02T08:34:05+0530", base},
        {"2024-01-01T19:04:05-08", base},
        {"2024-01-01T19:04:05.123456-08:00", base + 123'456},
        {"2024-01-02T03:04:05.1Z", base + 100'000},
        {"2024-01-02T03:04:05,25Z", base + 250'000},
        {"2024-01-02T03:04:05.1234569Z", base + 123'456},
        {"20240102T030405Z", base},
        {"2024-01-02 03:04:05Z", base},
        {"2024-01-02T03:04Z", base - 5'000'000},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        const std::optional<DateTime> parsed = DateTime::tryParse(QString::fromLatin1(row.text));
        ASSERT_TRUE(parsed.has_value());
        EXPECT_TRUE(parsed->isUtc());
        EXPECT_EQ(parsed->microsecondsSinceEpoch(), row.micros);
    }
}

TEST(DateTimeTest, RejectsMalformedText)
{
    for (const char* text :
         {"", "2024", "2024-1-02", "2024-13-01", "2024-02-30", "2023-02-29T00:00:00Z",
          "2024-01-02T24:00:00Z", "2024-01-02T03:60:00Z", "2024-01-02T03:04:05.Z",
          "2024-01-02T03:04:05+24:00", "2024-01-02Z", "2024-01-02T03:04:05 +05:30 extra",
          "not a date", "2024-01-02T03:04:05.1234567890123456789012345678901234567890123456789Z"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(DateTime::tryParse(QString::fromLatin1(text)).has_value());
    }
    EXPECT_TRUE(DateTime::tryParse(QStringLiteral("2024-02-29")).has_value());
}

TEST(DateTimeTest, LocalValuesCarryNoSuffixAndRoundTrip)
{
    ScopedTimeZone zone("IST-5:30");
    const std::optional<DateTime> local =
        DateTime::tryParse(QStringLiteral("2024-01-02T08:34:05.123456"));
    ASSERT_TRUE(local.has_value());
    EXPECT_FALSE(local->isUtc());
    EXPECT_EQ(local->microsecondsSinceEpoch(), 1'704'164'645'123'456);
    EXPECT_EQ(local->toIso8601String(), "2024-01-02T08:34:05.123456");
    EXPECT_EQ(local->toUtc().toIso8601String(), "2024-01-02T03:04:05.123456Z");
    EXPECT_EQ(local->timeZoneOffset(), std::chrono::seconds(5 * 3600 + 1800));
    EXPECT_EQ(DateTime::tryParse(local->toIso8601String()), local);

    const std::optional<DateTime> dateOnly = DateTime::tryParse(QStringLiteral("2024-01-02"));
    ASSERT_TRUE(dateOnly.has_value());
    EXPECT_FALSE(dateOnly->isUtc());
    EXPECT_EQ(dateOnly->toIso8601String(), "2024-01-02T00:00:00.000");
    EXPECT_EQ(dateOnly->toUtc().toIso8601String(), "2024-01-01T18:30:00.000Z");
}

TEST(DateTimeTest, LocalCalendarFollowsDaylightSaving)
{
    ScopedTimeZone zone("EST5EDT,M3.2.0,M11.1.0");
    const DateTime winter = *DateTime::tryParse(QStringLiteral("2024-01-15T12:00:00Z"));
    const DateTime summer = *DateTime::tryParse(QStringLiteral("2024-07-15T12:00:00Z"));
    EXPECT_EQ(winter.toLocal().hour(), 7);
    EXPECT_EQ(summer.toLocal().hour(), 8);
    EXPECT_EQ(summer.toLocal().toIso8601String(), "2024-07-15T08:00:00.000");
    const std::optional<DateTime> local = DateTime::local(2024, 7, 15, 8, 0, 0, 0, 7);
    ASSERT_TRUE(local.has_value());
    EXPECT_EQ(local->toUtc().toIso8601String(), "2024-07-15T12:00:00.000007Z");
}

TEST(DateTimeTest, EqualityNeedsSameInstantAndFlag)
{
    const DateTime utc = DateTime::fromMicrosecondsSinceEpoch(1'000'001, true);
    const DateTime local = utc.toLocal();
    EXPECT_NE(utc, local);
    EXPECT_TRUE(utc.isAtSameMomentAs(local));
    EXPECT_TRUE((utc <=> local) == 0);
    EXPECT_EQ(local.toUtc(), utc);
    EXPECT_LT(utc, utc.add(1us));
    EXPECT_TRUE(utc.add(1us).isAfter(utc));
    EXPECT_EQ(utc.add(90min).difference(utc), 90min);
    EXPECT_EQ(utc.subtract(1us).microsecondsSinceEpoch(), 1'000'000);
    EXPECT_EQ(DateTime::fromMillisecondsSinceEpoch(-1, true).millisecondsSinceEpoch(), -1);
    EXPECT_EQ(DateTime::fromMicrosecondsSinceEpoch(-1, true).millisecondsSinceEpoch(), -1);
}

TEST(DateTimeTest, CalendarFieldsAndConversions)
{
    const DateTime value = *DateTime::utc(2024, 2, 29, 23, 59, 58, 7, 9);
    EXPECT_EQ(value.year(), 2024);
    EXPECT_EQ(value.month(), 2);
    EXPECT_EQ(value.day(), 29);
    EXPECT_EQ(value.hour(), 23);
    EXPECT_EQ(value.minute(), 59);
    EXPECT_EQ(value.second(), 58);
    EXPECT_EQ(value.millisecond(), 7);
    EXPECT_EQ(value.microsecond(), 9);
    EXPECT_EQ(value.weekday(), 4); // Thursday
    EXPECT_FALSE(DateTime::utc(2023, 2, 29).has_value());

    const QDateTime qt = value.toQDateTime();
    EXPECT_EQ(qt.timeSpec(), Qt::UTC);
    EXPECT_EQ(DateTime::fromQDateTime(qt),
              DateTime::fromMillisecondsSinceEpoch(value.millisecondsSinceEpoch(), true));
}

TEST(DateTimeTest, NowComesFromTheClock)
{
    VirtualClock clock(SysTime(std::chrono::microseconds(1'704'164'645'123'456)));
    const DateTime now = DateTime::now(clock);
    EXPECT_FALSE(now.isUtc());
    EXPECT_EQ(now.microsecondsSinceEpoch(), 1'704'164'645'123'456);
    clock.advance(2s);
    EXPECT_EQ(DateTime::now(clock).difference(now), 2s);
}

TEST(DateTimeTest, DurationsPrintHoursMinutesSecondsAndMicroseconds)
{
    EXPECT_EQ(formatDuration(std::chrono::seconds(10)), QStringLiteral("0:00:10.000000"));
    EXPECT_EQ(formatDuration(std::chrono::microseconds(3'723'000'042)),
              QStringLiteral("1:02:03.000042"));
    EXPECT_EQ(formatDuration(-std::chrono::milliseconds(1'500)), QStringLiteral("-0:00:01.500000"));
}

} // namespace
} // namespace ondrel
