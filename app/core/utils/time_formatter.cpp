#include "app/core/utils/time_formatter.h"

#include "app/core/utils/text_extensions.h"
#include "domain/core/string_extensions.h"
#include "platform/async/clock.h"

#include <QRegularExpression>
#include <memory>
#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/simpletz.h>
#include <unicode/smpdtfmt.h>
#include <unicode/unistr.h>

namespace ondrel {

namespace {

constexpr qint64 kSecondsPerYear = 31'536'000;

icu::UnicodeString toIcu(const QString& text)
{
    return icu::UnicodeString(reinterpret_cast<const UChar*>(text.utf16()),
                              static_cast<int32_t>(text.size()));
}

QString fromIcu(const icu::UnicodeString& text)
{
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

icu::Locale icuLocale(const QString& name)
{
    return icu::Locale(name.toUtf8().constData());
}

// ICU quietly prints nothing for a letter it has no field for; such a pattern, or one with an
// unterminated quote, is refused instead.
bool isValidPattern(const icu::UnicodeString& pattern)
{
    static const QString fields = QStringLiteral("GyMdkHmsSEDFwWahKzYeugAZvcLQqVUOXxrbB");
    bool quoted = false;
    for (int32_t i = 0; i < pattern.length(); ++i) {
        const char16_t c = pattern.charAt(i);
        if (c == u'\'') {
            quoted = !quoted;
        } else if (!quoted && ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) &&
                   !fields.contains(QChar(c))) {
            return false;
        }
    }
    return !quoted;
}

// Formats in the value's own zone with the offset Qt gives it, so the fields ICU prints are the
// fields DateTime reads (UTC values in UTC, local values in local time).
QString formatWithPattern(const DateTime& time, const icu::UnicodeString& pattern,
                          const QString& locale)
{
    if (!isValidPattern(pattern)) {
        return QString();
    }
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat format(pattern, icuLocale(locale), status);
    if (U_FAILURE(status)) {
        return QString();
    }
    const auto offset =
        std::chrono::duration_cast<std::chrono::milliseconds>(time.timeZoneOffset());
    format.adoptTimeZone(new icu::SimpleTimeZone(static_cast<int32_t>(offset.count()),
                                                 icu::UnicodeString(u"local")));
    icu::UnicodeString out;
    icu::FieldPosition position;
    format.format(static_cast<UDate>(time.millisecondsSinceEpoch()), out, position, status);
    return U_FAILURE(status) ? QString() : fromIcu(out);
}

QString countText(qint64 count, const char* singular, const char* plural)
{
    return trParams(QString::fromLatin1(count == 1 ? singular : plural),
                    {{QStringLiteral("count"), QString::number(count)}});
}

// The first occurrence of the day's number (without a leading zero) followed by its suffix.
QString withOrdinalDay(QString text, int day)
{
    const QString number = QString::number(day);
    const qsizetype at = text.indexOf(number);
    if (at >= 0) {
        text.replace(at, number.size(), TimeFormatter::addOrdinalSuffix(day));
    }
    return text;
}

// The first run of digits followed by the day's suffix.
QString withOrdinalFirstDigits(QString text, int day)
{
    static const QRegularExpression digits(QStringLiteral("\\d+"));
    const QRegularExpressionMatch match = digits.match(text);
    if (match.hasMatch()) {
        text.replace(match.capturedStart(), match.capturedLength(),
                     TimeFormatter::addOrdinalSuffix(day));
    }
    return text;
}

} // namespace

TimeFormatter::TimeFormatter(const Clock& clock, std::optional<QString> formattingLocale)
    : m_clock(clock), m_locale(std::move(formattingLocale))
{}

DateTime TimeFormatter::now() const
{
    return DateTime::now(m_clock);
}

QString TimeFormatter::localeName() const
{
    return m_locale.value_or(QStringLiteral("en_US"));
}

QString TimeFormatter::pattern(const DateTime& time, const QString& pattern) const
{
    return formatWithPattern(time, toIcu(pattern), localeName());
}

QString TimeFormatter::skeleton(const DateTime& time, const QString& skeleton) const
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(icuLocale(localeName()), status));
    if (U_FAILURE(status)) {
        return QString();
    }
    const icu::UnicodeString best = generator->getBestPattern(toIcu(skeleton), status);
    if (U_FAILURE(status)) {
        return QString();
    }
    return formatWithPattern(time, best, localeName());
}

