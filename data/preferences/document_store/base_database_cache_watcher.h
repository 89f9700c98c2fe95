#pragma once

#include "data/preferences/store_failure.h"
#include "domain/core/logger_factory.h"
#include "domain/core/result.h"
#include "platform/async/clock.h"
#include "platform/async/completer.h"
#include "platform/async/stream.h"
#include "platform/docstore/document_database.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <concepts>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <utility>
#include <vector>

namespace ondrel {

// An in-memory copy of one document store's records, converted to the feature's record type T
// and kept current from the store's change listener. Reads are answered from memory where they
// can be: after the first full load `readAll` answers the prebuilt list without touching the
// store, and `readByIds` reads only the keys it does not hold, in one batched read. Live streams
// of all records, one record or a set of records go through the cache too.
//
// Until primed the cache follows only the records it already holds. `clearCache` empties it (a
// load running at that moment is thrown away); with `keepWarmState` it stays primed over the empty
// cache, for a data source that has just emptied the store itself.
//
// The mapper converts a stored value; a value it cannot convert (nothing) is left out and logged.
// The clock times the first full load for the log and must outlive the watcher.
template <typename T> class BaseDatabaseCacheWatcher
{
public:
    using Mapper = std::function<std::optional<T>(const QString& key, const docstore::Json& value)>;

    BaseDatabaseCacheWatcher(docstore::DocumentDatabase database, Mapper mapper, QString storeName,
                             const Clock& clock)
        : m_state(std::make_shared<State>(clock))
    {
        m_state->database = std::move(database);
        m_state->mapper = std::move(mapper);
        m_state->store = std::move(storeName);
        m_state->logger = LoggerFactory::getLogger(QStringLiteral("BaseDatabaseCacheWatcher"));
        std::weak_ptr<State> weak = m_state;
        m_state->listener = m_state->database.addChangeListener(
            m_state->store, [weak](const std::vector<docstore::RecordChange>& changes) {
                if (auto state = weak.lock()) {
                    state->onChanges(changes);
                }
            });
    }

    QCoro::Task<Result<std::optional<T>>> read(QString id)
    {
        return readIn(m_state, std::move(id));
    }
    QCoro::Task<Result<QList<T>>> readAll() { return readAllIn(m_state); }
    QCoro::Task<VoidResult> primeAll() { return primeIn(m_state); }
    std::optional<T> peek(const QString& id) const
    {
        return id.isEmpty() ? std::nullopt : m_state->cached(id);
    }
    // In the order of `ids`, skipping ids without a record (an id given twice is answered twice).
    QCoro::Task<Result<QList<T>>> readByIds(QStringList ids,
                                            std::vector<docstore::Record> prefetchedRecords = {})
    {
        return readByIdsIn(m_state, std::move(ids), std::move(prefetchedRecords));
    }
    QCoro::Task<Result<QList<T>>> readByFilter(docstore::Finder finder)
    {
        return readByFilterIn(m_state, std::move(finder));
    }
    // A copy of the cache, in the order the records entered it.
    std::vector<std::pair<QString, T>> cache() const
    {
        return {m_state->entries.begin(), m_state->entries.end()};
    }
    void clearCache(bool keepWarmState = false) { m_state->clear(keepWarmState); }
    bool isPrimed() const { return m_state->primed; }

    // Every record, in the store's order, whenever the store changes.
    Stream<QList<T>> watchAll()
    {
        std::weak_ptr<State> weak = m_state;
        return m_state->database.watchQuery(m_state->store, docstore::Finder{})
            .map([weak](const std::vector<docstore::Record>& records) {
                auto state = weak.lock();
                return state ? state->convertAll(records) : QList<T>{};
            });
    }

    // The record now, then after each change; nothing while it does not exist.
    Stream<std::optional<T>> watchById(QString id)
    {
        using Value = std::optional<T>;
        if (id.isEmpty()) {
            return just<Value>(std::nullopt);
        }
        std::weak_ptr<State> weak = m_state;
        Stream<Value> converted =
            m_state->database.watchRecord(m_state->store, id)
                .map([weak](const std::optional<docstore::Record>& record) -> Value {
                    auto state = weak.lock();
                    if (!state || !record) {
                        return std::nullopt;
                    }
                    return state->convert(*record);
                });
        const std::optional<T> cached = m_state->cached(id);
        if (!cached) {
            return converted;
        }
        // The engine's first state is the cached one: answer it at once, and do not repeat it.
        return ::ondrel::detail::makeStream<Value>(
            [converted, cached](const std::shared_ptr<::ondrel::detail::Sink<Value>>& sink) {
                struct Progress
                {
                    bool sawPresent = false;
                    Value last;
                };
                auto progress = std::make_shared<Progress>();
                progress->last = cached;
                const auto loop = ::ondrel::detail::LoopPoster::current();
                std::weak_ptr<::ondrel::detail::Sink<Value>> weakSink = sink;
                loop.post([weakSink, cached] {
                    if (auto target = weakSink.lock()) {
                        target->deliver(Value(cached));
                    }
                });
                ::ondrel::detail::pipe<Value, Value>(
                    converted, sink,
                    [progress](::ondrel::detail::Sink<Value>& down, const Value& value) {
                        if (!value && !progress->sawPresent) {
                            return;
                        }
                        if (value) {
                            progress->sawPresent = true;
                        }
                        if (sameValue(value, progress->last)) {
                            return;
                        }
                        progress->last = value;
                        down.deliver(value);
                    });
            });
    }

    // The records of `ids` (empty ids dropped, repeats taken once) whenever one changes: one id
    // follows `watchById`; several follow a query and come in the store's order.
    Stream<QList<T>> watchByIds(QStringList ids)
    {
        QStringList wanted;
        QSet<QString> seen;
        for (const QString& id : ids) {
            if (!id.isEmpty() && !seen.contains(id)) {
                seen.insert(id);
                wanted.push_back(id);
            }
        }
        if (wanted.isEmpty()) {
            return just<QList<T>>(QList<T>{});
        }
        if (wanted.size() == 1) {
            return watchById(wanted.front()).map([](const std::optional<T>& value) {
                return value ? QList<T>{*value} : QList<T>{};
            });
        }
        std::weak_ptr<State> weak = m_state;
        return m_state->database.watchQuery(m_state->store, docstore::Finder::keysIn(wanted))
            .map([weak](const std::vector<docstore::Record>& records) {
                auto state = weak.lock();
                return state ? state->convertAll(records) : QList<T>{};
            });
    }

private:
    struct State
    {
        explicit State(const Clock& time) : clock(time) {}

        const Clock& clock;
        docstore::DocumentDatabase database;
        QString store;
        Mapper mapper;
        std::shared_ptr<OndrelLogger> logger;
        docstore::ChangeListener listener;

        std::list<std::pair<QString, T>> entries;
        QHash<QString, typename std::list<std::pair<QString, T>>::iterator> index;
        QList<T> cachedList;
        bool primed = false;
        int generation = 0;
        quint64 primeId = 0;
        std::optional<std::pair<quint64, Completer<>>> primeInFlight;

        std::optional<T> cached(const QString& key) const
        {
            const auto found = index.constFind(key);
            return found == index.constEnd() ? std::nullopt : std::optional<T>((*found)->second);
        }
        void put(const QString& key, T value)
        {
            if (const auto found = index.find(key); found != index.end()) {
                (*found)->second = std::move(value);
                return;
            }
            entries.emplace_back(key, std::move(value));
            index.insert(key, std::prev(entries.end()));
        }
        bool erase(const QString& key)
        {
            const auto found = index.find(key);
            if (found == index.end()) {
                return false;
            }
            entries.erase(*found);
            index.erase(found);
            return true;
        }
        void rebuild()
        {
            QList<T> list;
            list.reserve(static_cast<qsizetype>(entries.size()));
            for (const auto& entry : entries) {
                list.push_back(entry.second);
            }
            cachedList = std::move(list);
        }
        std::optional<T> map(const QString& key, const docstore::Json& value)
        {
            std::optional<T> mapped;
            try {
                mapped = mapper(key, value);
            } catch (const std::exception& e) {
                logger->w(QStringLiteral("Unreadable record in %1: %2").arg(store, key), {.ex = e});
                return std::nullopt;
            }
            if (!mapped) {
                logger->w(QStringLiteral("Unreadable record in %1: %2").arg(store, key));
            }
            return mapped;
        }
        // A record of a live stream: the cached value when there is one, else converted and kept
        // (the list is rebuilt by whoever changes it next).
        std::optional<T> convert(const docstore::Record& record)
        {
            if (auto hit = cached(record.key)) {
                return hit;
            }
            std::optional<T> mapped = map(record.key, record.json());
            if (mapped) {
                put(record.key, *mapped);
            }
            return mapped;
        }
        QList<T> convertAll(const std::vector<docstore::Record>& records)
        {
            QList<T> list;
            for (const docstore::Record& record : records) {
                if (auto value = convert(record)) {
                    list.push_back(std::move(*value));
                }
            }
            return list;
        }
        void clear(bool keepWarmState)
        {
            ++generation;
            entries.clear();
            index.clear();
            cachedList.clear();
            if (!keepWarmState) {
                primed = false;
            }
            if (primeInFlight) {
                primeInFlight->second.complete();
                primeInFlight.reset();
            }
        }
        void onChanges(const std::vector<docstore::RecordChange>& changes)
        {
            bool touched = false;
            for (const docstore::RecordChange& change : changes) {
                if (!change.newValue) {
                    touched = erase(change.key) || touched;
                    continue;
                }
                if (!primed && !index.contains(change.key)) {
                    continue;
                }
                if (auto mapped = map(change.key, *change.newValue)) {
                    put(change.key, std::move(*mapped));
                } else {
                    erase(change.key);
                }
                touched = true;
            }
            if (touched) {
                rebuild();
            }
        }
    };

    template <typename V> static Stream<V> just(V value)
    {
        return ::ondrel::detail::makeStream<V>(
            [value](const std::shared_ptr<::ondrel::detail::Sink<V>>& sink) {
                std::weak_ptr<::ondrel::detail::Sink<V>> weakSink = sink;
                ::ondrel::detail::LoopPoster::current().post([weakSink, value] {
                    if (auto target = weakSink.lock()) {
                        target->deliver(value);
                        target->complete();
                    }
                });
            });
    }

    static bool sameValue(const std::optional<T>& a, const std::optional<T>& b)
    {
        if constexpr (std::equality_comparable<T>) {
            return a == b;
        } else {
            return false;
        }
    }

    static QCoro::Task<VoidResult> primeIn(std::shared_ptr<State> state)
    {
        if (state->primed) {
            co_return std::nullopt;
        }
        if (state->primeInFlight) {
            Completer<> other = state->primeInFlight->second;
            co_await other.future();
            co_return std::nullopt;
        }
        const quint64 id = ++state->primeId;
        Completer<> done;
        state->primeInFlight.emplace(id, done);
        auto release = [&] {
            done.complete();
            if (state->primeInFlight && state->primeInFlight->first == id) {
                state->primeInFlight.reset();
            }
        };
        const std::chrono::microseconds started = state->clock.elapsed();
        const int generation = state->generation;

        docstore::StoreResult<std::vector<docstore::Record>> records =
            co_await state->database.getAll(state->store);
        if (!records) {
            release();
            co_return toOndrelError(records.error());
        }
        if (state->generation != generation) {
            release();
            co_return std::nullopt;
        }
        state->entries.clear();
        state->index.clear();
        for (const docstore::Record& record : *records) {
            if (auto mapped = state->map(record.key, record.json())) {
                state->put(record.key, std::move(*mapped));
            }
        }
        state->primed = true;
        state->rebuild();
        state->logger->d(
            QStringLiteral(
                "PT_BaseDatabaseCacheWatcher.primeAll complete table=%1 count=%2 duration=%3ms")
                .arg(state->store)
                .arg(state->entries.size())
                .arg(std::chrono::duration_cast<std::chrono::milliseconds>(state->clock.elapsed() -
                                                                           started)
                         .count()));
        release();
        co_return std::nullopt;
    }

    static QCoro::Task<Result<QList<T>>> readAllIn(std::shared_ptr<State> state)
    {
        if (VoidResult failed = co_await primeIn(state)) {
            co_return failure(*failed);
        }
        // A copy: QCoro moves from an lvalue handed to co_return when it converts it.
        co_return QList<T>(state->cachedList);
    }

    static QCoro::Task<Result<std::optional<T>>> readIn(std::shared_ptr<State> state, QString id)
    {
        if (id.isEmpty()) {
            co_return std::optional<T>{};
        }
        if (auto hit = state->cached(id)) {
            co_return hit;
        }
        docstore::StoreResult<std::optional<docstore::Record>> record =
            co_await state->database.get(state->store, id);
        if (!record) {
            co_return failure(toOndrelError(record.error()));
        }
        if (!*record) {
            co_return std::optional<T>{};
        }
        std::optional<T> mapped = state->map(id, (**record).json());
        if (mapped) {
            state->put(id, *mapped);
            state->rebuild();
        }
        co_return mapped;
    }

    static QCoro::Task<Result<QList<T>>> readByIdsIn(std::shared_ptr<State> state, QStringList ids,
                                                     std::vector<docstore::Record> prefetched)
    {
        if (ids.isEmpty()) {
            co_return QList<T>{};
        }
        QStringList missing;
        QSet<QString> missingSet;
        for (const QString& id : ids) {
            if (!state->index.contains(id) && !missingSet.contains(id)) {
                missingSet.insert(id);
                missing.push_back(id);
            }
        }
        bool cachedAny = false;
        if (!missing.isEmpty() && !prefetched.empty()) {
            for (const docstore::Record& record : prefetched) {
                if (!missingSet.contains(record.key)) {
                    continue;
                }
                if (auto mapped = state->map(record.key, record.json())) {
                    state->put(record.key, std::move(*mapped));
                    cachedAny = true;
                }
                missingSet.remove(record.key);
                missing.removeOne(record.key);
                if (missing.isEmpty()) {
                    break;
                }
            }
        }
        if (!missing.isEmpty()) {
            auto found = co_await state->database.getMany(state->store, missing);
            if (!found) {
                co_return failure(toOndrelError(found.error()));
            }
            for (const std::optional<docstore::Record>& record : *found) {
                if (!record) {
                    continue;
                }
                if (auto mapped = state->map(record->key, record->json())) {
                    state->put(record->key, std::move(*mapped));
                    cachedAny = true;
                }
            }
        }
        if (cachedAny) {
            state->rebuild();
        }
        QList<T> answer;
        for (const QString& id : ids) {
            if (auto hit = state->cached(id)) {
                answer.push_back(std::move(*hit));
            }
        }
        co_return answer;
    }

    static QCoro::Task<Result<QList<T>>> readByFilterIn(std::shared_ptr<State> state,
                                                        docstore::Finder finder)
    {
        auto records = co_await state->database.find(state->store, std::move(finder));
        if (!records) {
            co_return failure(toOndrelError(records.error()));
        }
        QStringList keys;
        for (const docstore::Record& record : *records) {
            keys.push_back(record.key);
        }
        co_return co_await readByIdsIn(state, std::move(keys), std::move(*records));
    }

    std::shared_ptr<State> m_state;
};

} // namespace ondrel
