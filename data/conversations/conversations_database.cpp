#include "data/conversations/conversations_database.h"

#include "data/core/drift_sync_cursor_data_source.h"
#include "data/core/open_drift_store.h"

namespace ondrel {

namespace conversations_db {

namespace {} // namespace

QString conversationsTable()
{
    return QStringLiteral("conversations");
}

QString collaboratorsTable()
{
    return QStringLiteral("conversation_collaborators");
}

QString sourcesTable()
{
    return QStringLiteral("conversation_sources");
}

QString syncCursorsTable()
{
    return DriftSyncCursorDataSource::tableName(
        DriftSyncCursorDataSource::CursorTable::conversationSyncCursors);
}

const sqlite::TableDecl& conversations()
{
    static const sqlite::TableDecl declared{
        conversationsTable(),
        {
            sqlite::ColumnDecl::of("id", "TEXT NOT NULL PRIMARY KEY"),
            sqlite::ColumnDecl::of("workspace_id", "TEXT NOT NULL"),
            sqlite::ColumnDecl::of("channel_name", "TEXT NULL"),
            sqlite::ColumnDecl::of("channel_description", "TEXT NULL"),
            sqlite::ColumnDecl::of("image_url", "TEXT NULL"),
            sqlite::ColumnDecl::flag("is_favorite", "INTEGER NOT NULL DEFAULT 0"),
            sqlite::ColumnDecl::of("unread_cnt", "INTEGER NOT NULL DEFAULT 0"),
            sqlite::ColumnDecl::of("last_updated_ts", "INTEGER NOT NULL DEFAULT 0"),
            sqlite::ColumnDecl::of("client_last_updated", "INTEGER NOT NULL"),
            sqlite::ColumnDecl::of("last_heard_ts", "INTEGER NULL"),
            sqlite::ColumnDecl::of("created_ts", "INTEGER NOT NULL DEFAULT 0"),
            sqlite::ColumnDecl::of("deleted_ts", "INTEGER NULL"),
            sqlite::ColumnDecl::of("type", "TEXT NOT NULL"),
            sqlite::ColumnDecl::of("kind", "TEXT NOT NULL"),
            sqlite::ColumnDecl::of("visibility", "TEXT NULL"),
            sqlite::ColumnDecl::of("dm_hash", "TEXT NULL"),
            sqlite::ColumnDecl::of("retention_days", "INTEGER NULL"),
            sqlite::ColumnDecl::of("last_time_visited_ts", "INTEGER NULL"),
            sqlite::ColumnDecl::of("sort_order", "INTEGER NULL"),
            sqlite::ColumnDecl::of("engagement_percentage", "INTEGER NULL"),
            sqlite::ColumnDecl::of("max_sequence_number", "INTEGER NOT NULL DEFAULT 0"),
            sqlite::ColumnDecl::of("default_role", "TEXT NULL"),
            sqlite::ColumnDecl::of("seen_seq", "INTEGER NULL"),
            sqlite::ColumnDecl::flag("active_member", "INTEGER NULL"),
            sqlite::ColumnDecl::of("avatars_json", "TEXT NULL"),
            sqlite::ColumnDecl::of("attachments_json", "TEXT NULL"),
            sqlite::ColumnDecl::of("settings_json", "TEXT NULL"),
            sqlite::ColumnDecl::of("meetings_json", "TEXT NULL"),
        },
        {},
        false};
    return declared;
}

const sqlite::TableDecl& conversationCollaborators()
{
    static const sqlite::TableDecl declared{
        collaboratorsTable(),
        {
            sqlite::ColumnDecl::of("conversation_id",
                                   "TEXT NOT NULL REFERENCES conversations (id) ON DELETE CASCADE"),
            sqlite::ColumnDecl::of("user_guid", "TEXT NOT NULL"),
            sqlite::ColumnDecl::of("role_cd", "TEXT NOT NULL"),
            sqlite::ColumnDecl::of("status", "TEXT NOT NULL"),
            sqlite::ColumnDecl::of("first_accessed_at", "INTEGER NULL"),
            sqlite::ColumnDecl::of("position", "INTEGER NOT NULL DEFAULT 0"),
        },
        {QStringLiteral("PRIMARY KEY (conversation_id, user_guid)")},
        false};
    return declared;
}

const sqlite::TableDecl& conversationSources()
{
    static const sqlite::TableDecl declared{
        sourcesTable(),
        {
            sqlite::ColumnDecl::of("row_id", "INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT"),
            sqlite::ColumnDecl::of("conversation_id",
                                   "TEXT NOT NULL REFERENCES conversations (id) ON DELETE CASCADE"),
            sqlite::ColumnDecl::of("type", "TEXT NOT NULL"),
            sqlite::ColumnDecl::of("value", "TEXT NOT NULL"),
        },
        {},
        false};
    return declared;
}

sqlite::Schema schema()
{
    return sqlite::Schema{
        .version = kSchemaVersion,
        .entities = {
            conversations(),
            conversationCollaborators(),
            conversationSources(),
            DriftSyncCursorDataSource::tableDeclaration(
                DriftSyncCursorDataSource::CursorTable::conversationSyncCursors),
            sqlite::IndexDecl::on("conversations_workspace_id", "conversations (workspace_id)"),
            sqlite::IndexDecl::on("conversations_type", "conversations (type)"),
            sqlite::IndexDecl::on("conversations_kind", "conversations (kind)"),
            sqlite::IndexDecl::on("conversations_list_order",
                                  "conversations (sort_order, last_updated_ts)"),
            sqlite::IndexDecl::on("conversations_last_updated_ts",
                                  "conversations (last_updated_ts)"),
            sqlite::IndexDecl::on("conversations_unread_cnt", "conversations (unread_cnt)"),
            sqlite::IndexDecl::on("conversation_collaborators_user",
                                  "conversation_collaborators (user_guid, status)"),
            sqlite::IndexDecl::on("conversation_sources_value", "conversation_sources (value)"),
            sqlite::IndexDecl::on("conversation_sources_conversation_id",
                                  "conversation_sources (conversation_id)"),
        }};
}

std::vector<sqlite::UpdateRule> updateRules()
{
    return {
        sqlite::UpdateRule{
            .table = conversationsTable(),
            .on = sqlite::UpdateKind::Delete,
            .also = sqlite::TableUpdate{collaboratorsTable(), sqlite::UpdateKind::Delete},
        },
        sqlite::UpdateRule{
            .table = conversationsTable(),
            .on = sqlite::UpdateKind::Delete,
            .also = sqlite::TableUpdate{sourcesTable(), sqlite::UpdateKind::Delete},
        },
    };
}

std::shared_ptr<sqlite::Database> open(const QString& folder, Clock& clock)
{
    return openDriftStore(DriftStore::conversations,
                          DriftStoreOpenOptions{.folder = folder,
                                                .schema = schema(),
                                                .steps = {},
                                                .updateRules = updateRules(),
                                                .clock = clock});
}

} // namespace conversations_db

} // namespace ondrel
