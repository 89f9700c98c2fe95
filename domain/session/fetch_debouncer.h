#pragma once

#include "domain/core/result.h"
#include "domain/session/batch_scheduler.h"
#include "domain/session/completer_router.h"
#include "platform/async/detached.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel {

// Turns many single requests by key into few batched fetches. Each caller gets a pending result
// at once; requests for a key that is pending or in flight share one result and cause no second
// fetch; the keys collected while the scheduler waits are fetched together (split into groups
// when asked), and every caller's result is completed from its batch's answer. A failed batch
// completes its callers with no value; only `onError` sees the failure.
//
// Everything runs on the event loop. Fetches in flight keep the shared state alive, so the
// debouncer may be destroyed at any time; destroying it disposes it.
template <class K, class V> class FetchDebouncer
{
public:
    // Answers the values of the keys it has; a key missing from the map gets no value.
    using Fetch = std::function<QCoro::Task<Result<QHash<K, V>>>(QList<K>)>;
    // Splits the keys of one flush into lists fetched separately.
    using Group = std::function<QList<QList<K>>(const QList<K>&)>;
    // Sees the failure of a group's fetch (with its stack trace, when it has one).
    using OnError = std::function<void(const OndrelError&)>;

    struct Options
    {
        Fetch fetch = {};
        std::unique_ptr<BatchScheduler> scheduler = {};
        Group group = {};
        OnError onError = {};
    };

    explicit FetchDebouncer(Options options)
        : m_state(std::make_shared<State>()), m_scheduler(std::move(options.scheduler))
    {
        m_state->fetch = std::move(options.fetch);
        m_state->group = std::move(options.group);
        m_state->onError = std::move(options.onError);
    }
    FetchDebouncer(const FetchDebouncer&) = delete;
    FetchDebouncer& operator=(const FetchDebouncer&) = delete;
    ~FetchDebouncer() { dispose(); }

    QCoro::Task<std::optional<V>> request(const K& key)
    {
        if (!m_state->router.isTracked(key)) {
            if (!m_state->pendingSet.contains(key)) {
                m_state->pendingSet.insert(key);
                m_state->pendingKeys.append(key);
            }
            std::weak_ptr<State> weak = m_state;
            m_scheduler->onRequest([weak] {
                if (auto state = weak.lock()) {
                    flush(state);
                }
            });
        }
        return m_state->router.futureFor(key);
    }

    // A request whose result nobody needs (warming a cache).
    void prefetch(const K& key) { request(key); }

    // Cancels the scheduled flush, forgets the pending keys and completes every tracked key with
    // no value. Fetches still in flight are then ignored; later requests start new cycles.
    void dispose()
    {
        m_scheduler->cancel();
        m_state->pendingKeys.clear();
        m_state->pendingSet.clear();
        ++m_state->generation;
        m_state->router.settleAllNull();
    }

private:
    struct State
    {
        Fetch fetch = {};
        Group group = {};
        OnError onError = {};
        // Requested and not yet flushed, in request order.
        QList<K> pendingKeys = {};
        QSet<K> pendingSet = {};
        CompleterRouter<K, V> router = {};
        // Moves on at each dispose, so a batch that was in flight settles nothing afterwards.
        std::uint64_t generation = 0;
    };

    static void flush(const std::shared_ptr<State>& state)
    {
        if (state->pendingKeys.isEmpty()) {
            return;
        }
        QList<K> keys = std::exchange(state->pendingKeys, {});
        state->pendingSet.clear();
        const QList<QList<K>> groups = state->group ? state->group(keys) : QList<QList<K>>{keys};
        for (const QList<K>& group : groups) {
            if (!group.isEmpty()) {
                runDetached(fetchGroup(state, group, state->generation),
                            QStringLiteral("FetchDebouncer group fetch"));
            }
        }
    }

    static QCoro::Task<void> fetchGroup(std::shared_ptr<State> state, QList<K> group,
                                        std::uint64_t generation)
    {
        std::optional<Result<QHash<K, V>>> answer = {};
        try {
            answer.emplace(co_await state->fetch(group));
        } catch (...) {
            answer.emplace(failure(OndrelError::fromCurrentException()));
        }
        if (!*answer && state->onError) {
            state->onError(answer->error());
        }
        if (generation != state->generation) {
            co_return;
        }
        state->router.settle(group, *answer ? **answer : QHash<K, V>());
    }

    std::shared_ptr<State> m_state;
    std::unique_ptr<BatchScheduler> m_scheduler;
};

} // namespace ondrel
