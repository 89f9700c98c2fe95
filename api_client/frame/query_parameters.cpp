#include "api_client/frame/query_parameters.h"

namespace ondrel::api_client {

QueryParameters& QueryParameters::add(const QString& key, const QString& value)
{
    m_entries.append({key, QStringList{value}});
    return *this;
}

QueryParameters& QueryParameters::add(const QString& key, const char* value)
{
    return add(key, QString::fromUtf8(value));
}

QueryParameters& QueryParameters::add(const QString& key, qint64 value)
{
    return add(key, QString::number(value));
}

QueryParameters& QueryParameters::add(const QString& key, int value)
{
    return add(key, QString::number(value));
}

QueryParameters& QueryParameters::add(const QString& key, bool value)
{
    return add(key, value ? QStringLiteral("true") : QStringLiteral("false"));
}

void QueryParameters::addResult(const QString& key, wire::WireResult<QString> value)
{
    if (!value) {
        keepError(std::move(value.error()));
        return;
    }
    m_entries.append({key, QStringList{*value}});
}

void QueryParameters::keepError(wire::WireError error)
{
    if (!m_error) {
        m_error = std::move(error);
    }
}

} // namespace ondrel::api_client
