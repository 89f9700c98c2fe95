#include "api/http/http_headers.h"

#include <algorithm>

namespace ondrel {

std::vector<std::pair<QString, QStringList>>::iterator HttpHeaders::find(const QString& name)
{
    return std::find_if(m_entries.begin(), m_entries.end(), [&](const auto& entry) {
        return entry.first.compare(name, Qt::CaseInsensitive) == 0;
    });
}

std::vector<std::pair<QString, QStringList>>::const_iterator
HttpHeaders::find(const QString& name) const
{
    return std::find_if(m_entries.begin(), m_entries.end(), [&](const auto& entry) {
        return entry.first.compare(name, Qt::CaseInsensitive) == 0;
    });
}

bool HttpHeaders::has(const QString& name) const
{
    return find(name) != m_entries.end();
}

std::optional<QString> HttpHeaders::value(const QString& name) const
{
    const auto it = find(name);
    if (it == m_entries.end()) {
        return std::nullopt;
    }
    return it->second.join(QStringLiteral(", "));
}

QStringList HttpHeaders::values(const QString& name) const
{
    const auto it = find(name);
    return it == m_entries.end() ? QStringList{} : it->second;
}

void HttpHeaders::set(const QString& name, const QString& value)
{
    const auto it = find(name);
    if (it == m_entries.end()) {
        m_entries.emplace_back(name, QStringList{value});
    } else {
        it->second = QStringList{value};
    }
}

bool HttpHeaders::setIfAbsent(const QString& name, const QString& value)
{
    if (has(name)) {
        return false;
    }
    m_entries.emplace_back(name, QStringList{value});
    return true;
}

void HttpHeaders::add(const QString& name, const QString& value)
{
    const auto it = find(name);
    if (it == m_entries.end()) {
        m_entries.emplace_back(name, QStringList{value});
    } else {
        it->second.append(value);
    }
}

void HttpHeaders::remove(const QString& name)
{
    std::erase_if(m_entries, [&](const auto& entry) {
        return entry.first.compare(name, Qt::CaseInsensitive) == 0;
    });
}

} // namespace ondrel
