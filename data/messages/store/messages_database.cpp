#include "data/messages/store/messages_database.h"

#include "data/core/drift_sync_cursor_data_source.h"
#include "data/core/open_drift_store.h"

namespace ondrel {

namespace messages_db {

namespace {

using sqlite::ColumnDecl;

} // namespace

QString messagesTable()
{
    return QStringLiteral("messages");
}

QString labelsTable()
{
    return QStringLiteral("message_labels");
}

QString syncCursorsTable()
{
    return DriftSyncCursorDataSource::tableName(
        DriftSyncCursorDataSource::CursorTable::messageSyncCursors);
}

const sqlite::TableDecl& messages()
{
    static const sqlite::TableDecl declared{
        messagesTable(),
        {
            ColumnDecl::of("id", "TEXT NOT NULL PRIMARY KEY"),
            ColumnDecl::of("conversation_id", "TEXT NULL"),
            ColumnDecl::of("channel_sequence", "INTEGER NOT NULL DEFAULT 0"),
            ColumnDecl::of("message_ts", "INTEGER NOT NULL DEFAULT 0"),
            ColumnDecl::of("creator_id", "TEXT NOT NULL"),
            ColumnDecl::of("workspace_id", "TEXT NOT NULL"),
            ColumnDecl::of("parent_message_id", "TEXT NULL"),
            ColumnDecl::of("status", "TEXT NOT NULL"),
            ColumnDecl::flag("notify", "INTEGER NOT NULL DEFAULT 0"),
            ColumnDecl::of("duration_ms", "INTEGER NOT NULL DEFAULT 0"),
            ColumnDecl::flag("is_text_message", "INTEGER NOT NULL DEFAULT 0"),
            ColumnDecl::of("message_type", "TEXT NULL"),
            ColumnDecl::of("source_message_id", "TEXT NULL"),
            ColumnDecl::of("client_id", "TEXT NULL"),
            ColumnDecl::of("notes", "TEXT NULL"),
            ColumnDecl::of("caught_up_status", "TEXT NULL"),
            ColumnDecl::of("last_updated_at", "INTEGER NOT NULL DEFAULT 0"),
            ColumnDecl::of("last_heard_at", "INTEGER NOT NULL DEFAULT 0"),
            ColumnDecl::of("server_heard_ms", "INTEGER NOT NULL DEFAULT 0"),
            ColumnDecl::of("client_heard_ms", "INTEGER NOT NULL DEFAULT 0"),
            ColumnDecl::flag("has_attachments", "INTEGER NOT NULL DEFAULT 0"),
            ColumnDecl::of("attachments_json", "TEXT NULL"),
            ColumnDecl::of("payload_json", "TEXT NOT NULL"),
        },
        {},
        false};
    return declared;
}

const sqlite::TableDecl& messageLabels()
{
    static const sqlite::TableDecl declared{
        labelsTable(),
        {
            ColumnDecl::of("message_id",
                           "TEXT NOT NULL REFERENCES messages (id) ON DELETE CASCADE"),
            ColumnDecl::of("label_id", "TEXT NOT NULL"),
            ColumnDecl::of("position", "INTEGER NOT NULL DEFAULT 0"),
        },
        {QStringLiteral("PRIMARY KEY (message_id, label_id)")},
        false};
    return declared;
}

sqlite::Schema schema()
{
    return sqlite::Schema{
        .version = kSchemaVersion,
        .entities = {
            messages(),
            messageLabels(),
            DriftSyncCursorDataSource::tableDeclaration(
                DriftSyncCursorDataSource::CursorTable::messageSyncCursors),
            sqlite::IndexDecl::on("messages_conversation_sequence",
                                  "messages (conversation_id, channel_sequence)"),
            sqlite::IndexDecl::on("messages_conversation_ts",
                                  "messages (conversation_id, message_ts)"),
            sqlite::IndexDecl::on("messages_parent_message_id", "messages (parent_message_id)"),
            sqlite::IndexDecl::on("messages_creator_id", "messages (creator_id)"),
            sqlite::IndexDecl::on("messages_workspace_id", "messages (workspace_id)"),
            sqlite::IndexDecl::on("messages_message_type", "messages (message_type)"),
            sqlite::IndexDecl::on("messages_source_message_id", "messages (source_message_id)"),
            sqlite::IndexDecl::on("messages_notify", "messages (notify)"),
            sqlite::IndexDecl::on("messages_last_updated_at", "messages (last_updated_at)"),
            sqlite::IndexDecl::on("messages_client_id", "messages (client_id)"),
            sqlite::IndexDecl::on("message_labels_label_id", "message_labels (label_id)"),
        }};
}

std::vector<sqlite::UpdateRule> updateRules()
{
    return {sqlite::UpdateRule{
        .table = messagesTable(),
        .on = sqlite::UpdateKind::Delete,
        .also = sqlite::TableUpdate{labelsTable(), sqlite::UpdateKind::Delete},
    }};
}

std::shared_ptr<sqlite::Database> open(const QString& folder, Clock& clock)
{
    return openDriftStore(DriftStore::messages, DriftStoreOpenOptions{.folder = folder,
                                                                      .schema = schema(),
                                                                      .steps = {},
                                                                      .updateRules = updateRules(),
                                                                      .clock = clock});
}

} // namespace messages_db

} // namespace ondrel
