#pragma once

#include "domain/core/date_time.h"

#include <QString>
#include <chrono>
#include <optional>

namespace ondrel {

class Clock;

// The labels of dates, times and durations that cards, lists, day separators, schedules and
// badges show. In English (no formatting locale, or one starting with "en") each label has a fixed
// pattern; in any other locale the locale's own pattern for a skeleton such as "yMMMd". Relative
// words ("Today", "5 m ago") are translation keys, looked up through `tr`. "Now" is read from the
// clock once per call, as local time.
class TimeFormatter
{
public:
    // `formattingLocale`: "en_US", "es", "pt_BR"... as `AppLanguages::resolveIntlLocale` gives it.
    TimeFormatter(const Clock& clock, std::optional<QString> formattingLocale);

    bool isToday(const DateTime& time) const;
    // The calendar day of now minus 24 hours.
    bool isYesterday(const DateTime& time) const;
    bool isDifferentYear(const DateTime& time) const;
    // After now minus six days; later times, the future included, count as within.
    bool isWithinLastSixDays(const DateTime& time) const;
    bool isEnglish() const;

    // 1st, 2nd, 3rd, 4th, 11th, 12th, 13th, 21st, 101st, 111th.
    static QString addOrdinalSuffix(qint64 n);

    QString formatConversationCardDate(const DateTime& time) const;
    QString formatCustomDate(const DateTime& time) const;
    QString formatMessageDaySeparator(const DateTime& time) const;
    QString formatShortDay(const DateTime& time) const;
    QString formatHour(qint64 epochMs) const;
    QString formatDateTime(qint64 epochMs) const;
    QString getHour(const DateTime& time) const;
    QString getHourAndMinutes(const DateTime& time) const;
    QString getFormattedDate(const DateTime& time) const;
    QString getWeekDayAtHour(const DateTime& time) const;
    QString getWeekDayAtHourWithMinutes(const DateTime& time) const;
    QString getMonthDayAtHourWithMinutes(const DateTime& time) const;
    QString getConversationTimeWithMonthAndDat(qint64 epochMs) const;
    QString formatFullDate(const DateTime& time) const;
    QString formatFullDateWithWeekDay(const DateTime& time) const;
    QString formatDateTimeToHourAndDate(const DateTime& time) const;

    // "1:15" under an hour (minutes unpadded); from an hour on "01:2:05" (hours in at least two
    // digits, minutes within the hour unpadded).
    static QString formatDuration(qint64 milliseconds);
    // "1hrs 5mins".
    static QString formatDurationToHoursAndMins(std::chrono::milliseconds duration);
    // "59 seconds ago", "1 minute ago", "23 hours ago", "1 day ago"; a future time gives the
    // seconds text with a negative count.
    QString formatTimeElapsed(const DateTime& time) const;
    // "0 seconds", "1 minute", "23 hours", "364 days", "1 year".
    static QString formatLifetimeSeconds(qint64 seconds);

private:
    DateTime now() const;
    // An explicit pattern ("h:mm a") in the formatting locale.
    QString pattern(const DateTime& time, const QString& pattern) const;
    // The formatting locale's own pattern for a skeleton ("yMMMd").
    QString skeleton(const DateTime& time, const QString& skeleton) const;
    QString localeName() const;

    const Clock& m_clock;
    std::optional<QString> m_locale;
};

// Formats with a caller's pattern and never fails: a failure gives "".
class TamselDateTime
{
public:
    // The time as local time, formatted with `pattern` ("d MMM yyyy - h:mm a") in `locale`
    // ("en_US" when none).
    static QString convertDateTimeToDateString(const DateTime& time, const QString& pattern,
                                               const std::optional<QString>& locale = {});
    // "" for none; else the local time of the milliseconds through the above.
    static QString convertMillisecondsToDateString(const QString& pattern,
                                                   std::optional<qint64> epochMs,
                                                   const std::optional<QString>& locale = {});
};

} // namespace ondrel
