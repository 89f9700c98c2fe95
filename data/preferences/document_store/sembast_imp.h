#pragma once

#include "data/preferences/document_store/app_storage_paths.h"
#include "data/preferences/document_store/document_store_layout.h"
#include "domain/core/ondrel_logger.h"
#include "domain/core/result.h"
#include "platform/docstore/document_database.h"

#include <QSet>
#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel {

// The application's document store: the shared file "ondrel_v2.db" (version 14, with its
// migrations) and eight split files, each holding one store moved out of the shared file. At
// start it opens and migrates them, moves stores into their split files and drops dead stores;
// later it tells data sources which file holds their store, clears the stores at logout
// (optionally keeping unsent work), measures them, and gives access to the legacy audio-packets
// file.
//
// One instance per process, made by the service locator (not static, so a test or a second
// sign-in starts from a clean state). Failures of migrations, split opens, purges, drops and
// measurements are logged and never stop the start or the logout.
class SembastImp
{
public:
    enum class StoreMigrationResult { noData, copied, copyFailed };
    using SplitDb = document_store_layout::SplitDb;

    explicit SembastImp(AppStoragePaths paths);

    // Opens the shared file with its migrations, then the split files, then moves stores out of
    // the shared file. Fails only when the shared file cannot be opened (also when a newer build
    // wrote it: it is refused, never rewritten).
    QCoro::Task<Result<docstore::DocumentDatabase>> initSembast();

    std::optional<docstore::DocumentDatabase> sharedDatabase() const { return m_shared; }
    // The database that holds `store`: the shared one while its move failed at this start or its
    // split file is not open, else its split file.
    docstore::DocumentDatabase databaseForStore(const QString& store,
                                                const docstore::DocumentDatabase& shared) const;
    std::optional<docstore::DocumentDatabase> splitDatabase(SplitDb db) const;
    std::optional<docstore::DocumentDatabase> messagesDatabase() const
    {
        return splitDatabase(SplitDb::messages);
    }
    std::optional<docstore::DocumentDatabase> conversationsDatabase() const
    {
        return splitDatabase(SplitDb::conversations);
    }
    std::optional<docstore::DocumentDatabase> attachmentsDatabase() const
    {
        return splitDatabase(SplitDb::attachments);
    }
    std::optional<docstore::DocumentDatabase> pendingMessagesDatabase() const
    {
        return splitDatabase(SplitDb::pendingMessages);
    }
    std::optional<docstore::DocumentDatabase> heardQueueDatabase() const
    {
        return splitDatabase(SplitDb::heardQueue);
    }
    std::optional<docstore::DocumentDatabase> workspaceDatabase() const
    {
        return splitDatabase(SplitDb::workspace);
    }
    std::optional<docstore::DocumentDatabase> contactsDatabase() const
    {
        return splitDatabase(SplitDb::contacts);
    }
    std::optional<docstore::DocumentDatabase> apiRequestQueueDatabase() const
    {
        return splitDatabase(SplitDb::apiRequestQueue);
    }

    // Empties the stores for a sign-out: every known store of the shared file but "db_metadata",
    // the legacy and dead stores, and each moved store in its split file; the split files'
    // "db_metadata" and "request_time_info" stay. With `preserveUnsentWork` the unsent-work
    // stores are kept and the legacy audio-packets file survives; without, it is deleted.
    QCoro::Task<void> clearAllStoresForLogout(bool preserveUnsentWork = false);

    QCoro::Task<Result<docstore::DocumentDatabase>> openLegacyDatabase();
    bool legacyDatabaseExists() const;
    QCoro::Task<VoidResult> deleteLegacyDatabase();

    // A message kept by clears of its store: queued, or in progress, processing or paused before
    // the service gave it a sequence.
    static bool isLocalOnlyMessage(const docstore::Json& value);

    QCoro::Task<qint64> measureSharedStoreBytes();
    QCoro::Task<qint64> measureUncategorizedSplitStoreBytes();

    const QSet<QString>& storesPendingMigration() const { return m_storesPendingMigration; }

private:
    static QCoro::Task<docstore::StoreStatus> onSharedVersionChanged(SembastImp* self,
                                                                     docstore::DocumentDatabase db,
                                                                     int oldVersion,
                                                                     int newVersion);
    QCoro::Task<void> runMigrations(docstore::DocumentDatabase db, int oldVersion, int newVersion);
    QCoro::Task<void> clearTable(docstore::DocumentDatabase db, QString store);
    QCoro::Task<docstore::StoreResult<int>>
    clearStoreRespectingPreserved(docstore::DocumentDatabase db, QString store);
    QCoro::Task<void> compactMessageWaveforms(docstore::DocumentDatabase db);
    QCoro::Task<void> initSplitDatabases();
    QCoro::Task<void> migrateSplitDatabase(docstore::DocumentDatabase db, SplitDb which);
    QCoro::Task<void> purgeMigratedStores();
    QCoro::Task<StoreMigrationResult>
    migrateAndDropStore(docstore::DocumentDatabase shared,
                        std::optional<docstore::DocumentDatabase> split, QString store);
    QCoro::Task<void> resetMessageSearchCursors(docstore::DocumentDatabase shared);
    QCoro::Task<void> dropDeadStores(docstore::DocumentDatabase shared);
    QCoro::Task<void> dropDeadStoresFromSplitDbs(QSet<QString> preserve);
    QCoro::Task<void> dropStoreBestEffort(docstore::DocumentDatabase db, QString store,
                                          QString place);
    QCoro::Task<qint64> measureStoreBytes(std::optional<docstore::DocumentDatabase> db,
                                          QString store);

    AppStoragePaths m_paths;
    std::shared_ptr<OndrelLogger> m_logger;
    std::optional<docstore::DocumentDatabase> m_shared;
    bool m_splitOpened = false;
    QSet<QString> m_storesPendingMigration;
    std::map<SplitDb, docstore::DocumentDatabase> m_splitDatabases;
};

} // namespace ondrel