bool TimeFormatter::isToday(const DateTime& time) const
{
    return DateOnlyCompare::isSameDate(time, now());
}

bool TimeFormatter::isYesterday(const DateTime& time) const
{
    return DateOnlyCompare::isSameDate(time, now().subtract(std::chrono::hours(24)));
}

bool TimeFormatter::isDifferentYear(const DateTime& time) const
{
    return time.year() != now().year();
}

bool TimeFormatter::isWithinLastSixDays(const DateTime& time) const
{
    return time.isAfter(now().subtract(std::chrono::hours(6 * 24)));
}

bool TimeFormatter::isEnglish() const
{
    return !m_locale || m_locale->toLower().startsWith(QLatin1String("en"));
}

QString TimeFormatter::addOrdinalSuffix(qint64 n)
{
    const qint64 lastTwo = ((n % 100) + 100) % 100;
    const qint64 last = ((n % 10) + 10) % 10;
    QString suffix = QStringLiteral("th");
    if (lastTwo < 11 || lastTwo > 13) {
        if (last == 1) {
            suffix = QStringLiteral("st");
        } else if (last == 2) {
            suffix = QStringLiteral("nd");
        } else if (last == 3) {
            suffix = QStringLiteral("rd");
        }
    }
    return QString::number(n) + suffix;
}

QString TimeFormatter::formatConversationCardDate(const DateTime& time) const
{
    if (isToday(time)) {
        return isEnglish() ? pattern(time, QStringLiteral("h:mm a"))
                           : skeleton(time, QStringLiteral("jm"));
    }
    if (isYesterday(time)) {
        return tr(QStringLiteral("yesterday"));
    }
    return isEnglish() ? pattern(time, QStringLiteral("M/d/yy"))
                       : skeleton(time, QStringLiteral("yMd"));
}

QString TimeFormatter::formatCustomDate(const DateTime& time) const
{
    if (isToday(time)) {
        return tr(QStringLiteral("today"));
    }
    if (isYesterday(time)) {
        return tr(QStringLiteral("yesterday"));
    }
    if (isWithinLastSixDays(time)) {
        return isEnglish() ? pattern(time, QStringLiteral("EEEE"))
                           : skeleton(time, QStringLiteral("EEEE"));
    }
    if (isDifferentYear(time)) {
        return isEnglish() ? withOrdinalFirstDigits(pattern(time, QStringLiteral("MMMM d, yyyy")),
                                                    time.day())
                           : skeleton(time, QStringLiteral("yMMMMd"));
    }
    return isEnglish() ? withOrdinalFirstDigits(pattern(time, QStringLiteral("MMMM d")), time.day())
                       : skeleton(time, QStringLiteral("MMMMd"));
}

QString TimeFormatter::formatMessageDaySeparator(const DateTime& time) const
{
    if (!isEnglish()) {
        return skeleton(time, QStringLiteral("yMMMd"));
    }
    return withOrdinalDay(pattern(time, QStringLiteral("MMM dd, yyyy")), time.day());
}

QString TimeFormatter::formatShortDay(const DateTime& time) const
{
    const bool earlierYear = time.year() < now().year();
    if (!isEnglish()) {
        return skeleton(time, earlierYear ? QStringLiteral("yMMMd") : QStringLiteral("MMMd"));
    }
    QString text =
        pattern(time, QStringLiteral("MMM")) + QLatin1Char(' ') + addOrdinalSuffix(time.day());
    if (earlierYear) {
        text += QStringLiteral(", ") + QString::number(time.year());
    }
    return text;
}

QString TimeFormatter::formatHour(qint64 epochMs) const
{
    const DateTime time = DateTime::fromMillisecondsSinceEpoch(epochMs);
    return isEnglish() ? pattern(time, QStringLiteral("hh:mm a"))
                       : skeleton(time, QStringLiteral("jm"));
}

QString TimeFormatter::formatDateTime(qint64 epochMs) const
{
    return formatShortDay(DateTime::fromMillisecondsSinceEpoch(epochMs)) + QStringLiteral(", ") +
           formatHour(epochMs);
}

QString TimeFormatter::getHour(const DateTime& time) const
{
    return isEnglish() ? pattern(time, QStringLiteral("h a")) : skeleton(time, QStringLiteral("j"));
}

QString TimeFormatter::getHourAndMinutes(const DateTime& time) const
{
    return skeleton(time, QStringLiteral("jm"));
}

