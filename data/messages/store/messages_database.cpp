#include "data/messages/store/messages_database.h"

#include "data/core/drift_sync_cursor_data_source.h"
#include "data/core/open_drift_store.h"

namespace ondrel {

namespace messages_db {

namespace {

using sqlite::ColumnDecl;

ColumnDecl flagColumn(const char* name)
{
    const QString column = QString::fromLatin1(name);
    return ColumnDecl{column, QStringLiteral("INTEGER NOT NULL DEFAULT 0 CHECK (\"") + column +
                                  QStringLiteral("\" IN (0, 1))")};
}

ColumnDecl column(const char* name, const char* definition)
{
    return ColumnDecl{QString::fromLatin1(name), QString::fromLatin1(definition)};
}

sqlite::IndexDecl index(const char* name, const char* columns)
{
    const QString indexName = QString::fromLatin1(name);
    return sqlite::IndexDecl{indexName, QStringLiteral("CREATE INDEX ") + indexName +
                                            QStringLiteral(" ON ") + QString::fromLatin1(columns)};
}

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
            column("id", "TEXT NOT NULL PRIMARY KEY"),
            column("conversation_id", "TEXT NULL"),
            column("channel_sequence", "INTEGER NOT NULL DEFAULT 0"),
            column("message_ts", "INTEGER NOT NULL DEFAULT 0"),
            column("creator_id", "TEXT NOT NULL"),
            column("workspace_id", "TEXT NOT NULL"),
            column("parent_message_id", "TEXT NULL"),
            column("status", "TEXT NOT NULL"),
            flagColumn("notify"),
            column("duration_ms", "INTEGER NOT NULL DEFAULT 0"),
            flagColumn("is_text_message"),
            column("message_type", "TEXT NULL"),
            column("source_message_id", "TEXT NULL"),
            column("client_id", "TEXT NULL"),
            column("notes", "TEXT NULL"),
            column("caught_up_status", "TEXT NULL"),
            column("last_updated_at", "INTEGER NOT NULL DEFAULT 0"),
            column("last_heard_at", "INTEGER NOT NULL DEFAULT 0"),
            column("server_heard_ms", "INTEGER NOT NULL DEFAULT 0"),
            column("client_heard_ms", "INTEGER NOT NULL DEFAULT 0"),
            flagColumn("has_attachments"),
            column("attachments_json", "TEXT NULL"),
            column("payload_json", "TEXT NOT NULL"),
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
            column("message_id", "TEXT NOT NULL REFERENCES messages (id) ON DELETE CASCADE"),
            column("label_id", "TEXT NOT NULL"),
            column("position", "INTEGER NOT NULL DEFAULT 0"),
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
            index("messages_conversation_sequence", "messages (conversation_id, channel_sequence)"),
            index("messages_conversation_ts", "messages (conversation_id, message_ts)"),
            index("messages_parent_message_id", "messages (parent_message_id)"),
            index("messages_creator_id", "messages (creator_id)"),
            index("messages_workspace_id", "messages (workspace_id)"),
            index("messages_message_type", "messages (message_type)"),
            index("messages_source_message_id", "messages (source_message_id)"),
            index("messages_notify", "messages (notify)"),
            index("messages_last_updated_at", "messages (last_updated_at)"),
            index("messages_client_id", "messages (client_id)"),
            index("message_labels_label_id", "message_labels (label_id)"),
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
