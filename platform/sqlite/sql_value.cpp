#include "platform/sqlite/sql_value.h"

namespace ondrel::sqlite {

std::optional<qint64> SqlValue::toInteger() const
{
    if (const auto* v = std::get_if<qint64>(&m_value)) {
        return *v;
    }
    return std::nullopt;
}

std::optional<double> SqlValue::toReal() const
{
    if (const auto* v = std::get_if<double>(&m_value)) {
        return *v;
    }
    if (const auto* v = std::get_if<qint64>(&m_value)) {
        return double(*v);
    }
    return std::nullopt;
}

std::optional<QString> SqlValue::toText() const
{
    if (const auto* v = std::get_if<QString>(&m_value)) {
        return *v;
    }
    return std::nullopt;
}

std::optional<QByteArray> SqlValue::toBlob() const
{
    if (const auto* v = std::get_if<QByteArray>(&m_value)) {
        return *v;
    }
    return std::nullopt;
}

QString SqlValue::typeName() const
{
    switch (m_value.index()) {
    case 0:
        return QStringLiteral("null");
    case 1:
        return QStringLiteral("integer");
    case 2:
        return QStringLiteral("real");
    case 3:
        return QStringLiteral("text");
    default:
        return QStringLiteral("blob");
    }
}

} // namespace ondrel::sqlite
