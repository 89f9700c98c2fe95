#include "data/messages/unsent/unsent_messages_database.h"

#include "data/core/open_drift_store.h"

namespace ondrel::unsent_messages_db {

QString tableName()
{
    return QStringLiteral("unsent_messages");
}

const sqlite::TableDecl& table()
{
    static const sqlite::TableDecl declared{
        tableName(),
        {
            sqlite::ColumnDecl{QStringLiteral("id"), QStringLiteral("TEXT NOT NULL PRIMARY KEY")},
            sqlite::ColumnDecl{QStringLiteral("draft_text"), QStringLiteral("TEXT NULL")},
        },
        {},
        false};
    return declared;
}

sqlite::Schema schema()
{
    return sqlite::Schema{.version = kSchemaVersion, .entities = {table()}};
}

std::shared_ptr<sqlite::Database> open(const QString& folder, Clock& clock)
{
    return openDriftStore(
        DriftStore::unsentMessages,
        DriftStoreOpenOptions{
            .folder = folder, .schema = schema(), .steps = {}, .updateRules = {}, .clock = clock});
}

} // namespace ondrel::unsent_messages_db
