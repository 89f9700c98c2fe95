#include "app/core/utils/text_extensions.h"

#include "domain/messages/message_text.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace ondrel {

TextEditingValue
LowercaseNoSpaceInputFormatter::formatEditUpdate(const TextEditingValue& /*oldValue*/,
                                                 const TextEditingValue& newValue) const
{
    const QString text = QString(newValue.text).remove(QLatin1Char(' ')).toLower();
    const TextSelection selection =
        updateCursorPosition(text, TextSelection{newValue.cursor, newValue.cursor});
    return TextEditingValue{.text = text, .cursor = selection.extent};
}

TextSelection LowercaseNoSpaceInputFormatter::updateCursorPosition(const QString& text,
                                                                   TextSelection selection)
{
    const qsizetype length = text.size();
    return TextSelection{.base = std::clamp<qsizetype>(selection.base, 0, length),
                         .extent = std::clamp<qsizetype>(selection.extent, 0, length)};
}

bool TamselValidators::isValidMongoObjectId(const std::optional<QString>& text)
{
    if (!text || text->isEmpty()) {
        return false;
    }
    static const QRegularExpression pattern(QStringLiteral("^[0-9a-fA-F]{24}$"));
    // "$" would also accept a final line feed; the id must be exactly the 24 digits.
    return text->size() == 24 && pattern.match(*text).hasMatch();
}

bool TamselValidators::isEmpty(const std::optional<QString>& text)
{
    return text && !text->isEmpty();
}

QString IntExtensions::toKFormat(std::optional<qint64> value)
{
    if (!value) {
        return QString();
    }
    if (*value < 1000) {
        return QString::number(*value);
    }
    if (*value < 10000) {
        return QString::number(static_cast<double>(*value) / 1000.0, 'f', 1) + QLatin1Char('K');
    }
    return QString::number(static_cast<qint64>(std::round(static_cast<double>(*value) / 1000.0))) +
           QLatin1Char('K');
}

QString StringExtension::capitalizeFirstLetter(const QString& text)
{
    return message_text::capitalizeFirstLetter(text);
}

bool StringExtension::isWord(const QString& text)
{
    for (const QChar c : text) {
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
            (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))) {
            return true;
        }
    }
    return false;
}

QString StringExtension::useCorrectEllipsis(const QString& text)
{
    return QString(text).replace(QLatin1Char(' '), QStringLiteral("\u200B "));
}

bool DateOnlyCompare::isSameDate(const DateTime& date, const DateTime& other)
{
    return date.year() == other.year() && date.month() == other.month() &&
           date.day() == other.day();
}

} // namespace ondrel
