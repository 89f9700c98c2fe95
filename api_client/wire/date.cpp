#include "api_client/wire/date.h"

#include "domain/core/date_time.h"

#include <QRegularExpression>

namespace ondrel::wire {

QString Date::toString() const
{
    return QString::number(year) + QLatin1Char('-') +
           QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')) + QLatin1Char('-') +
           QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0'));
}

std::optional<Date> Date::parse(const QString& text)
{
    const std::optional<DateTime> parsed = DateTime::tryParse(text);
    if (!parsed) {
        return std::nullopt;
    }
    if (parsed->isUtc()) {
        const DateTime utc = parsed->toUtc();
        return Date{utc.year(), utc.month(), utc.day()};
    }
    // Without a zone the fields are taken as written, never through a local-time conversion
    // (local midnight may not exist on a day when the clocks change).
    static const QRegularExpression leading(QStringLiteral("^([+-]?\\d{4,})-?(\\d{2})-?(\\d{2})"));
    const QRegularExpressionMatch match = leading.match(text.trimmed());
    if (match.hasMatch()) {
        return Date{match.captured(1).toInt(), match.captured(2).toInt(),
                    match.captured(3).toInt()};
    }
    return Date{parsed->year(), parsed->month(), parsed->day()};
}

unsigned Date::hash() const
{
    return static_cast<unsigned>(year) ^ static_cast<unsigned>(month) ^ static_cast<unsigned>(day);
}

} // namespace ondrel::wire
