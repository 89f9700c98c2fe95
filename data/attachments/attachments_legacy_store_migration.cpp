#include "data/attachments/attachments_legacy_store_migration.h"

#include "data/attachments/attachment_record_mapper.h"
#include "domain/core/json_utils.h"
#include "domain/core/logger_factory.h"
#include "utils/analytics.h"

#include <nlohmann/json.hpp>

namespace ondrel {

namespace {

using sqlite::Connection;
using sqlite::SqlResult;

struct MappedRecord
{
    QString key;
    sqlite::Companion row;
};

// Whether the row's file info names a local file (a non-empty path).
bool hasLocalFile(const AttachmentRecord& row)
{
    if (!row.fileInfoJson || row.fileInfoJson->isEmpty()) {
        return false;
    }
    const auto info = json::parse(row.fileInfoJson->toUtf8());
    if (!info || !info->is_object()) {
        return false;
    }
    const auto path = info->find("filePath");
    return path != info->end() && path->is_string() && !path->get<std::string>().empty();
}

SqlResult<void> collapseOn(Connection& c)
{
    const QString table = attachmentRecordsTableName();
    const auto writes = sqlite::writesTo(table);
    if (auto deleted = c.execute(
            QStringLiteral("DELETE FROM attachment_records WHERE server_id IS NULL AND "
                           "upload_state IS NULL AND download_state IS NOT NULL AND type = 'file'"),
            {}, writes);
        !deleted) {
        return std::unexpected(deleted.error());
    }
    auto legacy = c.select(QStringLiteral(
        "SELECT * FROM attachment_records WHERE server_id IS NOT NULL AND upload_state IS NULL "
        "AND id != server_id"));
    if (!legacy) {
        return std::unexpected(legacy.error());
    }
    for (const auto& selected : *legacy) {
        auto row = AttachmentRecord::fromRow(selected);
        if (!row) {
            return std::unexpected(row.error());
        }
        const QString serverId = *row->serverId;
        auto existing = c.selectOne(QStringLiteral("SELECT * FROM attachment_records WHERE id = ?"),
                                    {serverId});
        if (!existing) {
            return std::unexpected(existing.error());
        }
        bool legacyWins = true;
        if (*existing) {
            auto keyed = AttachmentRecord::fromRow(**existing);
            if (!keyed) {
                return std::unexpected(keyed.error());
            }
            const bool legacyHasFile = hasLocalFile(*row);
            const bool keyedHasFile = hasLocalFile(*keyed);
            legacyWins =
                legacyHasFile == keyedHasFile ? row->createdAt > keyed->createdAt : legacyHasFile;
        }
        if (legacyWins) {
            AttachmentRecord copy = *row;
            copy.id = serverId;
            auto statement = sqlite::insertStatement(attachmentRecordsTable(), copy.toCompanion(),
                                                     sqlite::InsertMode::Upsert);
            if (!statement) {
                return std::unexpected(statement.error());
            }
            if (auto written = c.execute(statement->sql, statement->values, writes); !written) {
                return std::unexpected(written.error());
            }
        }
        if (auto deleted = c.execute(QStringLiteral("DELETE FROM attachment_records WHERE id = ?"),
                                     {row->id}, writes);
            !deleted) {
            return std::unexpected(deleted.error());
        }
    }
    return {};
}

} // namespace

AttachmentsLegacyStoreMigration::AttachmentsLegacyStoreMigration(
    std::shared_ptr<sqlite::Database> database, std::shared_ptr<Analytics> analytics,
    docstore::DocumentDatabase legacyDatabase)
    : m_database(std::move(database)), m_analytics(std::move(analytics)),
      m_legacy(std::move(legacyDatabase)),
      m_log(LoggerFactory::getLogger(QStringLiteral("AttachmentsLegacyStoreMigration")))
{}

QCoro::Task<void> AttachmentsLegacyStoreMigration::run()
{
    if (auto failed = co_await move()) {
        m_log->e(QStringLiteral("The attachments migration failed"),
                 {.context = {{QStringLiteral("error"), *failed}}});
        track(failedEvent(), {{QStringLiteral("error"), *failed}});
    }
}

QCoro::Task<std::optional<QString>> AttachmentsLegacyStoreMigration::move()
{
    if (m_legacy.isNull() || !m_legacy.isOpen()) {
        co_return std::nullopt;
    }
    const QString store = legacyStoreName();
    auto records = co_await m_legacy.getAll(store);
    if (!records) {
        co_return records.error().toString();
    }
    if (records->empty()) {
        co_return std::nullopt;
    }
    std::vector<MappedRecord> mapped;
    for (const auto& record : *records) {
        AttachmentStorageMap map = record.json();
        std::optional<AttachmentData> attachment;
        if (map.is_object()) {
            map["fileName"] = record.key.toStdString();
            if (auto read = LocalAttachmentsMapper::fromStorageMap(map)) {
                attachment = std::move(*read);
            } else {
                m_log->e(QStringLiteral("Skipping unmappable legacy attachment ") + record.key,
                         {.context = {{QStringLiteral("error"), read.error().message}}});
                continue;
            }
        } else {
            m_log->e(QStringLiteral("Skipping unmappable legacy attachment ") + record.key);
            continue;
        }
        mapped.push_back({record.key, AttachmentRecordMapper::toCompanion(*attachment)});
    }
    const int total = int(records->size());
    const int moved = int(mapped.size());
    if (mapped.empty()) {
        m_log->e(QStringLiteral("No legacy attachment could be mapped; leaving all %1 for a later "
                                "attempt")
                     .arg(total));
        track(incompleteEvent(), {{QStringLiteral("record_count"), QStringLiteral("0")},
                                  {QStringLiteral("skipped_count"), QString::number(total)}});
        co_return std::nullopt;
    }
    std::vector<sqlite::BoundStatement> inserts;
    for (const auto& record : mapped) {
        auto statement = sqlite::insertStatement(attachmentRecordsTable(), record.row,
                                                 sqlite::InsertMode::InsertOrIgnore);
        if (!statement) {
            co_return statement.error().toString();
        }
        inserts.push_back(std::move(*statement));
    }
    std::function<SqlResult<bool>(Connection&)> insertAll =
        [inserts = std::move(inserts)](Connection& c) -> SqlResult<bool> {
        for (const auto& statement : inserts) {
            if (auto done = c.execute(statement.sql, statement.values,
                                      sqlite::writesTo(attachmentRecordsTableName()));
                !done) {
                return std::unexpected(done.error());
            }
        }
        return true;
    };
    auto inserting = m_database->transaction<bool>(std::move(insertAll));
    auto inserted = co_await std::move(inserting);
    if (!inserted) {
        co_return inserted.error().toString();
    }
    if (moved == total) {
        auto dropped = co_await m_legacy.clear(store);
        if (!dropped) {
            co_return dropped.error().toString();
        }
    } else {
        QStringList keys;
        for (const auto& record : mapped) {
            keys.append(record.key);
        }
        std::function<docstore::StoreStatus(docstore::Transaction&)> removeMoved =
            [store, keys](docstore::Transaction& t) {
                for (const auto& key : keys) {
                    t.remove(store, key);
                }
                return docstore::StoreStatus();
            };
        auto removing = m_legacy.transaction(std::move(removeMoved));
        auto removed = co_await std::move(removing);
        if (removed) {
            co_return removed->toString();
        }
        m_log->e(QStringLiteral("%1 legacy attachments could not be mapped and were left in the "
                                "legacy store for a later attempt")
                     .arg(total - moved));
        track(incompleteEvent(),
              {{QStringLiteral("record_count"), QString::number(moved)},
               {QStringLiteral("skipped_count"), QString::number(total - moved)}});
    }
    m_log->i(
        QStringLiteral("Moved %1 legacy attachments into the attachments database").arg(moved));
    co_return std::nullopt;
}

QCoro::Task<void> AttachmentsLegacyStoreMigration::clearLegacyStore()
{
    if (m_legacy.isNull() || !m_legacy.isOpen()) {
        co_return;
    }
    auto cleared = co_await m_legacy.clear(legacyStoreName());
    if (!cleared) {
        m_log->e(QStringLiteral("Failed to clear the legacy attachments store"),
                 {.context = {{QStringLiteral("error"), cleared.error().toString()}}});
    }
}

void AttachmentsLegacyStoreMigration::track(const QString& event,
                                            const std::vector<std::pair<QString, QString>>& data)
{
    if (!m_analytics) {
        return;
    }
    AnalyticsData properties;
    for (const auto& [key, value] : data) {
        properties.emplace_back(key, value);
    }
    try {
        m_analytics->trackEvent(event, properties);
    } catch (...) {
        m_log->e(QStringLiteral("Failed to report the attachments migration outcome"),
                 {.ex = OndrelError::fromCurrentException()});
    }
}

QCoro::Task<SqlResult<void>>
collapseLegacyAttachmentKeys(std::shared_ptr<sqlite::Database> database)
{
    std::function<SqlResult<bool>(Connection&)> collapse = [](Connection& c) -> SqlResult<bool> {
        if (auto done = collapseOn(c); !done) {
            return std::unexpected(done.error());
        }
        return true;
    };
    auto collapsing = database->transaction<bool>(std::move(collapse));
    auto collapsed = co_await std::move(collapsing);
    if (!collapsed) {
        co_return std::unexpected(collapsed.error());
    }
    co_return SqlResult<void>();
}

} // namespace ondrel
