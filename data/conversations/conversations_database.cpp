#include "data/conversations/conversations_database.h"

#include "data/core/drift_sync_cursor_data_source.h"
#include "data/core/open_drift_store.h"

namespace ondrel {

namespace conversations_db {

namespace {

sqlite::ColumnDecl conversationColumn(const char* name, const char* definition)
{
    return sqlite::ColumnDecl{QString::fromLatin1(name), QString::fromLatin1(definition)};
}

sqlite::ColumnDecl conversationFlag(const char* name, const char* nullability)
{
    const QString column = QString::fromLatin1(name);
    return sqlite::ColumnDecl{column, QString::fromLatin1(nullability) +
                                          QStringLiteral(" CHECK (\"") + column +
                                          QStringLiteral("\" IN (0, 1))")};
}

sqlite::IndexDecl conversationIndex(const char* name, const char* columns)
{
    const QString indexName = QString::fromLatin1(name);
    return sqlite::IndexDecl{indexName, QStringLiteral("CREATE INDEX ") + indexName +
                                            QStringLiteral(" ON ") + QString::fromLatin1(columns)};
}

} // namespace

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
            conversationColumn("id", "TEXT NOT NULL PRIMARY KEY"),
            conversationColumn("workspace_id", "TEXT NOT NULL"),
            conversationColumn("channel_name", "TEXT NULL"),
            conversationColumn("channel_description", "TEXT NULL"),
            conversationColumn("image_url", "TEXT NULL"),
            conversationFlag("is_favorite", "INTEGER NOT NULL DEFAULT 0"),
            conversationColumn("unread_cnt", "INTEGER NOT NULL DEFAULT 0"),
            conversationColumn("last_updated_ts", "INTEGER NOT NULL DEFAULT 0"),
            conversationColumn("client_last_updated", "INTEGER NOT NULL"),
            conversationColumn("last_heard_ts", "INTEGER NULL"),
            conversationColumn("created_ts", "INTEGER NOT NULL DEFAULT 0"),
            conversationColumn("deleted_ts", "INTEGER NULL"),
            conversationColumn("type", "TEXT NOT NULL"),
            conversationColumn("kind", "TEXT NOT NULL"),
            conversationColumn("visibility", "TEXT NULL"),
            conversationColumn("dm_hash", "TEXT NULL"),
            conversationColumn("retention_days", "INTEGER NULL"),
            conversationColumn("last_time_visited_ts", "INTEGER NULL"),
            conversationColumn("sort_order", "INTEGER NULL"),
            conversationColumn("engagement_percentage", "INTEGER NULL"),
            conversationColumn("max_sequence_number", "INTEGER NOT NULL DEFAULT 0"),
            conversationColumn("default_role", "TEXT NULL"),
            conversationColumn("seen_seq", "INTEGER NULL"),
            conversationFlag("active_member", "INTEGER NULL"),
            conversationColumn("avatars_json", "TEXT NULL"),
            conversationColumn("attachments_json", "TEXT NULL"),
            conversationColumn("settings_json", "TEXT NULL"),
            conversationColumn("meetings_json", "TEXT NULL"),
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
            conversationColumn("conversation_id",
                               "TEXT NOT NULL REFERENCES conversations (id) ON DELETE CASCADE"),
            conversationColumn("user_guid", "TEXT NOT NULL"),
            conversationColumn("role_cd", "TEXT NOT NULL"),
            conversationColumn("status", "TEXT NOT NULL"),
            conversationColumn("first_accessed_at", "INTEGER NULL"),
            conversationColumn("position", "INTEGER NOT NULL DEFAULT 0"),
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
            conversationColumn("row_id", "INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT"),
            conversationColumn("conversation_id",
                               "TEXT NOT NULL REFERENCES conversations (id) ON DELETE CASCADE"),
            conversationColumn("type", "TEXT NOT NULL"),
            conversationColumn("value", "TEXT NOT NULL"),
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
            conversationIndex("conversations_workspace_id", "conversations (workspace_id)"),
            conversationIndex("conversations_type", "conversations (type)"),
            conversationIndex("conversations_kind", "conversations (kind)"),
            conversationIndex("conversations_list_order",
                              "conversations (sort_order, last_updated_ts)"),
            conversationIndex("conversations_last_updated_ts", "conversations (last_updated_ts)"),
            conversationIndex("conversations_unread_cnt", "conversations (unread_cnt)"),
            conversationIndex("conversation_collaborators_user",
                              "conversation_collaborators (user_guid, status)"),
            conversationIndex("conversation_sources_value", "conversation_sources (value)"),
            conversationIndex("conversation_sources_conversation_id",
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
