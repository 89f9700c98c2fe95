#include "data/core/drift_stores_cleanup.h"

#include "data/core/drift_store.h"
#include "data/core/sqlite_error_cause.h"
#include "domain/core/logger_factory.h"
#include "platform/async/detached.h"
#include "platform/async/run_blocking.h"
#include "platform/sqlite/schema.h"

#include <QFile>
#include <QFileInfo>

namespace ondrel {

using sqlite::Connection;
using sqlite::SqlResult;

namespace {

std::shared_ptr<OndrelLogger> log()
{
    return LoggerFactory::getLogger(QStringLiteral("DriftStoresCleanup"));
}

LoggedError logged(const sqlite::SqliteError& error)
{
    return LoggedError(ondrelErrorFromSqlite(error));
}

void logError(const QString& message, const LoggedError& error, LogContext context = {})
{
    log()->e(message, {.breadCrumbs = {},
                       .cause = error,
                       .context = std::move(context),
                       .ex = error,
                       .stackTrace = currentStackTrace()});
}

void logWarning(const QString& message, const LoggedError& error)
{
    log()->w(message, {.ex = error, .stackTrace = currentStackTrace()});
}

struct DeletionReport
{
    std::optional<QString> failure;
    QStringList remaining;
};

// Blocking: runs on a pool worker.
DeletionReport deleteStoreFiles(const QString& folder, const QString& name)
{
    DeletionReport report;
    QStringList paths;
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
        paths.append(folder + QLatin1Char('/') + name + QStringLiteral(".sqlite") +
                     QLatin1String(suffix));
    }
    for (const auto& path : paths) {
        QFileInfo info(path);
        if (!info.exists() && !info.isSymLink()) {
            continue;
        }
        QFile file(path);
        if (!file.remove()) {
            report.failure = path + QStringLiteral(": ") + file.errorString();
            break; // the first failure stops the deletions
        }
    }
    for (const auto& path : paths) {
        QFileInfo info(path);
        if (info.exists() || info.isSymLink()) {
            report.remaining.append(path);
        }
    }
    return report;
}

} // namespace

QString toString(DriftStoreClearOutcome outcome)
{
    switch (outcome) {
    case DriftStoreClearOutcome::emptied:
        return QStringLiteral("DriftStoreClearOutcome.emptied");
    case DriftStoreClearOutcome::fileDropped:
        return QStringLiteral("DriftStoreClearOutcome.fileDropped");
    case DriftStoreClearOutcome::leftInPlace:
        return QStringLiteral("DriftStoreClearOutcome.leftInPlace");
    }
    return {};
}

DriftStoresCleanup::DriftStoresCleanup(FolderResolver persistentDataFolder, Clock& clock)
    : m_folder(std::move(persistentDataFolder)), m_clock(clock)
{}

std::shared_ptr<sqlite::Database>
DriftStoresCleanup::trackDriftStore(std::shared_ptr<sqlite::Database> database, QString name)
{
    m_resolved[name] = database;
    if (m_exit) {
        startExitClose(name, database);
    }
    return database;
}

QCoro::Task<bool> DriftStoresCleanup::deleteFilesIn(QString folder, QString name)
{
    auto job = runBlocking([folder, name] { return deleteStoreFiles(folder, name); });
    const DeletionReport report = co_await job;
    if (report.failure) {
        logError(QStringLiteral("Failed to delete the ") + name +
                     QStringLiteral(" database file on logout"),
                 LoggedError(textCause(*report.failure)));
    }
    if (!report.remaining.isEmpty()) {
        logError(
            QStringLiteral("The ") + name +
                QStringLiteral(" database file was not fully deleted on logout; still present: ") +
                report.remaining.join(QStringLiteral(", ")),
            nullptr);
        co_return false;
    }
    co_return true;
}

QCoro::Task<bool> DriftStoresCleanup::deleteFiles(QString name)
{
    auto folder = co_await m_folder();
    if (!folder) {
        logError(QStringLiteral("Could not resolve the drift stores directory on logout"),
                 LoggedError(folder.error()));
        co_return false;
    }
    co_return co_await deleteFilesIn(*folder, name);
}

