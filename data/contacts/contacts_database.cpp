#include "data/contacts/contacts_database.h"

#include "data/core/drift_sync_cursor_data_source.h"
#include "data/core/open_drift_store.h"

namespace ondrel {

namespace contacts_db {

namespace {} // namespace

QString contactsTable()
{
    return QStringLiteral("contacts");
}

QString syncCursorsTable()
{
    return DriftSyncCursorDataSource::tableName(
        DriftSyncCursorDataSource::CursorTable::contactSyncCursors);
}

const sqlite::TableDecl& contacts()
{
    static const sqlite::TableDecl declared{
        contactsTable(),
        {
            sqlite::ColumnDecl::of("user_id", "TEXT NOT NULL"),
            sqlite::ColumnDecl::of("first_name", "TEXT NOT NULL"),
            sqlite::ColumnDecl::of("last_name", "TEXT NOT NULL"),
            sqlite::ColumnDecl::of("image_url", "TEXT NOT NULL"),
            sqlite::ColumnDecl::of("workspace_ids_json", "TEXT NOT NULL"),
            sqlite::ColumnDecl::of("workspace_roles_json", "TEXT NOT NULL"),
            sqlite::ColumnDecl::flag("is_phone_contact", "INTEGER NOT NULL"),
            sqlite::ColumnDecl::flag("has_ondrel_account", "INTEGER NOT NULL"),
            sqlite::ColumnDecl::of("primary_identity_json", "TEXT NULL"),
            sqlite::ColumnDecl::of("optional_identities_json", "TEXT NOT NULL"),
            sqlite::ColumnDecl::of("phone_contact_identifier", "TEXT NULL"),
            sqlite::ColumnDecl::of("phone_contact_custom_name", "TEXT NULL"),
            sqlite::ColumnDecl::of("last_updated_at_ms", "INTEGER NULL"),
            sqlite::ColumnDecl::of("user_type", "TEXT NOT NULL"),
            sqlite::ColumnDecl::of("last_seen_at_ms", "INTEGER NULL"),
            sqlite::ColumnDecl::of("timezone_offset_minutes", "INTEGER NULL"),
            sqlite::ColumnDecl::of("search_text", "TEXT NOT NULL"),
        },
        {QStringLiteral("PRIMARY KEY (user_id)")},
        false};
    return declared;
}

sqlite::Schema schema()
{
    return sqlite::Schema{
        .version = kSchemaVersion,
        .entities = {
            contacts(),
            DriftSyncCursorDataSource::tableDeclaration(
                DriftSyncCursorDataSource::CursorTable::contactSyncCursors),
            sqlite::IndexDecl{
                QStringLiteral("contacts_is_phone_contact"),
                QStringLiteral(
                    "CREATE INDEX contacts_is_phone_contact ON contacts (is_phone_contact)")},
        }};
}

std::shared_ptr<sqlite::Database> open(const QString& folder, Clock& clock)
{
    return openDriftStore(
        DriftStore::contacts,
        DriftStoreOpenOptions{
            .folder = folder, .schema = schema(), .steps = {}, .updateRules = {}, .clock = clock});
}

} // namespace contacts_db

} // namespace ondrel
