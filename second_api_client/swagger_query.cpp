#include "second_api_client/swagger_query.h"

#include <QLocale>
#include <cmath>

namespace ondrel::second_api_client {

SwaggerQuery& SwaggerQuery::addText(const QString& key, std::optional<QString> value)
{
    m_entries.append({key, value ? std::optional<QStringList>(QStringList{*value}) : std::nullopt});
    return *this;
}

SwaggerQuery& SwaggerQuery::addBool(const QString& key, std::optional<bool> value)
{
    return addText(key, value ? std::optional<QString>(*value ? QStringLiteral("true")
                                                              : QStringLiteral("false"))
                              : std::nullopt);
}

SwaggerQuery& SwaggerQuery::addInteger(const QString& key, std::optional<qint64> value)
{
    return addText(key, value ? std::optional<QString>(QString::number(*value)) : std::nullopt);
}

SwaggerQuery& SwaggerQuery::addReal(const QString& key, std::optional<double> value)
{
    return addText(key, value ? std::optional<QString>(realArgument(*value)) : std::nullopt);
}

SwaggerQuery& SwaggerQuery::addList(const QString& key, std::optional<QStringList> values)
{
    m_entries.append({key, std::move(values)});
    return *this;
}

QList<QPair<QString, QStringList>> SwaggerQuery::toRequestQuery() const
{
    QList<QPair<QString, QStringList>> query;
    for (const Entry& entry : m_entries) {
        if (entry.values && !entry.values->isEmpty()) {
            query.append({entry.key, *entry.values});
        }
    }
    return query;
}

QString realArgument(double value)
{
    if (std::isnan(value)) {
        return QStringLiteral("NaN");
    }
    if (std::isinf(value)) {
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    }
    const double magnitude = std::fabs(value);
    // Plain decimals between 1e-6 and 1e21, exponent form outside, whole values keeping ".0".
    if (value == 0 || (magnitude >= 1e-6 && magnitude < 1e21)) {
        QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
        if (!text.contains(QLatin1Char('.'))) {
            text += QStringLiteral(".0");
        }
        return text;
    }
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

} // namespace ondrel::second_api_client
