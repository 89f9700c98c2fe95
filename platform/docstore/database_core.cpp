#include "platform/docstore/database_core.h"

#include "platform/async/detached.h"
#include "platform/async/run_blocking.h"

#include <algorithm>
#include <exception>
#include <map>
#include <nlohmann/json.hpp>

namespace ondrel::docstore {

namespace {

// Resumes the awaiting coroutine from the event loop, after whatever is already queued there.
struct NextTurn
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) const
    {
        ::ondrel::detail::LoopPoster::current().resume(handle);
    }
    void await_resume() const noexcept {}
};

constexpr qint64 kMinimumJournalLimit = 256 * 1024;

} // namespace

// --- ChangeListener

ChangeListener& ChangeListener::operator=(ChangeListener&& other) noexcept
{
    if (this != &other) {
        cancel();
        m_entry = std::move(other.m_entry);
    }
    return *this;
}

ChangeListener::~ChangeListener()
{
    cancel();
}

void ChangeListener::cancel()
{
    if (m_entry) {
        m_entry->active = false;
        m_entry->onChanges = nullptr;
        m_entry->onClosed = nullptr;
        m_entry.reset();
    }
}

bool ChangeListener::isActive() const
{
    return m_entry && m_entry->active;
}

// --- writer

struct DatabaseCore::Writer
{
    struct Waiter
    {
        quint64 sequence;
        Completer<StoreStatus> done;
    };

    quint64 generation = 0;
    qint64 snapshotBytes = 0;
    qint64 journalBytes = 0;
    QByteArray pending;
    quint64 enqueued = 0; // sequence of the last commit handed to the writer
    quint64 written = 0;  // sequence of the last commit whose write has finished
    bool running = false;
    // The journal may no longer match memory (a failed append): the next write is a snapshot.
    bool needsSnapshot = false;
    std::vector<Waiter> waiters;
};

DatabaseCore::DatabaseCore(QString path, qint64 journalLimit)
    : m_path(std::move(path)), m_journalLimit(journalLimit), m_writer(std::make_unique<Writer>())
{}

DatabaseCore::~DatabaseCore()
{
    forgetOpenDatabase(m_path, this);
    notifyClosed();
}

std::shared_ptr<DatabaseCore> DatabaseCore::make(QString path, DatabaseFile::Image image,
                                                 qint64 journalLimit)
{
    std::shared_ptr<DatabaseCore> core(new DatabaseCore(std::move(path), journalLimit));
    core->m_stores = std::move(image.stores);
    core->m_version = image.version;
    core->m_writer->generation = image.generation;
    core->m_writer->snapshotBytes = image.snapshotBytes;
    core->m_writer->journalBytes = image.journalBytes;
    return core;
}

QCoro::Task<StoreStatus> DatabaseCore::setVersion(int version)
{
    auto self = shared_from_this();
    if (StoreStatus closed = checkOpen()) {
        co_return closed;
    }
    const Transaction none(m_stores);
    co_return co_await waitDurable(commit(none, version));
}

QCoro::Task<StoreStatus> DatabaseCore::close()
{
    auto self = shared_from_this();
    if (!m_open) {
        co_return std::nullopt;
    }
    StoreStatus flushed = co_await flush();
    if (!m_open) {
        co_return flushed;
    }
    m_open = false;
    forgetOpenDatabase(m_path, this);
    notifyClosed();
    m_stores.clear();
    co_return flushed;
}

QCoro::Task<StoreStatus> DatabaseCore::flush()
{
    auto self = shared_from_this();
    if (m_writer->written >= m_writer->enqueued) {
        co_return std::nullopt;
    }
    co_return co_await waitDurable(m_writer->enqueued);
}

void DatabaseCore::notifyClosed()
{
    auto listeners = std::exchange(m_listeners, {});
    for (const auto& entry : listeners) {
        if (!entry->active) {
            continue;
        }
        entry->active = false;
        if (auto onClosed = std::exchange(entry->onClosed, nullptr)) {
            onClosed();
        }
        entry->onChanges = nullptr;
    }
}

