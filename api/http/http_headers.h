#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace ondrel {

// Header fields of a request or an answer. Names compare without regard to case, as HTTP says;
// the first spelling given is kept for sending. A name may hold several values (an answer's
// repeated fields); `value` joins them with ", ".
class HttpHeaders
{
public:
    bool has(const QString& name) const;
    std::optional<QString> value(const QString& name) const;
    QStringList values(const QString& name) const;

    // Replaces every value of the name by this one.
    void set(const QString& name, const QString& value);
    // Adds the value only when the name is not there yet; answers whether it was added.
    bool setIfAbsent(const QString& name, const QString& value);
    // Adds one more value under the name (answers with repeated fields).
    void add(const QString& name, const QString& value);
    void remove(const QString& name);

    // Every name once, in the order of first appearance, with its values.
    const std::vector<std::pair<QString, QStringList>>& entries() const { return m_entries; }
    bool isEmpty() const { return m_entries.empty(); }
    std::size_t size() const { return m_entries.size(); }

    bool operator==(const HttpHeaders&) const = default;

private:
    std::vector<std::pair<QString, QStringList>>::iterator find(const QString& name);
    std::vector<std::pair<QString, QStringList>>::const_iterator find(const QString& name) const;

    std::vector<std::pair<QString, QStringList>> m_entries;
};

} // namespace ondrel
