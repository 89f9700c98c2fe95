#pragma once

#include "platform/async/completer.h"

#include <QHash>
#include <QList>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel {

// One pending result per key that is requested and not yet settled, whether it waits for its
// batch or is in flight. Every request for a tracked key shares its result.
template <class K, class V> class CompleterRouter
{
public:
    // The pending result of `key`, created when absent. Each call gives a fresh task awaiting
    // the same result.
    QCoro::Task<std::optional<V>> futureFor(const K& key)
    {
        auto it = m_pending.find(key);
        if (it == m_pending.end()) {
            it = m_pending.insert(key, Completer<std::optional<V>>());
        }
        return it->future();
    }

    bool isTracked(const K& key) const { return m_pending.contains(key); }

    // For each key in order: forgets its pending result and completes it with the key's value,
    // or with none when `values` lacks the key. A result already completed is left as it is.
    void settle(const QList<K>& keys, const QHash<K, V>& values)
    {
        for (const K& key : keys) {
            auto it = m_pending.find(key);
            if (it == m_pending.end()) {
                continue;
            }
            Completer<std::optional<V>> completer = *it;
            m_pending.erase(it);
            if (!completer.isCompleted()) {
                auto value = values.find(key);
                completer.complete(value == values.end() ? std::optional<V>()
                                                         : std::optional<V>(*value));
            }
        }
    }

    // Completes every pending result with none and forgets them all.
    void settleAllNull()
    {
        const auto pending = std::exchange(m_pending, {});
        for (Completer<std::optional<V>> completer : pending) {
            completer.complete(std::nullopt);
        }
    }

private:
    QHash<K, Completer<std::optional<V>>> m_pending;
};

} // namespace ondrel
