#include "data/contacts/contacts_database.h"

#include "data/core/drift_sync_cursor_data_source.h"
#include "data/core/open_drift_store.h"

namespace ondrel {

namespace contacts_db {

namespace {

sqlite::ColumnDecl contactColumn(const char* name, const char* definition)
{
    return sqlite::ColumnDecl{QString::fromLatin1(name), QString::fromLatin1(definition)};
}

sqlite::ColumnDecl contactFlag(const char* name)
{
    const QString column = QString::fromLatin1(name);
    return sqlite::ColumnDecl{column, QStringLiteral("INTEGER NOT NULL CHECK (\"") + column +
                                          QStringLiteral("\" IN (0, 1))")};
}

} // namespace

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
            contactColumn("user_id", "TEXT NOT NULL"),
            contactColumn("first_name", "TEXT NOT NULL"),
            contactColumn("last_name", "TEXT NOT NULL"),
            contactColumn("image_url", "TEXT NOT NULL"),
            contactColumn("workspace_ids_json", "TEXT NOT NULL"),
            contactColumn("workspace_roles_json", "TEXT NOT NULL"),
            contactFlag("is_phone_contact"),
            contactFlag("has_ondrel_account"),
            contactColumn("primary_identity_json", "TEXT NULL"),
            contactColumn("optional_identities_json", "TEXT NOT NULL"),
            contactColumn("phone_contact_identifier", "TEXT NULL"),
            contactColumn("phone_contact_custom_name", "TEXT NULL"),
            contactColumn("last_updated_at_ms", "INTEGER NULL"),
            contactColumn("user_type", "TEXT NOT NULL"),
            contactColumn("last_seen_at_ms", "INTEGER NULL"),
            contactColumn("timezone_offset_minutes", "INTEGER NULL"),
            contactColumn("search_text", "TEXT NOT NULL"),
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