QString TimeFormatter::getFormattedDate(const DateTime& time) const
{
    if (isToday(time)) {
        return tr(QStringLiteral("today"));
    }
    if (isYesterday(time)) {
        return tr(QStringLiteral("yesterday"));
    }
    return isEnglish() ? pattern(time, QStringLiteral("MMM d"))
                       : skeleton(time, QStringLiteral("MMMd"));
}

QString TimeFormatter::getWeekDayAtHour(const DateTime& time) const
{
    const DateTime current = now();
    if (DateOnlyCompare::isSameDate(time, current)) {
        return tr(QStringLiteral("today_at")) + QLatin1Char(' ') +
               (isEnglish() ? pattern(time, QStringLiteral("h:mm a"))
                            : skeleton(time, QStringLiteral("jm")));
    }
    const QString hour =
        isEnglish() ? pattern(time, QStringLiteral("h a")) : skeleton(time, QStringLiteral("j"));
    if (DateOnlyCompare::isSameDate(time, current.add(std::chrono::hours(24)))) {
        return tr(QStringLiteral("tomorrow_at")) + QLatin1Char(' ') + hour;
    }
    const QString weekday = isEnglish() ? pattern(time, QStringLiteral("EEEE"))
                                        : skeleton(time, QStringLiteral("EEEE"));
    return trParams(QStringLiteral("date_at_time"),
                    {{QStringLiteral("date"), weekday}, {QStringLiteral("time"), hour}});
}

QString TimeFormatter::getWeekDayAtHourWithMinutes(const DateTime& time) const
{
    const DateTime current = now();
    const QString clock = isEnglish() ? pattern(time, QStringLiteral("h:mm a"))
                                      : skeleton(time, QStringLiteral("jm"));
    if (DateOnlyCompare::isSameDate(time, current)) {
        return tr(QStringLiteral("today_at")) + QLatin1Char(' ') + clock;
    }
    if (DateOnlyCompare::isSameDate(time, current.add(std::chrono::hours(24)))) {
        return tr(QStringLiteral("tomorrow_at")) + QLatin1Char(' ') + clock;
    }
    QString date;
    if (time.isAfter(current.add(std::chrono::hours(7 * 24)))) {
        date = isEnglish() ? pattern(time, QStringLiteral("EEEE, MMM d"))
                           : skeleton(time, QStringLiteral("EEEE")) + QStringLiteral(", ") +
                                 skeleton(time, QStringLiteral("MMMd"));
    } else {
        date = isEnglish() ? pattern(time, QStringLiteral("EEEE"))
                           : skeleton(time, QStringLiteral("EEEE"));
    }
    return trParams(QStringLiteral("date_at_time"),
                    {{QStringLiteral("date"), date}, {QStringLiteral("time"), clock}});
}

QString TimeFormatter::getMonthDayAtHourWithMinutes(const DateTime& time) const
{
    const QString date = isEnglish() ? pattern(time, QStringLiteral("MMM")) + QLatin1Char(' ') +
                                           addOrdinalSuffix(time.day())
                                     : skeleton(time, QStringLiteral("MMMd"));
    const QString clock = isEnglish() ? pattern(time, QStringLiteral("h:mm a"))
                                      : skeleton(time, QStringLiteral("jm"));
    return trParams(QStringLiteral("date_at_time"),
                    {{QStringLiteral("date"), date}, {QStringLiteral("time"), clock}});
}

QString TimeFormatter::getConversationTimeWithMonthAndDat(qint64 epochMs) const
{
    const DateTime time = DateTime::fromMillisecondsSinceEpoch(epochMs);
    const DateTime current = now();
    if (time.isAfter(current.subtract(std::chrono::hours(1)))) {
        const qint64 minutes =
            std::chrono::duration_cast<std::chrono::minutes>(current.difference(time)).count();
        return trParams(
            QStringLiteral("minutes_ago"),
            {{QStringLiteral("minutes"), QString::number(std::max<qint64>(1, minutes))}});
    }
    if (isEnglish()) {
        return pattern(time, QStringLiteral("h:mm a, MMM d"));
    }
    return skeleton(time, QStringLiteral("jm")) + QStringLiteral(", ") +
           skeleton(time, QStringLiteral("MMMd"));
}

