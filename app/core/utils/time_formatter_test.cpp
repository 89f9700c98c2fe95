#include "app/core/presentation/values/app_strings.h"
#include "app/core/presentation/values/translation_provider_impl.h"
#include "app/core/utils/time_formatter.h"
#include "platform/async/clock.h"

#include <gtest/gtest.h>

namespace ondrel {
namespace {

using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

DateTime at(int year, int month, int day, int hour = 0, int minute = 0)
{
    return *DateTime::local(year, month, day, hour, minute);
}

// Tuesday 5 March 2024, 15:05 local time, with the English texts installed.
class TimeFormatterTest : public ::testing::Test
{
protected:
    TimeFormatterTest()
    {
        clock.setNow(now.toSysTime());
        const AppLocale us(QStringLiteral("en"), QStringLiteral("US"));
        TranslationProvider::install(std::make_shared<TranslationProviderImpl>(
            std::make_shared<Translations>(AppStrings::keys(), us, us)));
    }
    ~TimeFormatterTest() override { TranslationProvider::install(nullptr); }

    const DateTime now = at(2024, 3, 5, 15, 5);
    VirtualClock clock;
    TimeFormatter english{clock, std::nullopt};
};

TEST_F(TimeFormatterTest, OrdinalsAndDurations)
{
    const std::pair<qint64, const char*> ordinals[] = {
        {1, "1st"},     {2, "2nd"},   {3, "3rd"},   {4, "4th"},   {11, "11th"},   {12, "12th"},
        {13, "13th"},   {21, "21st"}, {22, "22nd"}, {23, "23rd"}, {101, "101st"}, {111, "111th"},
        {112, "112th"}, {0, "0th"},   {-1, "-1th"}, // remainders are taken non-negative
    };
    for (const auto& [n, expected] : ordinals) {
        EXPECT_EQ(TimeFormatter::addOrdinalSuffix(n), QString::fromUtf8(expected)) << n;
    }
    const std::pair<qint64, const char*> durations[] = {
        {0, "0:00"},
        {75'000, "1:15"},
        {3'599'000, "59:59"},
        {3'600'000, "01:0:00"},
        {3'725'000, "01:2:05"}, // the minutes stay unpadded from an hour on, as designed
        {36'000'000 + 61'000, "10:1:01"},
    };
    for (const auto& [ms, expected] : durations) {
        EXPECT_EQ(TimeFormatter::formatDuration(ms), QString::fromUtf8(expected)) << ms;
    }
    EXPECT_EQ(TimeFormatter::formatDurationToHoursAndMins(minutes(65)),
              QStringLiteral("1hrs 5mins"));
    EXPECT_EQ(TimeFormatter::formatDurationToHoursAndMins(minutes(45)),
              QStringLiteral("0hrs 45mins"));
}

TEST_F(TimeFormatterTest, ElapsedAndLifetimeTexts)
{
    const std::pair<std::chrono::seconds, const char*> elapsed[] = {
        {seconds(59), "59 seconds ago"},
        {seconds(60), "1 minute ago"},
        {minutes(2), "2 minutes ago"},
        {hours(1), "1 hour ago"},
        {hours(23) + minutes(59), "23 hours ago"},
        {hours(24), "1 day ago"},
        {hours(72), "3 days ago"},
        {seconds(-30), "-30 seconds ago"}, // the future
    };
    for (const auto& [ago, expected] : elapsed) {
        EXPECT_EQ(english.formatTimeElapsed(now.subtract(ago)), QString::fromUtf8(expected))
            << ago.count();
    }
    const std::pair<qint64, const char*> lifetimes[] = {
        {-5, "0 seconds"},        {0, "0 seconds"},       {1, "1 second"},
        {59, "59 seconds"},       {60, "1 minute"},       {3'599, "59 minutes"},
        {3'600, "1 hour"},        {86'399, "23 hours"},   {86'400, "1 day"},
        {31'535'999, "364 days"}, {31'536'000, "1 year"}, {63'072'000, "2 years"},
    };
    for (const auto& [secondsCount, expected] : lifetimes) {
        EXPECT_EQ(TimeFormatter::formatLifetimeSeconds(secondsCount), QString::fromUtf8(expected))
            << secondsCount;
    }
}

TEST_F(TimeFormatterTest, EnglishLabels)
{
    const DateTime earlier = at(2024, 3, 5, 9, 0);
    const DateTime lastYear = at(2023, 3, 5, 15, 5);
    const qint64 nowMs = now.millisecondsSinceEpoch();
    struct Row
    {
        const char* name;
        QString got;
        const char* expected;
    };
    const Row rows[] = {
        {"card today", english.formatConversationCardDate(now), "3:05 PM"},
        {"card yesterday", english.formatConversationCardDate(at(2024, 3, 4, 10)), "Yesterday"},
        {"card older", english.formatConversationCardDate(at(2024, 2, 20)), "2/20/24"},
        {"custom today", english.formatCustomDate(earlier), "Today"},
        {"custom yesterday", english.formatCustomDate(at(2024, 3, 4, 1)), "Yesterday"},
        {"custom this week", english.formatCustomDate(at(2024, 3, 1, 12)), "Friday"},
        {"custom two days ahead", english.formatCustomDate(at(2024, 3, 7, 12)), "Thursday"},
        {"custom same year", english.formatCustomDate(at(2024, 1, 22)), "January 22nd"},
        {"custom other year", english.formatCustomDate(lastYear), "March 5th, 2023"},
        {"separator 2nd", english.formatMessageDaySeparator(at(2024, 3, 2)), "Mar 02nd, 2024"},
        {"separator 20th", english.formatMessageDaySeparator(at(2024, 3, 20)), "Mar 20th, 2024"},
        {"separator 5th", english.formatMessageDaySeparator(now), "Mar 05th, 2024"},
        {"short day", english.formatShortDay(now), "Mar 5th"},
        {"short day last year", english.formatShortDay(lastYear), "Mar 5th, 2023"},
        {"short day next year", english.formatShortDay(at(2025, 3, 5)), "Mar 5th"},
        {"hour", english.formatHour(nowMs), "03:05 PM"},
        {"date time", english.formatDateTime(nowMs), "Mar 5th, 03:05 PM"},
        {"get hour", english.getHour(now), "3 PM"},
        // The skeleton form in English too: CLDR puts a narrow no-break space before the marker.
        {"hour and minutes", english.getHourAndMinutes(now), "3:05\u202FPM"},
        {"formatted today", english.getFormattedDate(earlier), "Today"},
        {"formatted yesterday", english.getFormattedDate(at(2024, 3, 4, 23, 59)), "Yesterday"},
        // The same day number a month earlier is a date, not "Today".
        {"formatted a month ago", english.getFormattedDate(at(2024, 2, 5, 15, 5)), "Feb 5"},
        {"weekday today", english.getWeekDayAtHour(at(2024, 3, 5, 18, 30)), "Today at 6:30 PM"},
        {"weekday tomorrow", english.getWeekDayAtHour(at(2024, 3, 6, 9, 30)), "Tomorrow at 9 AM"},
        {"weekday later", english.getWeekDayAtHour(at(2024, 3, 8, 9)), "Friday at 9 AM"},
        {"with minutes tomorrow", english.getWeekDayAtHourWithMinutes(at(2024, 3, 6, 9, 30)),
         "Tomorrow at 9:30 AM"},
        {"with minutes this week", english.getWeekDayAtHourWithMinutes(at(2024, 3, 9, 9, 30)),
         "Saturday at 9:30 AM"},
        // A reminder a month ahead on today's day number: weekday and date, not "Today at".
        {"with minutes a month ahead", english.getWeekDayAtHourWithMinutes(at(2024, 4, 5, 15, 5)),
         "Friday, Apr 5 at 3:05 PM"},
        {"month day", english.getMonthDayAtHourWithMinutes(now), "Mar 5th at 3:05 PM"},
        {"10 s ago", english.getConversationTimeWithMonthAndDat(nowMs - 10'000), "1 m ago"},
        {"5 min ago", english.getConversationTimeWithMonthAndDat(nowMs - 300'000), "5 m ago"},
        {"61 min ago", english.getConversationTimeWithMonthAndDat(nowMs - 61 * 60'000),
         "2:04 PM, Mar 5"},
        {"full date", english.formatFullDate(now), "5th March 2024"},
        {"full date weekday", english.formatFullDateWithWeekDay(now), "Tuesday, 5th March 2024"},
        {"hour and date", english.formatDateTimeToHourAndDate(now), "3:05 PM on March 5th, 2024"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.got.toStdString(), row.expected) << row.name;
    }
    EXPECT_TRUE(english.isWithinLastSixDays(at(2024, 3, 10)));
    EXPECT_FALSE(english.isWithinLastSixDays(at(2024, 2, 28, 15, 5)));
}

TEST_F(TimeFormatterTest, EveryEnglishVariantUsesTheEnglishPatterns)
{
    const TimeFormatter british(clock, QStringLiteral("en_GB"));
    EXPECT_TRUE(british.isEnglish());
    EXPECT_EQ(british.formatConversationCardDate(at(2024, 2, 20)), QStringLiteral("2/20/24"));
    EXPECT_EQ(british.formatMessageDaySeparator(at(2024, 3, 2)), QStringLiteral("Mar 02nd, 2024"));
    EXPECT_FALSE(TimeFormatter(clock, QStringLiteral("es")).isEnglish());
}

TEST_F(TimeFormatterTest, OtherLocalesUseTheirOwnPatternForEachSkeleton)
{
    const TimeFormatter spanish(clock, QStringLiteral("es"));
    const DateTime lastYear = at(2023, 3, 5, 15, 5);
    struct Row
    {
        const char* skeleton;
        QString got;
        const char* expected;
    };
    const Row rows[] = {
        {"jm", spanish.formatConversationCardDate(now), "15:05"},
        {"j", spanish.getHour(now), "15"},
        {"yMd", spanish.formatConversationCardDate(at(2024, 2, 20)), "20/2/2024"},
        {"yMMMd", spanish.formatMessageDaySeparator(now), "5 mar 2024"},
        {"MMMd", spanish.getFormattedDate(at(2024, 2, 5)), "5 feb"},
        {"MMMMd", spanish.formatCustomDate(at(2024, 1, 22)), "22 de enero"},
        {"yMMMMd", spanish.formatFullDate(now), "5 de marzo de 2024"},
        {"EEEE", spanish.formatCustomDate(at(2024, 3, 1, 12)), "viernes"},
        {"yMMMd last year", spanish.formatShortDay(lastYear), "5 mar 2023"},
        {"EEEE, yMMMMd", spanish.formatFullDateWithWeekDay(now), "martes, 5 de marzo de 2024"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.got.toStdString(), row.expected) << row.skeleton;
    }
    // Relative words still come from the translation table.
    EXPECT_EQ(spanish.getWeekDayAtHour(at(2024, 3, 5, 18, 30)), QStringLiteral("Today at 18:30"));
}

TEST_F(TimeFormatterTest, CallersPatternsNeverFail)
{
    const qint64 nowMs = now.millisecondsSinceEpoch();
    EXPECT_EQ(TamselDateTime::convertMillisecondsToDateString(QStringLiteral("d MMM yyyy - h:mm a"),
                                                              nowMs),
              QStringLiteral("5 Mar 2024 - 3:05 PM"));
    EXPECT_EQ(TamselDateTime::convertMillisecondsToDateString(QStringLiteral("MMM d, yyyy"), nowMs,
                                                              QStringLiteral("es")),
              QStringLiteral("mar 5, 2024"));
    // A UTC value is shown in local time.
    EXPECT_EQ(TamselDateTime::convertDateTimeToDateString(now.toUtc(), QStringLiteral("h:mm a")),
              QStringLiteral("3:05 PM"));
    EXPECT_EQ(
        TamselDateTime::convertMillisecondsToDateString(QStringLiteral("MMM d"), std::nullopt),
        QString());
    // Patterns the formatter refuses: a letter without a field, an unterminated quote.
    EXPECT_EQ(TamselDateTime::convertMillisecondsToDateString(QStringLiteral("JJ:mm"), nowMs),
              QString());
    EXPECT_EQ(TamselDateTime::convertMillisecondsToDateString(QStringLiteral("h 'o''clock"), nowMs),
              QString());
    EXPECT_EQ(
        TamselDateTime::convertMillisecondsToDateString(QStringLiteral("h 'o''clock'"), nowMs),
        QStringLiteral("3 o'clock"));
}

} // namespace
} // namespace ondrel