StoreStatus DatabaseCore::checkOpen() const
{
    if (!m_open) {
        return StoreError::closed(m_path);
    }
    return std::nullopt;
}

QCoro::Task<StoreStatus> DatabaseCore::readTurn()
{
    co_await NextTurn{};
    ++m_stats.reads;
    co_return checkOpen();
}

std::vector<Record> DatabaseCore::recordsOf(const QString& store) const
{
    std::vector<Record> records;
    const auto found = m_stores.find(store);
    if (found == m_stores.end()) {
        return records;
    }
    records.reserve(found->second.size());
    for (const auto& [key, value] : found->second) {
        records.push_back(Record{key, value});
    }
    return records;
}

// --- reads

QCoro::Task<StoreResult<std::optional<Record>>> DatabaseCore::get(QString store, QString key)
{
    auto self = shared_from_this();
    if (StoreStatus closed = co_await readTurn()) {
        co_return std::unexpected(*closed);
    }
    ++m_stats.keysRead;
    const auto records = m_stores.find(store);
    if (records == m_stores.end()) {
        co_return std::optional<Record>{};
    }
    const auto found = records->second.find(key);
    if (found == records->second.end()) {
        co_return std::optional<Record>{};
    }
    co_return std::optional<Record>(Record{key, found->second});
}

QCoro::Task<StoreResult<std::vector<std::optional<Record>>>> DatabaseCore::getMany(QString store,
                                                                                   QStringList keys)
{
    auto self = shared_from_this();
    if (StoreStatus closed = co_await readTurn()) {
        co_return std::unexpected(*closed);
    }
    m_stats.keysRead += static_cast<quint64>(keys.size());
    std::vector<std::optional<Record>> answer;
    answer.reserve(static_cast<std::size_t>(keys.size()));
    const auto records = m_stores.find(store);
    for (const QString& key : keys) {
        if (records != m_stores.end()) {
            if (const auto found = records->second.find(key); found != records->second.end()) {
                answer.emplace_back(Record{key, found->second});
                continue;
            }
        }
        answer.emplace_back(std::nullopt);
    }
    co_return answer;
}

QCoro::Task<StoreResult<std::vector<Record>>> DatabaseCore::getAll(QString store)
{
    auto self = shared_from_this();
    if (StoreStatus closed = co_await readTurn()) {
        co_return std::unexpected(*closed);
    }
    co_return recordsOf(store);
}

QCoro::Task<StoreResult<std::vector<Record>>> DatabaseCore::find(QString store, Finder finder)
{
    auto self = shared_from_this();
    if (StoreStatus closed = co_await readTurn()) {
        co_return std::unexpected(*closed);
    }
    co_return finder.apply(recordsOf(store));
}

QCoro::Task<StoreResult<QStringList>> DatabaseCore::keys(QString store)
{
    auto self = shared_from_this();
    if (StoreStatus closed = co_await readTurn()) {
        co_return std::unexpected(*closed);
    }
    QStringList keys;
    if (const auto found = m_stores.find(store); found != m_stores.end()) {
        keys.reserve(static_cast<qsizetype>(found->second.size()));
        for (const auto& entry : found->second) {
            keys.push_back(entry.first);
        }
    }
    co_return keys;
}

QCoro::Task<StoreResult<int>> DatabaseCore::count(QString store)
{
    auto self = shared_from_this();
    if (StoreStatus closed = co_await readTurn()) {
        co_return std::unexpected(*closed);
    }
    const auto found = m_stores.find(store);
    co_return found == m_stores.end() ? 0 : static_cast<int>(found->second.size());
}

QStringList DatabaseCore::storeNames() const
{
    QStringList names;
    for (const auto& entry : m_stores) {
        names.push_back(entry.first);
    }
    return names;
}

// --- writes

