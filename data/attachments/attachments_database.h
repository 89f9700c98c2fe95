#pragma once

#include "data/core/drift_store_migration.h"
#include "platform/async/clock.h"
#include "platform/sqlite/companion.h"
#include "platform/sqlite/database.h"

#include <QString>
#include <memory>
#include <optional>

// The attachments database "ondrel_attachments_db": one table, `attachment_records`, with a row
// per attachment the client knows (its own uploads, downloads, links), seven plain indexes, and
// the schema steps that brought older files to version 3.
namespace ondrel {

inline constexpr int kAttachmentsSchemaVersion = 3;

inline QString attachmentRecordsTableName()
{
    return QStringLiteral("attachment_records");
}

// The table with its 24 columns in order and its primary key `id`.
const sqlite::TableDecl& attachmentRecordsTable();
// The seven indexes, in declared order (message id first).
const std::vector<sqlite::IndexDecl>& attachmentRecordsIndexes();
const sqlite::IndexDecl& attachmentRecordsConversationIdIndex();
// Version 3: the table, then the indexes.
sqlite::Schema attachmentsSchema();

// The steps of this store inside the shared schema policy: the back-fills after a creation, the
// version 1 and 2 upgrades (added columns, the conversation index, the back-fills).
DriftStoreSteps attachmentsDatabaseSteps();

// The database object over `<folder>/ondrel_attachments_db.sqlite`; opens with the first
// statement, with SQLite's default journal. The caller tracks it for the logout wipe.
std::shared_ptr<sqlite::Database> openAttachmentsDatabase(const QString& folder, Clock& clock);

// One row of `attachment_records`, field by field in column order.
struct AttachmentRecord
{
    QString id = {};
    std::optional<QString> displayName = {};
    std::optional<QString> serverId = {};
    QString belongs = {};
    std::optional<QString> messageId = {};
    std::optional<QString> conversationId = {};
    QString type = {};
    std::optional<QString> link = {};
    std::optional<QString> creatorId = {};
    qint64 createdAt = 0;
    std::optional<QString> uploadState = {};
    std::optional<QString> downloadState = {};
    std::optional<QString> serverStatus = {};
    std::optional<double> percentComplete = {};
    std::optional<QString> idempotencyKey = {};
    std::optional<double> mediaWidth = {};
    std::optional<double> mediaHeight = {};
    bool uploadUnsendable = false;
    std::optional<QString> linkInfoJson = {};
    std::optional<QString> fileInfoJson = {};
    std::optional<QString> previewInfoJson = {};
    std::optional<QString> signedInfoJson = {};
    std::optional<QString> failedInfoJson = {};
    std::optional<QString> progressInfoJson = {};

    // Reads each column by name, each name behind `prefix` and a "." when a prefix is given. A
    // missing or mistyped required column is a mapping error naming it.
    static sqlite::SqlResult<AttachmentRecord> fromRow(const sqlite::Row& row,
                                                       const QString& prefix = {});
    // Every column present (NULL where a value is absent): an upsert replaces the whole row.
    sqlite::Companion toCompanion() const;
    // "AttachmentRecord(id: a1, displayName: null, ...)".
    QString toString() const;

    bool operator==(const AttachmentRecord&) const = default;
};

// What the media-size back-fill found.
struct AttachmentsMediaSizeBackfillReport
{
    int visited = 0;
    int filled = 0;
    int withMessageId = 0;
    int missingConversationId = 0;
    int undecodable = 0;

    // "visited=<n> filled=<n> withMessageId=<n> missingConversationId=<n> undecodable=<n>".
    QString toString() const;
    bool operator==(const AttachmentsMediaSizeBackfillReport&) const = default;
};

// Fills media_width and media_height of every row from its file info, else its preview info. A
// row whose JSON cannot be decoded is logged and counted, never fatal. Runs while the file opens.
sqlite::SqlResult<AttachmentsMediaSizeBackfillReport>
backfillAttachmentMediaSizes(sqlite::Migrator& migrator);

// Marks unfinished uploads whose failure is terminal as unsendable; answers how many. The ids are
// updated 500 at a time, so no statement exceeds SQLite's limit of bound values.
sqlite::SqlResult<int> backfillUnsendableUploads(sqlite::Migrator& migrator);

} // namespace ondrel
