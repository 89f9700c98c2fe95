#include "platform/sqlite/drift_wal_flusher.h"

#include "platform/async/detached.h"
#include "platform/sqlite/diagnostics.h"

namespace ondrel::sqlite {

DriftWalFlusher& DriftWalFlusher::of(Database& database, const QString& name)
{
    if (auto* existing = database.attachment<DriftWalFlusher>()) {
        return *existing;
    }
    return database.attach(std::make_shared<DriftWalFlusher>(database, name));
}

DriftWalFlusher::DriftWalFlusher(Database& database, QString name)
    : m_database(database.weak_from_this()), m_name(std::move(name)), m_clock(database.clock())
{
    // Only this database's own writes matter: the log belongs to this connection.
    m_writes = database.tableUpdates({}, false).listen([this](const TableUpdates&) { arm(); });
}

void DriftWalFlusher::arm()
{
    if (m_pending) {
        return; // a burst checkpoints after its first write, not its last
    }
    m_pending = m_clock.singleShot(delay, [this] {
        m_pending.reset();
        runDetached(checkpoint(m_database, m_name), QStringLiteral("checkpoint ") + m_name);
    });
}

QCoro::Task<void> DriftWalFlusher::flush()
{
    m_pending.reset();
    return checkpoint(m_database, m_name);
}

QCoro::Task<void> DriftWalFlusher::checkpoint(std::weak_ptr<Database> database, QString name)
{
    auto db = database.lock();
    if (!db) {
        co_return;
    }
    // PASSIVE copies what it can without waiting for readers or writers.
    auto job = db->run<void>([](Connection& connection) {
        return connection.executeScript(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"));
    });
    auto done = co_await job;
    if (!done) {
        Diagnostics::log(LogLevel::Warning, QStringLiteral("DriftWalFlusher"),
                         QStringLiteral("Could not flush ") + name + QStringLiteral(" to disk"),
                         done.error());
    }
}

} // namespace ondrel::sqlite