QCoro::Task<StoreStatus> DatabaseCore::transaction(std::function<StoreStatus(Transaction&)> body)
{
    auto self = shared_from_this();
    if (StoreStatus closed = checkOpen()) {
        co_return closed;
    }
    Transaction transaction(m_stores);
    StoreStatus outcome;
    try {
        outcome = body(transaction);
    } catch (const std::exception& e) {
        outcome = StoreError::stepFailed(QString::fromUtf8(e.what()), m_path);
    } catch (...) {
        outcome = StoreError::stepFailed(QStringLiteral("the transaction failed"), m_path);
    }
    if (outcome) {
        co_return outcome;
    }
    const quint64 sequence = commit(transaction);
    co_return co_await waitDurable(sequence);
}

QCoro::Task<StoreStatus> DatabaseCore::put(QString store, QString key, Json value)
{
    std::function<StoreStatus(Transaction&)> body = [&](Transaction& t) -> StoreStatus {
        t.put(store, key, std::move(value));
        return std::nullopt;
    };
    co_return co_await transaction(std::move(body));
}

QCoro::Task<StoreStatus> DatabaseCore::putMany(QString store,
                                               std::vector<std::pair<QString, Json>> records)
{
    std::function<StoreStatus(Transaction&)> body = [&](Transaction& t) -> StoreStatus {
        for (auto& [key, value] : records) {
            t.put(store, key, std::move(value));
        }
        return std::nullopt;
    };
    co_return co_await transaction(std::move(body));
}

QCoro::Task<StoreResult<bool>> DatabaseCore::add(QString store, QString key, Json value)
{
    bool added = false;
    std::function<StoreStatus(Transaction&)> body = [&](Transaction& t) -> StoreStatus {
        added = t.add(store, key, std::move(value));
        return std::nullopt;
    };
    StoreStatus outcome = co_await transaction(std::move(body));
    if (outcome) {
        co_return std::unexpected(*outcome);
    }
    co_return added;
}

QCoro::Task<StoreResult<bool>> DatabaseCore::remove(QString store, QString key)
{
    bool removed = false;
    std::function<StoreStatus(Transaction&)> body = [&](Transaction& t) -> StoreStatus {
        removed = t.remove(store, key);
        return std::nullopt;
    };
    StoreStatus outcome = co_await transaction(std::move(body));
    if (outcome) {
        co_return std::unexpected(*outcome);
    }
    co_return removed;
}

QCoro::Task<StoreResult<int>> DatabaseCore::clear(QString store)
{
    co_return co_await removeWhere(std::move(store), Finder{});
}

QCoro::Task<StoreResult<int>> DatabaseCore::removeWhere(QString store, Finder finder)
{
    int removed = 0;
    std::function<StoreStatus(Transaction&)> body = [&](Transaction& t) -> StoreStatus {
        removed = t.removeWhere(store, finder);
        return std::nullopt;
    };
    StoreStatus outcome = co_await transaction(std::move(body));
    if (outcome) {
        co_return std::unexpected(*outcome);
    }
    co_return removed;
}

quint64 DatabaseCore::commit(const Transaction& transaction, std::optional<int> version)
{
    std::vector<RecordChange> changes = transaction.changes();
    if (changes.empty() && !version) {
        return 0;
    }
    for (const RecordChange& change : changes) {
        if (change.newValue) {
            m_stores[change.store][change.key] = change.newValue;
        } else if (const auto records = m_stores.find(change.store); records != m_stores.end()) {
            records->second.erase(change.key);
            if (records->second.empty()) {
                m_stores.erase(records);
            }
        }
    }
    if (version) {
        m_version = version;
    }
    ++m_stats.commits;
    m_writer->pending += DatabaseFile::encodeCommit(changes, version);
    const quint64 sequence = ++m_writer->enqueued;
    startWriter();

    // Listeners run inside the write; one that writes itself starts a later commit.
    std::map<QString, std::vector<RecordChange>> byStore;
    for (RecordChange& change : changes) {
        byStore[change.store].push_back(std::move(change));
    }
    const auto listeners = m_listeners;
    for (const auto& entry : listeners) {
        if (!entry->active || !entry->onChanges) {
            continue;
        }
        const auto found = byStore.find(entry->store);
        if (found == byStore.end()) {
            continue;
        }
        try {
            auto onChanges = entry->onChanges;
            onChanges(found->second);
        } catch (...) {
            reportDetachedFailure(QStringLiteral("document store change listener"),
                                  std::current_exception());
        }
    }
    return sequence;
}

