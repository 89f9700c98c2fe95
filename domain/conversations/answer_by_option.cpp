#include "domain/conversations/answer_by_option.h"

#include "platform/async/clock.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace ondrel {

namespace {

QDate today(const Clock& clock)
{
    return DateTime::now(clock).toQDateTime().toLocalTime().date();
}

// A local date at a whole hour.
DateTime at(const QDate& date, int hour)
{
    return DateTime::local(date.year(), date.month(), date.day(), hour).value_or(DateTime());
}

} // namespace

LaterOption getLaterOption(const DateTime& time, const Clock& clock)
{
    const QDate day = today(clock);
    const QDate tomorrow = day.addDays(1);
    const DateTime todayAfternoon = at(day, 16);
    const DateTime tomorrowMorning = at(tomorrow, 6);
    const DateTime tomorrowAfternoon = at(tomorrow, 16);
    if (time.isBefore(todayAfternoon)) {
        return LaterOption::laterToday;
    }
    if (time.isAfter(todayAfternoon) && time.isBefore(tomorrowMorning)) {
        return LaterOption::tomorrowMorning;
    }
    if (time.isAfter(tomorrowMorning) && time.isBefore(tomorrowAfternoon)) {
        return LaterOption::tomorrowNight;
    }
    return LaterOption::hide;
}

DateTime getDateTime(AnswerByOption option, const std::optional<DateTime>& endDate,
                     const Clock& clock)
{
    const DateTime now = DateTime::now(clock);
    switch (option) {
    case AnswerByOption::urgent:
    case AnswerByOption::custom:
        return now.add(std::chrono::hours(1));
    case AnswerByOption::later: {
        const QDate day = today(clock);
        switch (getLaterOption(endDate.value_or(now), clock)) {
        case LaterOption::laterToday:
            return at(day, 20);
        case LaterOption::tomorrowMorning:
            return at(day.addDays(1), 10);
        case LaterOption::tomorrowNight:
        case LaterOption::hide:
            return at(day.addDays(1), 20);
        }
        break;
    }
    case AnswerByOption::inFewDays: {
        QDate day = today(clock).addDays(3);
        if (day.dayOfWeek() == Qt::Saturday) {
            day = day.addDays(2);
        } else if (day.dayOfWeek() == Qt::Sunday) {
            day = day.addDays(1);
        }
        return at(day, 20);
    }
    }
    return now;
}

} // namespace ondrel
