#pragma once

#include "platform/async/detached.h"
#include "platform/async/stream.h"
#include "platform/sqlite/database.h"

#include <QHash>
#include <QStringList>
#include <expected>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace ondrel::sqlite {

// Shared per-id watches over a set of tables. All watched ids are read together in passes, in
// slices of at most 500 ids per query, each id once per pass; listeners of one id share one
// entry and one read. A listener is answered at its first read and afterwards only when its row
// really changed (`isSame`), so a write that leaves a watched row as it was produces no event.
// Event loop only.
//
// `Raw` is what `readMany` answers per id (a row or a bundle of rows); `Value` what listeners get.
template <typename Raw, typename Value>
class DriftWatchByIdRegistry
    : public std::enable_shared_from_this<DriftWatchByIdRegistry<Raw, Value>>
{
public:
    static constexpr int maxIdsPerQuery = 500;

    // None when the row does not exist; an error for a failed read or mapping.
    using Event = std::expected<std::optional<Value>, SqliteError>;
    // Ids without a row are absent from the answer.
    using ReadMany = std::function<QCoro::Task<SqlResult<QHash<QString, Raw>>>(QStringList ids)>;
    using Mapper = std::function<SqlResult<Value>(const Raw&)>;
    using IsSame = std::function<bool(const Raw&, const Raw&)>;
    // Run after a pass gave a listener of `id` its first value (when not none); an error it
    // answers goes to that id's listeners.
    using OnAnswered = std::function<std::optional<SqliteError>(const QString& id, const Value&)>;

    struct Options
    {
        IsSame isSame; // default: ==
        OnAnswered onAnswered;
        std::function<void()> onPassStarted;
        std::function<void()> onPassFinished; // also after a failed pass
    };

    static std::shared_ptr<DriftWatchByIdRegistry> create(std::shared_ptr<Database> database,
                                                          Mapper mapper, ReadMany readMany,
                                                          QStringList tables, Options options = {})
    {
        return std::shared_ptr<DriftWatchByIdRegistry>(
            new DriftWatchByIdRegistry(std::move(database), std::move(mapper), std::move(readMany),
                                       std::move(tables), std::move(options)));
    }

    // Every listen of the returned stream is a listener of its own; cancelling it detaches only
    // that listener.
    Stream<Event> watch(QString id)
    {
        std::weak_ptr<DriftWatchByIdRegistry> weak = this->weak_from_this();
        return ondrel::detail::makeStream<Event>(
            [weak, id](const std::shared_ptr<ondrel::detail::Sink<Event>>& sink) {
                auto self = weak.lock();
                if (!self) {
                    ondrel::detail::completeLater(sink);
                    return;
                }
                auto listener = std::make_shared<Listener>();
                listener->sink = sink;
                self->join(id, listener);
                sink->hold(std::shared_ptr<void>(nullptr, [weak, id, listener](void*) {
                    if (auto registry = weak.lock()) {
                        registry->leave(id, listener);
                    }
                }));
            });
    }

    int watchedIdCount() const { return int(m_entries.size()); }
    bool isSubscribedToTables() const { return m_tableChanges.isActive(); }
    quint64 passCount() const { return m_passCounter; }

private:
    struct Listener
    {
        std::weak_ptr<ondrel::detail::Sink<Event>> sink;
        // Set until the listener's first answer: the pass counter when it joined. Only a pass
        // with a higher number answers it.
        std::optional<quint64> awaitingSince;
    };

    struct Entry
    {
        std::vector<std::shared_ptr<Listener>> listeners; // in joining order
        quint64 createdAtPass = 0;
        bool hasSeen = false;
        std::optional<Raw> lastSeen;
        std::optional<Value> lastValue;
        std::optional<SqliteError> lastError;
    };

    DriftWatchByIdRegistry(std::shared_ptr<Database> database, Mapper mapper, ReadMany readMany,
                           QStringList tables, Options options)
        : m_database(std::move(database)), m_mapper(std::move(mapper)),
          m_readMany(std::move(readMany)), m_tables(std::move(tables)),
          m_options(std::move(options))
    {
        if (!m_options.isSame) {
            m_options.isSame = [](const Raw& a, const Raw& b) { return a == b; };
        }
    }

    static std::shared_ptr<ondrel::detail::Sink<Event>> activeSink(const Listener& listener)
    {
        auto sink = listener.sink.lock();
        return sink && sink->isActive() ? sink : nullptr;
    }

    void join(const QString& id, const std::shared_ptr<Listener>& listener)
    {
        auto& entry = m_entries[id];
        if (!entry) {
            entry = std::make_shared<Entry>();
            entry->createdAtPass = m_passCounter;
        }
        entry->listeners.push_back(listener);
        if (!m_tableChanges.isActive()) {
            std::weak_ptr<DriftWatchByIdRegistry> weak = this->weak_from_this();
            m_tableChanges = m_database->tableUpdates(m_tables).listen([weak](const TableUpdates&) {
                if (auto self = weak.lock()) {
                    self->schedule(true);
                }
            });
        }
        listener->awaitingSince = m_passCounter;
        m_pendingIds.insert(id);
        schedule(false);
    }

    void leave(const QString& id, const std::shared_ptr<Listener>& listener)
    {
        auto it = m_entries.find(id);
        if (it == m_entries.end()) {
            return;
        }
        auto& listeners = it->second->listeners;
        std::erase(listeners, listener);
        if (listeners.empty()) {
            m_entries.erase(it);
            m_pendingIds.remove(id);
        }
        if (m_entries.empty()) {
            m_tableChanges.cancel();
            m_tableChanged = false;
        }
    }

    // All joins and changes of one turn of the event loop give one pass.
    void schedule(bool tableChanged)
    {
        if (tableChanged) {
            m_tableChanged = true;
        }
        if (m_readScheduled) {
            return;
        }
        m_readScheduled = true;
        std::weak_ptr<DriftWatchByIdRegistry> weak = this->weak_from_this();
        postToThread(QThread::currentThread(), [weak] {
            if (auto self = weak.lock()) {
                self->m_readScheduled = false;
                runDetached(runPasses(self), QStringLiteral("row watch pass"));
            }
        });
    }

    static QCoro::Task<void> runPasses(std::shared_ptr<DriftWatchByIdRegistry> self)
    {
        if (self->m_reading) {
            self->m_rerunRequested = true; // the running loop takes it up
            co_return;
        }
        self->m_reading = true;
        do {
            self->m_rerunRequested = false;
            QStringList ids;
            const bool tableChangePass = self->m_tableChanged;
            if (tableChangePass) {
                for (const auto& [id, entry] : self->m_entries) {
                    ids.append(id);
                }
            } else {
                ids = QStringList(self->m_pendingIds.begin(), self->m_pendingIds.end());
                ids.sort();
            }
            self->m_tableChanged = false;
            self->m_pendingIds.clear();
            if (ids.isEmpty()) {
                continue;
            }
            const quint64 pass = ++self->m_passCounter;
            if (self->m_options.onPassStarted) {
                self->m_options.onPassStarted();
            }
            co_await self->runPass(ids, pass, tableChangePass);
            if (self->m_options.onPassFinished) {
                self->m_options.onPassFinished();
            }
        } while (self->m_rerunRequested);
        self->m_reading = false;
    }

    QCoro::Task<void> runPass(QStringList ids, quint64 pass, bool tableChangePass)
    {
        auto self = this->shared_from_this();
        QHash<QString, Raw> rows;
        for (qsizetype start = 0; start < ids.size(); start += maxIdsPerQuery) {
            auto slice = co_await m_readMany(ids.mid(start, maxIdsPerQuery));
            if (!slice) {
                for (const auto& id : ids) {
                    if (auto it = m_entries.find(id); it != m_entries.end()) {
                        readError(it->second, slice.error(), pass, tableChangePass);
                    }
                }
                co_return; // no entry is resolved by a partial read
            }
            rows.insert(*slice);
        }
        for (const auto& id : ids) {
            auto it = m_entries.find(id);
            if (it == m_entries.end() || it->second->createdAtPass >= pass) {
                continue; // gone, or watched anew during this pass: the next pass answers it
            }
            std::shared_ptr<Entry> entry = it->second;
            std::optional<Raw> row;
            if (auto found = rows.constFind(id); found != rows.constEnd()) {
                row = *found;
            }
            const bool answered = resolve(*entry, std::move(row), pass);
            if (answered && entry->lastValue && m_options.onAnswered) {
                if (auto failure = m_options.onAnswered(id, *entry->lastValue)) {
                    deliverToAll(*entry, Event(std::unexpect, *failure));
                }
            }
        }
    }

    bool resolve(Entry& entry, std::optional<Raw> row, quint64 pass)
    {
        const bool same =
            entry.hasSeen && ((!row && !entry.lastSeen) ||
                              (row && entry.lastSeen && m_options.isSame(*entry.lastSeen, *row)));
        if (same) {
            return answerAwaiting(entry, pass);
        }
        entry.hasSeen = true;
        entry.lastSeen = row;
        std::optional<Value> value;
        if (row) {
            auto mapped = m_mapper(*row);
            if (!mapped) {
                entry.lastError = mapped.error();
                deliver(entry, Event(std::unexpect, mapped.error()), pass);
                return false;
            }
            value = std::move(*mapped);
        }
        entry.lastError.reset();
        entry.lastValue = std::move(value);
        return deliver(entry, Event(entry.lastValue), pass);
    }

    // To every listener that is not waiting for a later pass; returns whether a listener that
    // was waiting for its first answer got it.
    bool deliver(Entry& entry, const Event& event, quint64 pass)
    {
        bool answered = false;
        const auto listeners = entry.listeners; // a callback may cancel a listener
        for (const auto& listener : listeners) {
            auto sink = activeSink(*listener);
            if (!sink || (listener->awaitingSince && *listener->awaitingSince >= pass)) {
                continue;
            }
            answered = answered || listener->awaitingSince.has_value();
            listener->awaitingSince.reset();
            sink->deliver(event);
        }
        return answered;
    }

    bool answerAwaiting(Entry& entry, quint64 pass)
    {
        bool answered = false;
        const auto listeners = entry.listeners;
        for (const auto& listener : listeners) {
            if (!listener->awaitingSince || *listener->awaitingSince >= pass) {
                continue;
            }
            listener->awaitingSince.reset();
            auto sink = activeSink(*listener);
            if (!sink) {
                continue;
            }
            if (entry.lastError) {
                sink->deliver(Event(std::unexpect, *entry.lastError));
            } else {
                sink->deliver(Event(entry.lastValue));
                answered = true;
            }
        }
        return answered;
    }

    void deliverToAll(Entry& entry, const Event& event)
    {
        const auto listeners = entry.listeners;
        for (const auto& listener : listeners) {
            if (auto sink = activeSink(*listener)) {
                sink->deliver(event);
            }
        }
    }

    void readError(const std::shared_ptr<Entry>& entry, const SqliteError& error, quint64 pass,
                   bool tableChangePass)
    {
        const auto listeners = entry->listeners;
        for (const auto& listener : listeners) {
            auto sink = activeSink(*listener);
            if (!sink || (listener->awaitingSince && *listener->awaitingSince >= pass)) {
                continue;
            }
            if (listener->awaitingSince || tableChangePass) {
                if (!listener->awaitingSince) {
                    // Its value may be stale now: the next good read delivers again.
                    entry->hasSeen = false;
                }
                sink->deliver(Event(std::unexpect, error)); // awaiting listeners stay awaiting
            }
        }
    }

    std::shared_ptr<Database> m_database;
    Mapper m_mapper;
    ReadMany m_readMany;
    QStringList m_tables;
    Options m_options;

    std::map<QString, std::shared_ptr<Entry>> m_entries;
    QSet<QString> m_pendingIds;
    bool m_tableChanged = false;
    quint64 m_passCounter = 0;
    bool m_reading = false;
    bool m_rerunRequested = false;
    bool m_readScheduled = false;
    Subscription m_tableChanges;
};

} // namespace ondrel::sqlite
