#pragma once

#include "domain/core/result.h"
#include "platform/async/clock.h"
#include "platform/async/completer.h"
#include "platform/sqlite/database.h"

#include <QSet>
#include <QString>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <vector>

namespace ondrel {

// The result of emptying one store.
enum class DriftStoreClearOutcome {
    // Every row of every table was deleted in the open store.
    emptied,
    // The store was unusable, so it was closed and its files were deleted.
    fileDropped,
    // The rows were not removed and the files were kept.
    leftInPlace,
};
// "DriftStoreClearOutcome.emptied", ...
QString toString(DriftStoreClearOutcome outcome);

// The process-wide record of the SQLite stores opened since the application started: it wipes
// them at logout so no row of the previous account survives into the next sign-in, empties one
// on request, and closes them all when the application exits, within 3 seconds. Event loop only.
class DriftStoresCleanup
{
public:
    // Answers the persistent data folder (created when missing).
    using FolderResolver = std::function<QCoro::Task<Result<QString>>()>;
    static constexpr std::chrono::milliseconds exitCloseLimit{3000};

    DriftStoresCleanup(FolderResolver persistentDataFolder, Clock& clock);

    // Records an opened store under its name and answers it; once the exit close has started, a
    // store that opens is closed at once.
    std::shared_ptr<sqlite::Database> trackDriftStore(std::shared_ptr<sqlite::Database> database,
                                                      QString name);

    // Empties every open store and deletes the files of the stores not opened in this run. Never
    // fails: every failure is logged and the other stores are still handled. With
    // `preserveUnsentWork` the stores that hold unsent work are left untouched.
    QCoro::Task<void> clearAllDriftStoresForLogout(bool preserveUnsentWork = false);

    // Deletes every row of every declared table in one transaction (watchers hear of it), then
    // reclaims the space. A store that cannot be emptied and does not open either is closed and
    // its files deleted, unless another connection holds it locked: a file in use is never
    // deleted, and an open store is never deleted under a live connection.
    QCoro::Task<DriftStoreClearOutcome> clearDriftStore(std::shared_ptr<sqlite::Database> database,
                                                        QString name);

    // Closes every tracked store, waiting at most 3 seconds. Every call answers the same
    // operation, started by the first.
    QCoro::Task<void> closeAllDriftStoresForExit();

    // A store this record closed to delete its files; it is not used again in this run.
    bool isClosedForDeletion(const QString& name) const { return m_closed.contains(name); }
    std::size_t exitClosesStarted() const { return m_exit ? m_exit->closes.size() : 0; }

private:
    QCoro::Task<bool> deleteFiles(QString name);
    QCoro::Task<void> clearQuietly(std::shared_ptr<sqlite::Database> database, QString name);
    QCoro::Task<void> deleteFilesQuietly(QString folder, QString name);
    QCoro::Task<bool> deleteFilesIn(QString folder, QString name);
    // The exit close outlives this object if need be: its waits hold this state, not `this`.
    struct ExitState
    {
        std::vector<std::pair<QString, Completer<void>>> closes;
        Completer<void> done;
    };
    void startExitClose(const QString& name, std::shared_ptr<sqlite::Database> database);
    static QCoro::Task<void> closeForExit(std::shared_ptr<sqlite::Database> database, QString name,
                                          Completer<void> done);
    static QCoro::Task<void> finishExit(std::shared_ptr<ExitState> exit, Clock& clock);
    static QCoro::Task<bool> waitForExitCloses(std::shared_ptr<ExitState> exit);

    FolderResolver m_folder;
    Clock& m_clock;
    std::map<QString, std::shared_ptr<sqlite::Database>> m_resolved;
    QSet<QString> m_closed;
    std::shared_ptr<ExitState> m_exit;
};

} // namespace ondrel
