#include "data/attachments/attachments_database.h"

#include "data/core/open_drift_store.h"
#include "domain/attachments/attachment_data_parts.h"
#include "platform/sqlite/companion.h"
#include "platform/sqlite/schema_change_policy.h"

#include <nlohmann/json.hpp>

namespace ondrel {

namespace {

using sqlite::ColumnDecl;
using sqlite::IndexDecl;
using sqlite::Migrator;
using sqlite::SqlResult;

constexpr int kBackfillSliceSize = 500;

QString mediaSizeBackfillTag()
{
    return QStringLiteral("AttachmentsMediaSizeBackfill");
}

QString unsendableBackfillTag()
{
    return QStringLiteral("AttachmentsUnsendableUploadBackfill");
}

sqlite::TableDecl makeTable()
{
    return sqlite::TableDecl{
        attachmentRecordsTableName(),
        {
            ColumnDecl::of("id", "TEXT NOT NULL PRIMARY KEY"),
            ColumnDecl::of("display_name", "TEXT"),
            ColumnDecl::of("server_id", "TEXT"),
            ColumnDecl::of("belongs", "TEXT NOT NULL"),
            ColumnDecl::of("message_id", "TEXT"),
            ColumnDecl::of("conversation_id", "TEXT"),
            ColumnDecl::of("type", "TEXT NOT NULL"),
            ColumnDecl::of("link", "TEXT"),
            ColumnDecl::of("creator_id", "TEXT"),
            ColumnDecl::of("created_at", "INTEGER NOT NULL"),
            ColumnDecl::of("upload_state", "TEXT"),
            ColumnDecl::of("download_state", "TEXT"),
            ColumnDecl::of("server_status", "TEXT"),
            ColumnDecl::of("percent_complete", "REAL"),
            ColumnDecl::of("idempotency_key", "TEXT"),
            ColumnDecl::of("media_width", "REAL"),
            ColumnDecl::of("media_height", "REAL"),
            ColumnDecl::of("upload_unsendable",
                           "INTEGER NOT NULL DEFAULT 0 CHECK (\"upload_unsendable\" IN (0, 1))"),
            ColumnDecl::of("link_info_json", "TEXT"),
            ColumnDecl::of("file_info_json", "TEXT"),
            ColumnDecl::of("preview_info_json", "TEXT"),
            ColumnDecl::of("signed_info_json", "TEXT"),
            ColumnDecl::of("failed_info_json", "TEXT"),
            ColumnDecl::of("progress_info_json", "TEXT"),
        },
        {},
        false};
}

IndexDecl index(const char* column)
{
    const QString name = QStringLiteral("attachment_records_") + QString::fromUtf8(column);
    return IndexDecl{name, QStringLiteral("CREATE INDEX ") + name +
                               QStringLiteral(" ON attachment_records (") +
                               QString::fromUtf8(column) + QLatin1Char(')')};
}

// A JSON column's object; none for NULL or empty text. Text that is not a JSON object fails.
std::optional<nlohmann::ordered_json> decodeObject(const std::optional<QString>& text, bool& failed)
{
    if (!text || text->isEmpty()) {
        return std::nullopt;
    }
    auto json = nlohmann::ordered_json::parse(text->toStdString(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        failed = true;
        return std::nullopt;
    }
    return json;
}

std::optional<double> numberAt(const std::optional<nlohmann::ordered_json>& object, const char* key)
{
    if (!object) {
        return std::nullopt;
    }
    auto it = object->find(key);
    if (it == object->end() || !it->is_number()) {
        return std::nullopt;
    }
    return it->get<double>();
}

QString nullableText(const std::optional<QString>& value)
{
    return value ? *value : QStringLiteral("null");
}

QString nullableNumber(const std::optional<double>& value)
{
    return value ? QString::number(*value) : QStringLiteral("null");
}

SqlResult<void> upgradeSteps(Migrator& migrator, int from, int)
{
    const auto& table = attachmentRecordsTable();
    if (from < 2) {
        for (const char* name : {"media_width", "media_height"}) {
            const ColumnDecl* column = table.column(QString::fromUtf8(name));
            if (auto added = sqlite::addColumnIfMissing(migrator, table, *column); !added) {
                return added;
            }
        }
        if (auto created =
                sqlite::createIndexIfMissing(migrator, attachmentRecordsConversationIdIndex());
            !created) {
            return created;
        }
        if (auto filled = backfillAttachmentMediaSizes(migrator); !filled) {
            return std::unexpected(filled.error());
        }
    }
    if (from < 3) {
        const ColumnDecl* column = table.column(u"upload_unsendable");
        if (auto added = sqlite::addColumnIfMissing(migrator, table, *column); !added) {
            return added;
        }
        if (auto marked = backfillUnsendableUploads(migrator); !marked) {
            return std::unexpected(marked.error());
        }
    }
    return {};
}

SqlResult<void> afterCreate(Migrator& migrator)
{
    if (auto filled = backfillAttachmentMediaSizes(migrator); !filled) {
        return std::unexpected(filled.error());
    }
    if (auto marked = backfillUnsendableUploads(migrator); !marked) {
        return std::unexpected(marked.error());
    }
    return {};
}

} // namespace

const sqlite::TableDecl& attachmentRecordsTable()
{
    static const sqlite::TableDecl table = makeTable();
    return table;
}

const std::vector<IndexDecl>& attachmentRecordsIndexes()
{
    static const std::vector<IndexDecl> indexes = {
        index("message_id"),   index("conversation_id"),
        index("server_id"),    index("idempotency_key"),
        index("upload_state"), index("download_state"),
        index("type"),
    };
    return indexes;
}

const IndexDecl& attachmentRecordsConversationIdIndex()
{
    return attachmentRecordsIndexes()[1];
}

sqlite::Schema attachmentsSchema()
{
    sqlite::Schema schema;
    schema.version = kAttachmentsSchemaVersion;
    schema.entities.emplace_back(attachmentRecordsTable());
    for (const auto& index : attachmentRecordsIndexes()) {
        schema.entities.emplace_back(index);
    }
    return schema;
}

DriftStoreSteps attachmentsDatabaseSteps()
{
    DriftStoreSteps steps;
    steps.upgrade = &upgradeSteps;
    steps.afterCreate = &afterCreate;
    return steps;
}

std::shared_ptr<sqlite::Database> openAttachmentsDatabase(const QString& folder, Clock& clock)
{
    return openDriftStore(DriftStore::attachments, DriftStoreOpenOptions{
                                                       .folder = folder,
                                                       .schema = attachmentsSchema(),
                                                       .steps = attachmentsDatabaseSteps(),
                                                       .updateRules = {},
                                                       .clock = clock,
                                                   });
}

SqlResult<AttachmentRecord> AttachmentRecord::fromRow(const sqlite::Row& row, const QString& prefix)
{
    auto name = [&prefix](const char* column) {
        const QString plain = QString::fromUtf8(column);
        return prefix.isEmpty() ? plain : prefix + QLatin1Char('.') + plain;
    };
    AttachmentRecord record;
    auto id = row.requireText(name("id"));
    auto belongs = row.requireText(name("belongs"));
    auto type = row.requireText(name("type"));
    auto createdAt = row.requireInteger(name("created_at"));
    if (!id) {
        return std::unexpected(id.error());
    }
    if (!belongs) {
        return std::unexpected(belongs.error());
    }
    if (!type) {
        return std::unexpected(type.error());
    }
    if (!createdAt) {
        return std::unexpected(createdAt.error());
    }
    record.id = *id;
    record.belongs = *belongs;
    record.type = *type;
    record.createdAt = *createdAt;
    record.displayName = row.text(name("display_name"));
    record.serverId = row.text(name("server_id"));
    record.messageId = row.text(name("message_id"));
    record.conversationId = row.text(name("conversation_id"));
    record.link = row.text(name("link"));
    record.creatorId = row.text(name("creator_id"));
    record.uploadState = row.text(name("upload_state"));
    record.downloadState = row.text(name("download_state"));
    record.serverStatus = row.text(name("server_status"));
    record.percentComplete = row.real(name("percent_complete"));
    record.idempotencyKey = row.text(name("idempotency_key"));
    record.mediaWidth = row.real(name("media_width"));
    record.mediaHeight = row.real(name("media_height"));
    record.uploadUnsendable = row.integer(name("upload_unsendable")).value_or(0) != 0;
    record.linkInfoJson = row.text(name("link_info_json"));
    record.fileInfoJson = row.text(name("file_info_json"));
    record.previewInfoJson = row.text(name("preview_info_json"));
    record.signedInfoJson = row.text(name("signed_info_json"));
    record.failedInfoJson = row.text(name("failed_info_json"));
    record.progressInfoJson = row.text(name("progress_info_json"));
    return record;
}

sqlite::Companion AttachmentRecord::toCompanion() const
{
    sqlite::Companion c;
    c.set(QStringLiteral("id"), id)
        .set(QStringLiteral("display_name"), displayName)
        .set(QStringLiteral("server_id"), serverId)
        .set(QStringLiteral("belongs"), belongs)
        .set(QStringLiteral("message_id"), messageId)
        .set(QStringLiteral("conversation_id"), conversationId)
        .set(QStringLiteral("type"), type)
        .set(QStringLiteral("link"), link)
        .set(QStringLiteral("creator_id"), creatorId)
        .set(QStringLiteral("created_at"), createdAt)
        .set(QStringLiteral("upload_state"), uploadState)
        .set(QStringLiteral("download_state"), downloadState)
        .set(QStringLiteral("server_status"), serverStatus)
        .set(QStringLiteral("percent_complete"), percentComplete)
        .set(QStringLiteral("idempotency_key"), idempotencyKey)
        .set(QStringLiteral("media_width"), mediaWidth)
        .set(QStringLiteral("media_height"), mediaHeight)
        .set(QStringLiteral("upload_unsendable"), uploadUnsendable)
        .set(QStringLiteral("link_info_json"), linkInfoJson)
        .set(QStringLiteral("file_info_json"), fileInfoJson)
        .set(QStringLiteral("preview_info_json"), previewInfoJson)
        .set(QStringLiteral("signed_info_json"), signedInfoJson)
        .set(QStringLiteral("failed_info_json"), failedInfoJson)
        .set(QStringLiteral("progress_info_json"), progressInfoJson);
    return c;
}

QString AttachmentRecord::toString() const
{
    const QStringList fields = {
        QStringLiteral("id: ") + id,
        QStringLiteral("displayName: ") + nullableText(displayName),
        QStringLiteral("serverId: ") + nullableText(serverId),
        QStringLiteral("belongs: ") + belongs,
        QStringLiteral("messageId: ") + nullableText(messageId),
        QStringLiteral("conversationId: ") + nullableText(conversationId),
        QStringLiteral("type: ") + type,
        QStringLiteral("link: ") + nullableText(link),
        QStringLiteral("creatorId: ") + nullableText(creatorId),
        QStringLiteral("createdAt: ") + QString::number(createdAt),
        QStringLiteral("uploadState: ") + nullableText(uploadState),
        QStringLiteral("downloadState: ") + nullableText(downloadState),
        QStringLiteral("serverStatus: ") + nullableText(serverStatus),
        QStringLiteral("percentComplete: ") + nullableNumber(percentComplete),
        QStringLiteral("idempotencyKey: ") + nullableText(idempotencyKey),
        QStringLiteral("mediaWidth: ") + nullableNumber(mediaWidth),
        QStringLiteral("mediaHeight: ") + nullableNumber(mediaHeight),
        QStringLiteral("uploadUnsendable: ") +
            (uploadUnsendable ? QStringLiteral("true") : QStringLiteral("false")),
        QStringLiteral("linkInfoJson: ") + nullableText(linkInfoJson),
        QStringLiteral("fileInfoJson: ") + nullableText(fileInfoJson),
        QStringLiteral("previewInfoJson: ") + nullableText(previewInfoJson),
        QStringLiteral("signedInfoJson: ") + nullableText(signedInfoJson),
        QStringLiteral("failedInfoJson: ") + nullableText(failedInfoJson),
        QStringLiteral("progressInfoJson: ") + nullableText(progressInfoJson),
    };
    return QStringLiteral("AttachmentRecord(") + fields.join(QStringLiteral(", ")) +
           QLatin1Char(')');
}

QString AttachmentsMediaSizeBackfillReport::toString() const
{
    return QStringLiteral("visited=%1 filled=%2 withMessageId=%3 missingConversationId=%4 "
                          "undecodable=%5")
        .arg(visited)
        .arg(filled)
        .arg(withMessageId)
        .arg(missingConversationId)
        .arg(undecodable);
}

SqlResult<AttachmentsMediaSizeBackfillReport> backfillAttachmentMediaSizes(Migrator& migrator)
{
    auto rows = migrator.select(
        QStringLiteral("SELECT id, message_id, conversation_id, file_info_json, preview_info_json "
                       "FROM attachment_records"));
    if (!rows) {
        return std::unexpected(rows.error());
    }
    AttachmentsMediaSizeBackfillReport report;
    struct Fill
    {
        QString id;
        std::optional<double> width;
        std::optional<double> height;
    };
    std::vector<Fill> fills;
    for (const auto& row : *rows) {
        ++report.visited;
        const QString id = row.text(u"id").value_or(QString());
        if (!row.isNull(u"message_id")) {
            ++report.withMessageId;
            if (row.isNull(u"conversation_id")) {
                ++report.missingConversationId;
            }
        }
        bool failed = false;
        const auto fileInfo = decodeObject(row.text(u"file_info_json"), failed);
        const auto previewInfo = decodeObject(row.text(u"preview_info_json"), failed);
        if (failed) {
            migrator.log(sqlite::LogLevel::Error, mediaSizeBackfillTag(),
                         QStringLiteral("Could not decode media dimensions for attachment ") + id +
                             QStringLiteral(" during the schema 2 backfill"));
            ++report.undecodable;
            continue;
        }
        std::optional<double> width = numberAt(fileInfo, "width");
        if (!width) {
            width = numberAt(previewInfo, "width");
        }
        std::optional<double> height = numberAt(fileInfo, "height");
        if (!height) {
            height = numberAt(previewInfo, "height");
        }
        if (width || height) {
            fills.push_back({id, width, height});
            ++report.filled;
        }
    }
    for (const auto& fill : fills) {
        auto updated = migrator.execute(
            QStringLiteral(
                "UPDATE attachment_records SET media_width = ?, media_height = ? WHERE id = ?"),
            {fill.width, fill.height, fill.id});
        if (!updated) {
            return std::unexpected(updated.error());
        }
    }
    migrator.log(sqlite::LogLevel::Info, mediaSizeBackfillTag(),
                 QStringLiteral("Attachment media size backfill complete: ") + report.toString());
    return report;
}

SqlResult<int> backfillUnsendableUploads(Migrator& migrator)
{
    auto rows = migrator.select(QStringLiteral(
        "SELECT id, failed_info_json FROM attachment_records WHERE upload_state IS "
        "NOT NULL AND upload_state != 'completed' AND failed_info_json IS NOT NULL"));
    if (!rows) {
        return std::unexpected(rows.error());
    }
    QStringList unsendable;
    for (const auto& row : *rows) {
        const QString id = row.text(u"id").value_or(QString());
        bool failed = false;
        const auto failure = decodeObject(row.text(u"failed_info_json"), failed);
        if (failed) {
            migrator.log(sqlite::LogLevel::Error, unsendableBackfillTag(),
                         QStringLiteral("Could not decode failedInfo for attachment ") + id +
                             QStringLiteral(" during the schema 3 backfill"));
            continue;
        }
        if (!failure) {
            continue;
        }
        AttachmentFailedInfo info;
        if (auto reason = failure->find("uploadFailedReason");
            reason != failure->end() && reason->is_string()) {
            info.uploadFailedReason =
                enumFromText(kAttachmentUploadFailedReasonNames,
                             QString::fromStdString(reason->get<std::string>()));
        }
        if (auto stage = failure->find("failureStage");
            stage != failure->end() && stage->is_string()) {
            info.failureStage = QString::fromStdString(stage->get<std::string>());
        }
        if (info.isTerminalUploadFailure()) {
            unsendable.append(id);
        }
    }
    for (qsizetype start = 0; start < unsendable.size(); start += kBackfillSliceSize) {
        const QStringList slice = unsendable.mid(start, kBackfillSliceSize);
        std::vector<sqlite::SqlValue> ids(slice.begin(), slice.end());
        auto updated = migrator.execute(
            QStringLiteral("UPDATE attachment_records SET upload_unsendable = 1 WHERE id IN (") +
                sqlite::placeholderList(slice.size()) + QLatin1Char(')'),
            ids);
        if (!updated) {
            return std::unexpected(updated.error());
        }
    }
    migrator.log(sqlite::LogLevel::Debug, unsendableBackfillTag(),
                 QStringLiteral("Schema 3 backfill marked %1 of %2 failed uploads as unsendable")
                     .arg(unsendable.size())
                     .arg(rows->size()));
    return int(unsendable.size());
}

} // namespace ondrel
