#include "data/messages/unsent/bytes_packets_database.h"

#include "data/core/open_drift_store.h"

namespace ondrel::bytes_packets_db {

QString tableName()
{
    return QStringLiteral("bytes_packets");
}

const sqlite::TableDecl& table()
{
    static const sqlite::TableDecl declared{
        tableName(),
        {
            sqlite::ColumnDecl{QStringLiteral("message_id"),
                               QStringLiteral("TEXT NOT NULL PRIMARY KEY")},
            sqlite::ColumnDecl{QStringLiteral("data"), QStringLiteral("BLOB NOT NULL")},
            sqlite::ColumnDecl{QStringLiteral("saved_at_ms"), QStringLiteral("INTEGER NOT NULL")},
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
        DriftStore::bytesPackets,
        DriftStoreOpenOptions{
            .folder = folder, .schema = schema(), .steps = {}, .updateRules = {}, .clock = clock});
}

} // namespace ondrel::bytes_packets_db