QCoro::Task<DriftStoreClearOutcome>
DriftStoresCleanup::clearDriftStore(std::shared_ptr<sqlite::Database> database, QString name)
{
    if (m_closed.contains(name)) {
        const bool gone = co_await deleteFiles(name);
        co_return gone ? DriftStoreClearOutcome::fileDropped : DriftStoreClearOutcome::leftInPlace;
    }

    QStringList tables = database->schema().tableNames();
    std::reverse(tables.begin(), tables.end()); // dependants before the rows they point at
    auto emptyJob =
        database->transaction<void>([tables](Connection& connection) -> SqlResult<void> {
            for (const auto& table : tables) {
                // Table names come from the store's own declaration.
                auto deleted = connection.execute(
                    QStringLiteral("DELETE FROM ") + sqlite::quoteIdentifier(table), {},
                    sqlite::writesTo(table, sqlite::UpdateKind::Delete));
                if (!deleted) {
                    return std::unexpected(deleted.error());
                }
            }
            return {};
        });
    const auto emptied = co_await emptyJob;

    if (emptied) {
        auto vacuumJob = database->run<void>([](Connection& connection) {
            return connection.executeScript(QStringLiteral("VACUUM"));
        });
        if (auto vacuumed = co_await vacuumJob; !vacuumed) {
            logWarning(QStringLiteral("Emptied ") + name +
                           QStringLiteral(" but could not reclaim its freed pages; the store will "
                                          "keep reporting its previous size until the next "
                                          "successful clear."),
                       logged(vacuumed.error()));
        }
        auto checkpointJob = database->run<void>([](Connection& connection) {
            return connection.executeScript(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        });
        if (auto checkpointed = co_await checkpointJob; !checkpointed) {
            logWarning(QStringLiteral("Emptied ") + name +
                           QStringLiteral(" but could not checkpoint it; the wipe is synced at the "
                                          "store's next checkpoint."),
                       logged(checkpointed.error()));
        }
        co_return DriftStoreClearOutcome::emptied;
    }

    const auto probe = co_await database->select(QStringLiteral("SELECT 1"));
    if (probe) {
        logError(
            QStringLiteral("Could not empty ") + name +
                QStringLiteral(", but the store opens, so its file is left in place: "
                               "deleting it under a live connection would not remove the rows."),
            logged(emptied.error()));
        co_return DriftStoreClearOutcome::leftInPlace;
    }
    if (sqlite::isLockFailure(emptied.error()) || sqlite::isLockFailure(probe.error())) {
        logError(QStringLiteral("Could not empty ") + name +
                     QStringLiteral(" because another connection holds it locked; leaving its file "
                                    "in place rather than deleting a file that is in use."),
                 logged(emptied.error()));
        co_return DriftStoreClearOutcome::leftInPlace;
    }
    logError(QStringLiteral("Could not open ") + name +
                 QStringLiteral(" to empty it; closing it and deleting the file instead so the "
                                "previous account's rows cannot survive into the next session."),
             logged(emptied.error()));
    if (auto closed = co_await database->close(); !closed) {
        logError(QStringLiteral("Failed to close ") + name +
                     QStringLiteral(" before deleting its file"),
                 logged(closed.error()));
    }
    m_closed.insert(name);
    const bool gone = co_await deleteFiles(name);
    co_return gone ? DriftStoreClearOutcome::fileDropped : DriftStoreClearOutcome::leftInPlace;
}

QCoro::Task<void> DriftStoresCleanup::clearQuietly(std::shared_ptr<sqlite::Database> database,
                                                   QString name)
{
    co_await clearDriftStore(std::move(database), std::move(name));
}

QCoro::Task<void> DriftStoresCleanup::deleteFilesQuietly(QString folder, QString name)
{
    co_await deleteFilesIn(std::move(folder), std::move(name));
}

QCoro::Task<void> DriftStoresCleanup::clearAllDriftStoresForLogout(bool preserveUnsentWork)
{
    std::optional<QString> folder;
    if (auto resolved = co_await m_folder()) {
        folder = *resolved;
    } else {
        logError(QStringLiteral("Could not resolve the drift stores directory on logout"),
                 LoggedError(resolved.error()));
    }
    // Every store at once; each task is already running when the next one starts.
    std::vector<QCoro::Task<void>> wipes;
    for (DriftStore store : allDriftStores()) {
        if (preserveUnsentWork && holdsUnsentWork(store)) {
            continue;
        }
        const QString name = driftStoreName(store);
        auto open = m_resolved.find(name);
        if (open != m_resolved.end() && !m_closed.contains(name)) {
            wipes.push_back(clearQuietly(open->second, name));
        } else if (folder) {
            wipes.push_back(deleteFilesQuietly(*folder, name));
        }
    }
    for (auto& wipe : wipes) {
        co_await wipe;
    }
}

void DriftStoresCleanup::startExitClose(const QString& name,
                                        std::shared_ptr<sqlite::Database> database)
{
    Completer<void> done;
    m_exit->closes.emplace_back(name, done);
    runDetached(closeForExit(std::move(database), name, done), QStringLiteral("close ") + name);
}

QCoro::Task<void> DriftStoresCleanup::closeForExit(std::shared_ptr<sqlite::Database> database,
                                                   QString name, Completer<void> done)
{
    if (auto closed = co_await database->close(); !closed) {
        logError(QStringLiteral("Failed to close a drift store before the app exits"),
                 logged(closed.error()), {{QStringLiteral("database"), name}});
    }
    done.complete();
}

QCoro::Task<bool> DriftStoresCleanup::waitForExitCloses(std::shared_ptr<ExitState> exit)
{
    std::size_t waited = 0;
    while (waited != exit->closes.size()) {
        // Stores opened meanwhile are closed at once and join the list; wait for them too.
        std::vector<Completer<void>> closes;
        for (const auto& [name, done] : exit->closes) {
            closes.push_back(done);
        }
        waited = closes.size();
        for (const auto& done : closes) {
            co_await done.future();
        }
    }
    co_return true;
}

QCoro::Task<void> DriftStoresCleanup::finishExit(std::shared_ptr<ExitState> exit, Clock& clock)
{
    auto finished = co_await withTimeout(clock, waitForExitCloses(exit), exitCloseLimit);
    if (!finished) {
        log()->w(QStringLiteral("Drift stores did not all close within 3000ms of the exit "
                                "request; exiting anyway"));
    }
    exit->done.complete();
}

QCoro::Task<void> DriftStoresCleanup::closeAllDriftStoresForExit()
{
    if (!m_exit) {
        m_exit = std::make_shared<ExitState>();
        for (const auto& [name, database] : m_resolved) {
            if (!m_closed.contains(name)) {
                startExitClose(name, database);
            }
        }
        runDetached(finishExit(m_exit, m_clock), QStringLiteral("close the stores for exit"));
    }
    auto done = m_exit->done;
    co_await done.future();
}

} // namespace ondrel
