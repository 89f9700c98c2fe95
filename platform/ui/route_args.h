#pragma once

#include <QString>
#include <any>
#include <map>
#include <optional>
#include <utility>

namespace ondrel::ui {

// The objects a route hands its screen unchanged: named values of any type (a record, a flag, a
// callback such as "redirect_to") and, for a route that takes one whole object, `object`.
// Nothing is converted: `get<T>` answers only a value stored as exactly T.
class RouteArgs
{
public:
    RouteArgs() = default;

    template <typename T> RouteArgs& set(const QString& key, T value)
    {
        m_values[key] = std::any(std::move(value));
        return *this;
    }
    // Keeps the key with no value ("tab_index": absent is not the same as a missing key).
    RouteArgs& setAbsent(const QString& key)
    {
        m_values[key] = std::any();
        return *this;
    }
    // Every value of `other` over this one's.
    RouteArgs& merge(const RouteArgs& other)
    {
        for (const auto& [key, value] : other.m_values) {
            m_values[key] = value;
        }
        return *this;
    }

    bool has(const QString& key) const { return m_values.contains(key); }
    bool isEmpty() const { return m_values.empty() && !m_object.has_value(); }
    // The value under `key` when it is a T; nothing when the key is missing, absent or another
    // type.
    template <typename T> std::optional<T> get(const QString& key) const
    {
        const auto found = m_values.find(key);
        if (found == m_values.end()) {
            return std::nullopt;
        }
        if (const T* value = std::any_cast<T>(&found->second)) {
            return *value;
        }
        return std::nullopt;
    }
    const std::map<QString, std::any>& values() const { return m_values; }

    template <typename T> RouteArgs& setObject(T value)
    {
        m_object = std::any(std::move(value));
        return *this;
    }
    template <typename T> std::optional<T> object() const
    {
        if (const T* value = std::any_cast<T>(&m_object)) {
            return *value;
        }
        return std::nullopt;
    }

private:
    std::map<QString, std::any> m_values;
    std::any m_object;
};

} // namespace ondrel::ui