QString TimeFormatter::formatFullDate(const DateTime& time) const
{
    return isEnglish() ? withOrdinalDay(pattern(time, QStringLiteral("d MMMM yyyy")), time.day())
                       : skeleton(time, QStringLiteral("yMMMMd"));
}

QString TimeFormatter::formatFullDateWithWeekDay(const DateTime& time) const
{
    if (isEnglish()) {
        return withOrdinalDay(pattern(time, QStringLiteral("EEEE, d MMMM yyyy")), time.day());
    }
    return skeleton(time, QStringLiteral("EEEE")) + QStringLiteral(", ") +
           skeleton(time, QStringLiteral("yMMMMd"));
}

QString TimeFormatter::formatDateTimeToHourAndDate(const DateTime& time) const
{
    if (isEnglish()) {
        return pattern(time, QStringLiteral("h:mm a 'on' MMMM")) + QLatin1Char(' ') +
               addOrdinalSuffix(time.day()) + QStringLiteral(", ") + QString::number(time.year());
    }
    return skeleton(time, QStringLiteral("jm")) + QStringLiteral(", ") +
           skeleton(time, QStringLiteral("yMMMMd"));
}

QString TimeFormatter::formatDuration(qint64 milliseconds)
{
    const qint64 totalSeconds = milliseconds / 1000;
    const qint64 hoursPart = totalSeconds / 3600;
    const qint64 totalMinutes = totalSeconds / 60;
    const QString seconds = QStringLiteral("%1").arg(totalSeconds % 60, 2, 10, QLatin1Char('0'));
    if (hoursPart == 0) {
        return QString::number(totalMinutes) + QLatin1Char(':') + seconds;
    }
    return QStringLiteral("%1").arg(hoursPart, 2, 10, QLatin1Char('0')) + QLatin1Char(':') +
           QString::number(totalMinutes % 60) + QLatin1Char(':') + seconds;
}

QString TimeFormatter::formatDurationToHoursAndMins(std::chrono::milliseconds duration)
{
    const qint64 minutes = std::chrono::duration_cast<std::chrono::minutes>(duration).count();
    return QString::number(minutes / 60) + QStringLiteral("hrs ") + QString::number(minutes % 60) +
           QStringLiteral("mins");
}

QString TimeFormatter::formatTimeElapsed(const DateTime& time) const
{
    const auto elapsed = now().difference(time);
    const qint64 seconds = std::chrono::duration_cast<std::chrono::seconds>(elapsed).count();
    if (seconds < 60) {
        return trParams(QStringLiteral("elapsed_seconds_ago"),
                        {{QStringLiteral("count"), QString::number(seconds)}});
    }
    if (seconds < 3600) {
        return countText(seconds / 60, "elapsed_minute_ago", "elapsed_minutes_ago");
    }
    if (seconds < 24 * 3600) {
        return countText(seconds / 3600, "elapsed_hour_ago", "elapsed_hours_ago");
    }
    return countText(seconds / (24 * 3600), "elapsed_day_ago", "elapsed_days_ago");
}

QString TimeFormatter::formatLifetimeSeconds(qint64 seconds)
{
    if (seconds < 1) {
        return trParams(QStringLiteral("seconds_count"),
                        {{QStringLiteral("count"), QStringLiteral("0")}});
    }
    if (seconds >= kSecondsPerYear) {
        return countText(seconds / kSecondsPerYear, "year_count", "years_count");
    }
    if (seconds >= 86'400) {
        return countText(seconds / 86'400, "day_count", "days_count");
    }
    if (seconds >= 3'600) {
        return countText(seconds / 3'600, "hour_count", "hours_count");
    }
    if (seconds < 60) {
        return countText(seconds, "second_count", "seconds_count");
    }
    return countText(seconds / 60, "minute_count", "minutes_count");
}

QString TamselDateTime::convertDateTimeToDateString(const DateTime& time, const QString& pattern,
                                                    const std::optional<QString>& locale)
{
    return formatWithPattern(time.toLocal(), toIcu(pattern),
                             locale.value_or(QStringLiteral("en_US")));
}

QString TamselDateTime::convertMillisecondsToDateString(const QString& pattern,
                                                        std::optional<qint64> epochMs,
                                                        const std::optional<QString>& locale)
{
    if (!epochMs) {
        return QString();
    }
    return convertDateTimeToDateString(DateTime::fromMillisecondsSinceEpoch(*epochMs), pattern,
                                       locale);
}

} // namespace ondrel
