#include "data/preferences/document_store/sembast_imp.h"

#include "data/preferences/document_store/waveform_codec.h"
#include "data/preferences/store_failure.h"
#include "domain/core/logger_factory.h"

#include <QFile>
#include <exception>
#include <nlohmann/json.hpp>
#include <vector>

namespace ondrel {

using docstore::DocumentDatabase;
using docstore::Finder;
using docstore::Json;
using docstore::Record;
using docstore::StoreError;
using docstore::StoreResult;
using docstore::StoreStatus;
using docstore::Transaction;
namespace layout = document_store_layout;

namespace {

// A record value kept by clears of `store`, when the store has a preserve rule.
std::function<bool(const Json&)> preserveRuleOf(const QString& store)
{
    if (store == layout::kMessagesStore) {
        return &SembastImp::isLocalOnlyMessage;
    }
    return nullptr;
}

} // namespace

SembastImp::SembastImp(AppStoragePaths paths)
    : m_paths(std::move(paths)), m_logger(LoggerFactory::getLogger(QStringLiteral("SembastImp")))
{}

bool SembastImp::isLocalOnlyMessage(const Json& value)
{
    if (!value.is_object()) {
        return false;
    }
    const auto status = value.find("status");
    if (status == value.end() || !status->is_string()) {
        return false;
    }
    const std::string& name = status->get_ref<const std::string&>();
    if (name == "queued") {
        return true;
    }
    if (name == "inprogress" || name == "processing" || name == "paused") {
        const auto sequence = value.find("channelSequence");
        return sequence == value.end() || !sequence->is_number_integer() ||
               sequence->get<qint64>() < 1;
    }
    return false;
}

QCoro::Task<Result<DocumentDatabase>> SembastImp::initSembast()
{
    m_splitOpened = false;
    m_storesPendingMigration.clear();

    docstore::OpenOptions options;
    options.version = layout::kSharedVersion;
    options.onVersionChanged = [this](DocumentDatabase db, int oldVersion, int newVersion) {
        return onSharedVersionChanged(this, std::move(db), oldVersion, newVersion);
    };
    const QString path = m_paths.getPersistentDataPath(layout::kSharedFileName);
    StoreResult<DocumentDatabase> opened =
        co_await DocumentDatabase::open(path, std::move(options));
    if (!opened) {
        co_return failure(toOndrelError(opened.error()));
    }
    m_shared = *opened;
    co_await initSplitDatabases();
    co_await purgeMigratedStores();
    // A copy: QCoro moves from an lvalue handed to co_return when it converts it.
    co_return DocumentDatabase(*m_shared);
}

QCoro::Task<StoreStatus> SembastImp::onSharedVersionChanged(SembastImp* self, DocumentDatabase db,
                                                            int oldVersion, int newVersion)
{
    if (oldVersion > newVersion) {
        // Written by a newer build: its records may not be what this build reads, and unsent
        // recordings among them are user data. Refuse rather than migrate down or wipe.
        co_return StoreError::newerFormat(
            QStringLiteral("the shared store has version %1, this build knows up to %2")
                .arg(oldVersion)
                .arg(newVersion),
            db.path());
    }
    self->m_logger->i(QStringLiteral("Database version changed from %1 to %2 for %3")
                          .arg(oldVersion)
                          .arg(newVersion)
                          .arg(layout::kSharedFileName));
    co_await self->runMigrations(std::move(db), oldVersion, newVersion);
    co_return std::nullopt;
}

QCoro::Task<void> SembastImp::runMigrations(DocumentDatabase db, int oldVersion, int newVersion)
{
    for (int version = oldVersion + 1; version <= newVersion; ++version) {
        for (const QString& store : layout::storesClearedAtVersion(version)) {
            co_await clearTable(db, store);
        }
        if (version == 8) {
            co_await compactMessageWaveforms(db);
        }
    }
    co_await clearTable(db, layout::kRequestTimeInfoStore);
}

QCoro::Task<void> SembastImp::clearTable(DocumentDatabase db, QString store)
{
    StoreResult<int> cleared = co_await clearStoreRespectingPreserved(db, store);
    if (!cleared) {
        m_logger->e(QStringLiteral("Error clearing table ") + store,
                    {.cause = toOndrelError(cleared.error())});
        co_return;
    }
    m_logger->i(QStringLiteral("Cleared %1 records from table: %2").arg(*cleared).arg(store));
}

QCoro::Task<StoreResult<int>> SembastImp::clearStoreRespectingPreserved(DocumentDatabase db,
                                                                        QString store)
{
    const auto keep = preserveRuleOf(store);
    if (!keep) {
        co_return co_await db.clear(store);
    }
    Finder doomed =
        Finder::where([keep](const Json& value) { return !value.is_object() || !keep(value); });
    co_return co_await db.removeWhere(store, std::move(doomed));
}

QCoro::Task<void> SembastImp::compactMessageWaveforms(DocumentDatabase db)
{
    StoreResult<std::vector<Record>> records = co_await db.getAll(layout::kMessagesStore);
    if (!records) {
        m_logger->e(QStringLiteral("v8 migration: waveform compaction failed"),
                    {.cause = toOndrelError(records.error())});
        co_return;
    }
    int written = 0;
    std::function<StoreStatus(Transaction&)> body = [&](Transaction& t) -> StoreStatus {
        for (const Record& record : *records) {
            const Json& value = record.json();
            if (!value.is_object()) {
                continue;
            }
            const auto models = value.find("audioModels");
            if (models == value.end() || !models->is_array() || models->empty()) {
                continue;
            }
            Json mapped = Json::array();
            bool changed = false;
            for (const Json& model : *models) {
                const auto waveform =
                    model.is_object() ? model.find("waveformPercentages") : model.end();
                if (model.is_object() && waveform != model.end() && waveform->is_array()) {
                    // A list that is not all numbers stays as it is: the start must not stop on
                    // a value it cannot read, and the reader copes with either form.
                    if (const auto compact = WaveformCodec::encodeStored(*waveform)) {
                        Json copy = model;
                        copy["waveformPercentages"] = compact->toStdString();
                        mapped.push_back(std::move(copy));
                        changed = true;
                        continue;
                    }
                }
                mapped.push_back(model);
            }
            if (changed) {
                Json copy = value;
                copy["audioModels"] = std::move(mapped);
                t.put(layout::kMessagesStore, record.key, std::move(copy));
                ++written;
            }
        }
        return std::nullopt;
    };
    if (StoreStatus failed = co_await db.transaction(std::move(body))) {
        m_logger->e(QStringLiteral("v8 migration: waveform compaction failed"),
                    {.cause = toOndrelError(*failed)});
        co_return;
    }
    m_logger->i(
        QStringLiteral("v8 migration: compacted waveforms in %1 message records").arg(written));
}

QCoro::Task<void> SembastImp::initSplitDatabases()
{
    if (m_splitOpened) {
        co_return;
    }
    // Started together, awaited in order.
    std::vector<QCoro::Task<StoreResult<DocumentDatabase>>> opening;
    for (SplitDb db : layout::kSplitDbs) {
        opening.push_back(
            DocumentDatabase::open(m_paths.getPersistentDataPath(layout::splitFileName(db))));
    }
    for (std::size_t i = 0; i < opening.size(); ++i) {
        const SplitDb which = layout::kSplitDbs[i];
        StoreResult<DocumentDatabase> opened = co_await std::move(opening[i]);
        if (!opened) {
            m_logger->e(QStringLiteral("Failed to open split db ") + layout::splitFileName(which) +
                            QStringLiteral("; its stores fall back to the shared db this session"),
                        {.cause = toOndrelError(opened.error())});
            continue;
        }
        co_await migrateSplitDatabase(*opened, which);
        m_splitDatabases.insert_or_assign(which, *opened);
    }
    m_splitOpened = true;
}

QCoro::Task<void> SembastImp::migrateSplitDatabase(DocumentDatabase db, SplitDb which)
{
    const std::optional<int> target = layout::splitSchemaVersion(which);
    if (!target) {
        co_return;
    }
    const QString file = layout::splitFileName(which);
    auto fail = [&](const StoreError& error) {
        m_logger->e(QStringLiteral("Error applying schema v%1 to %2 (retried next launch)")
                        .arg(*target)
                        .arg(file),
                    {.cause = toOndrelError(error)});
    };
    StoreResult<std::optional<Record>> stored =
        co_await db.get(layout::kMetadataStore, layout::kSchemaVersionKey);
    if (!stored) {
        fail(stored.error());
        co_return;
    }
    int storedVersion = 0;
    if (*stored && (**stored).json().is_number_integer()) {
        storedVersion = (**stored).json().get<int>();
    }
    if (storedVersion == *target) {
        co_return;
    }
    for (const QString& store : layout::storesClearedBySchemaChange(which)) {
        StoreResult<int> cleared = co_await clearStoreRespectingPreserved(db, store);
        if (!cleared) {
            fail(cleared.error());
            co_return;
        }
        m_logger->i(QStringLiteral("Cleared %1 records from %2 in %3 (schema v%4 -> v%5)")
                        .arg(*cleared)
                        .arg(store, file)
                        .arg(storedVersion)
                        .arg(*target));
    }
    if (StoreStatus failed =
            co_await db.put(layout::kMetadataStore, layout::kSchemaVersionKey, Json(*target))) {
        fail(*failed);
    }
}

QCoro::Task<void> SembastImp::purgeMigratedStores()
{
    if (!m_shared) {
        co_return;
    }
    try {
        int purged = 0;
        StoreMigrationResult messages = StoreMigrationResult::noData;
        for (const auto& [store, which] : layout::migratedStores()) {
            const StoreMigrationResult result =
                co_await migrateAndDropStore(*m_shared, splitDatabase(which), store);
            if (store == layout::kMessagesStore) {
                messages = result;
            }
            if (result == StoreMigrationResult::copyFailed) {
                m_storesPendingMigration.insert(store);
            } else if (result == StoreMigrationResult::copied) {
                ++purged;
            }
        }
        co_await dropDeadStores(*m_shared);
        if (messages == StoreMigrationResult::copied) {
            co_await resetMessageSearchCursors(*m_shared);
        }
        if (purged > 0) {
            m_logger->i(
                QStringLiteral("Purged %1 stale migrated store(s) from the shared db").arg(purged));
        }
    } catch (const std::exception& e) {
        m_logger->e(
            QStringLiteral(
                "Migration purge failed (best-effort; boot continues, will retry next launch)"),
            {.ex = e});
    }
}

QCoro::Task<SembastImp::StoreMigrationResult>
SembastImp::migrateAndDropStore(DocumentDatabase shared, std::optional<DocumentDatabase> split,
                                QString store)
{
    if (!split) {
        co_return StoreMigrationResult::noData;
    }
    auto copyFailed = [&](const StoreError& error) {
        m_logger->e(QStringLiteral("Error copying ") + store +
                        QStringLiteral(" into its split db (shared store left intact, will retry)"),
                    {.cause = toOndrelError(error)});
        return StoreMigrationResult::copyFailed;
    };
    StoreResult<std::vector<Record>> records = co_await shared.getAll(store);
    if (!records) {
        co_return copyFailed(records.error());
    }
    if (records->empty()) {
        co_return StoreMigrationResult::noData;
    }
    StoreResult<QStringList> present = co_await split->keys(store);
    if (!present) {
        co_return copyFailed(present.error());
    }
    // A record already in the split file wins.
    const QSet<QString> existing(present->begin(), present->end());
    std::vector<Record> toCopy;
    for (const Record& record : *records) {
        if (!existing.contains(record.key)) {
            toCopy.push_back(record);
        }
    }
    if (!toCopy.empty()) {
        std::function<StoreStatus(Transaction&)> body = [&](Transaction& t) -> StoreStatus {
            for (const Record& record : toCopy) {
                t.put(store, record.key, record.value);
            }
            return std::nullopt;
        };
        if (StoreStatus failed = co_await split->transaction(std::move(body))) {
            co_return copyFailed(*failed);
        }
        m_logger->i(QStringLiteral("Migrated %1 of %2 %3 records into split db")
                        .arg(toCopy.size())
                        .arg(records->size())
                        .arg(store));
    }
    StoreResult<int> dropped = co_await shared.clear(store);
    if (!dropped) {
        m_logger->e(
            QStringLiteral("Copied ") + store +
                QStringLiteral(" but failed to drop the shared copy (duplicate left in shared db)"),
            {.cause = toOndrelError(dropped.error())});
        co_return StoreMigrationResult::copied;
    }
    m_logger->i(
        QStringLiteral("Dropped %1 stale %2 records from shared db").arg(*dropped).arg(store));
    co_return StoreMigrationResult::copied;
}

QCoro::Task<void> SembastImp::resetMessageSearchCursors(DocumentDatabase shared)
{
    Finder searchCursors;
    searchCursors.filter = [](const Record& record) {
        return record.key.startsWith(QStringLiteral("labelrefresh-")) ||
               record.key.startsWith(QStringLiteral("notesrefresh-"));
    };
    StoreResult<int> removed =
        co_await shared.removeWhere(layout::kRequestTimeInfoStore, std::move(searchCursors));
    if (removed && *removed > 0) {
        m_logger->i(QStringLiteral("Reset %1 message-search cursor(s) after message db migration")
                        .arg(*removed));
    }
}

QCoro::Task<void> SembastImp::dropDeadStores(DocumentDatabase shared)
{
    for (const QString& store : layout::deadStores()) {
        co_await dropStoreBestEffort(shared, store, QStringLiteral("shared db"));
    }
    co_await dropDeadStoresFromSplitDbs({});
}

QCoro::Task<void> SembastImp::dropDeadStoresFromSplitDbs(QSet<QString> preserve)
{
    for (const QString& store : layout::deadStores()) {
        if (preserve.contains(store)) {
            continue;
        }
        for (const auto& [which, db] : m_splitDatabases) {
            co_await dropStoreBestEffort(db, store, QStringLiteral("split db"));
        }
    }
}

QCoro::Task<void> SembastImp::dropStoreBestEffort(DocumentDatabase db, QString store, QString place)
{
    StoreResult<int> cleared = co_await db.clear(store);
    if (!cleared) {
        m_logger->e(QStringLiteral("Error clearing store %1 from %2 at logout").arg(store, place),
                    {.cause = toOndrelError(cleared.error())});
    }
}

QCoro::Task<void> SembastImp::clearAllStoresForLogout(bool preserveUnsentWork)
{
    QSet<QString> kept;
    if (preserveUnsentWork) {
        kept = QSet<QString>(layout::unsentWorkStores().begin(), layout::unsentWorkStores().end());
    }
    if (m_shared) {
        QStringList candidates;
        for (const QString& store : layout::knownStores()) {
            if (store != layout::kMetadataStore) {
                candidates.push_back(store);
            }
        }
        candidates << layout::legacyStores() << layout::deadStores();
        for (const QString& store : candidates) {
            if (!kept.contains(store)) {
                co_await dropStoreBestEffort(*m_shared, store, QStringLiteral("shared db"));
            }
        }
    }
    for (const auto& [store, which] : layout::migratedStores()) {
        const auto split = splitDatabase(which);
        if (split && !kept.contains(store)) {
            co_await dropStoreBestEffort(*split, store, QStringLiteral("split db"));
        }
    }
    co_await dropDeadStoresFromSplitDbs(kept);
    if (!preserveUnsentWork) {
        if (VoidResult failed = co_await deleteLegacyDatabase()) {
            m_logger->e(QStringLiteral("Error deleting ondrel_bytes_packets.db at logout"),
                        {.cause = *failed});
        }
    }
}

DocumentDatabase SembastImp::databaseForStore(const QString& store,
                                              const DocumentDatabase& shared) const
{
    if (m_storesPendingMigration.contains(store)) {
        return shared;
    }
    if (const auto which = layout::splitDbOfStore(store)) {
        if (const auto split = splitDatabase(*which)) {
            return *split;
        }
    }
    return shared;
}

std::optional<DocumentDatabase> SembastImp::splitDatabase(SplitDb db) const
{
    const auto found = m_splitDatabases.find(db);
    if (found == m_splitDatabases.end()) {
        return std::nullopt;
    }
    return found->second;
}

QCoro::Task<Result<DocumentDatabase>> SembastImp::openLegacyDatabase()
{
    StoreResult<DocumentDatabase> opened =
        co_await DocumentDatabase::open(m_paths.getPersistentDataPath(layout::kLegacyFileName));
    if (!opened) {
        co_return failure(toOndrelError(opened.error()));
    }
    co_return *opened;
}

bool SembastImp::legacyDatabaseExists() const
{
    return DocumentDatabase::databaseExists(m_paths.getPersistentDataPath(layout::kLegacyFileName));
}

QCoro::Task<VoidResult> SembastImp::deleteLegacyDatabase()
{
    StoreStatus deleted = co_await DocumentDatabase::deleteDatabase(
        m_paths.getPersistentDataPath(layout::kLegacyFileName));
    if (deleted) {
        co_return toOndrelError(*deleted);
    }
    co_return std::nullopt;
}

QCoro::Task<qint64> SembastImp::measureStoreBytes(std::optional<DocumentDatabase> db, QString store)
{
    if (!db) {
        co_return 0;
    }
    StoreResult<std::vector<Record>> records = co_await db->getAll(store);
    if (!records) {
        m_logger->e(QStringLiteral("Error measuring store ") + store,
                    {.cause = toOndrelError(records.error())});
        co_return 0;
    }
    if (records->empty()) {
        co_return 0;
    }
    co_return static_cast<qint64>(docstore::encodedRecordValuesSize(*records));
}

QCoro::Task<qint64> SembastImp::measureSharedStoreBytes()
{
    if (!m_shared) {
        co_return 0;
    }
    qint64 total = 0;
    for (const QString& store : layout::knownStores()) {
        total += co_await measureStoreBytes(m_shared, store);
    }
    co_return total;
}

QCoro::Task<qint64> SembastImp::measureUncategorizedSplitStoreBytes()
{
    co_return co_await measureStoreBytes(apiRequestQueueDatabase(), layout::kApiRequestQueueStore);
}

} // namespace ondrel
