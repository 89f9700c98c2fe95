#pragma once

#include <QHash>
#include <QList>

namespace ondrel {

// A map that keeps the order in which its keys were first inserted: putting a key again replaces
// its value in place. Equal to another with the same entries in the same order.
template <class K, class V> class OrderedMap
{
public:
    void insert(const K& key, V value)
    {
        if (!m_values.contains(key)) {
            m_keys.append(key);
        }
        m_values.insert(key, std::move(value));
    }
    bool contains(const K& key) const { return m_values.contains(key); }
    // The value of `key`, or a default value.
    V value(const K& key) const { return m_values.value(key); }
    const V* find(const K& key) const
    {
        const auto it = m_values.constFind(key);
        return it == m_values.cend() ? nullptr : &*it;
    }
    const QList<K>& keys() const { return m_keys; }
    QList<V> values() const
    {
        QList<V> out;
        out.reserve(m_keys.size());
        for (const K& key : m_keys) {
            out.append(m_values.value(key));
        }
        return out;
    }
    qsizetype size() const { return m_keys.size(); }
    bool isEmpty() const { return m_keys.isEmpty(); }

    bool operator==(const OrderedMap& other) const
    {
        return m_keys == other.m_keys && m_values == other.m_values;
    }

private:
    QList<K> m_keys;
    QHash<K, V> m_values;
};

} // namespace ondrel