QCoro::Task<StoreStatus> DatabaseCore::waitDurable(quint64 sequence)
{
    if (sequence == 0 || sequence <= m_writer->written) {
        co_return std::nullopt;
    }
    Completer<StoreStatus> done;
    m_writer->waiters.push_back({sequence, done});
    co_return co_await done.future();
}

void DatabaseCore::startWriter()
{
    if (m_writer->running) {
        return;
    }
    m_writer->running = true;
    runDetached(runWriter(shared_from_this()), QStringLiteral("document store writer"));
}

QCoro::Task<void> DatabaseCore::runWriter(std::shared_ptr<DatabaseCore> self)
{
    Writer& writer = *self->m_writer;
    while (writer.written < writer.enqueued) {
        const quint64 upTo = writer.enqueued;
        const QString path = self->m_path;
        const qint64 limit = self->m_journalLimit > 0
                                 ? self->m_journalLimit
                                 : std::max(kMinimumJournalLimit, writer.snapshotBytes);
        StoreStatus outcome;
        if (writer.needsSnapshot || writer.journalBytes + writer.pending.size() > limit) {
            // Everything in memory goes into the new snapshot, the pending lines included.
            writer.pending.clear();
            const quint64 generation = writer.generation + 1;
            // Named: a capturing lambda written inside a co_await expression is destroyed twice
            // by GCC 12.
            auto rewrite = [path, stores = self->m_stores, version = self->m_version,
                            generation]() -> StoreResult<qint64> {
                try {
                    return DatabaseFile::rewrite(path, stores, version, generation);
                } catch (const std::exception& e) {
                    return std::unexpected(StoreError::io(QString::fromUtf8(e.what()), path));
                }
            };
            StoreResult<qint64> written = co_await runBlocking(std::move(rewrite));
            if (written) {
                writer.generation = generation;
                writer.snapshotBytes = *written;
                writer.journalBytes = 0;
                writer.needsSnapshot = false;
                ++self->m_stats.snapshots;
            } else {
                outcome = written.error();
                writer.needsSnapshot = true;
            }
        } else {
            const QByteArray lines = std::exchange(writer.pending, {});
            auto append = [path, lines]() -> StoreStatus {
                try {
                    return DatabaseFile::append(path, lines);
                } catch (const std::exception& e) {
                    return StoreError::io(QString::fromUtf8(e.what()), path);
                }
            };
            outcome = co_await runBlocking(std::move(append));
            if (outcome) {
                writer.needsSnapshot = true;
            } else {
                writer.journalBytes += lines.size();
            }
        }
        ++self->m_stats.fileWrites;
        writer.written = upTo;
        std::vector<Writer::Waiter> woken;
        std::erase_if(writer.waiters, [&](Writer::Waiter& waiter) {
            if (waiter.sequence <= upTo) {
                woken.push_back(waiter);
                return true;
            }
            return false;
        });
        for (Writer::Waiter& waiter : woken) {
            waiter.done.complete(outcome);
        }
    }
    writer.running = false;
}

// --- changes

ChangeListener
DatabaseCore::addChangeListener(QString store,
                                std::function<void(const std::vector<RecordChange>&)> onChanges)
{
    std::erase_if(m_listeners, [](const auto& entry) { return !entry->active; });
    auto entry = std::make_shared<ChangeListener::Entry>();
    entry->store = std::move(store);
    entry->onChanges = std::move(onChanges);
    if (!m_open) {
        entry->active = false;
        return ChangeListener(entry);
    }
    m_listeners.push_back(entry);
    return ChangeListener(entry);
}

} // namespace ondrel::docstore
