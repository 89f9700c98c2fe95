#include "data/core/drift_sync_cursor_data_source.h"

#include "data/core/sqlite_error_cause.h"

#include <algorithm>

namespace ondrel {

using sqlite::SqlValue;

namespace {

std::vector<RequestTimeInfoType> sorted(const QList<RequestTimeInfoType>& types)
{
    std::vector<RequestTimeInfoType> list(types.begin(), types.end());
    std::sort(list.begin(), list.end());
    return list;
}

} // namespace

QString DriftSyncCursorDataSource::tableName(CursorTable table)
{
    switch (table) {
    case CursorTable::messageSyncCursors:
        return QStringLiteral("message_sync_cursors");
    case CursorTable::conversationSyncCursors:
        return QStringLiteral("conversation_sync_cursors");
    case CursorTable::contactSyncCursors:
        return QStringLiteral("contact_sync_cursors");
    }
    return {};
}

sqlite::TableDecl DriftSyncCursorDataSource::tableDeclaration(CursorTable table)
{
    sqlite::TableDecl decl;
    decl.name = tableName(table);
    decl.columns = {{QStringLiteral("id"), QStringLiteral("TEXT NOT NULL PRIMARY KEY")},
                    {QStringLiteral("last_request_time"), QStringLiteral("INTEGER")}};
    if (table == CursorTable::messageSyncCursors) {
        decl.columns.push_back({QStringLiteral("cursor"), QStringLiteral("TEXT")});
    }
    return decl;
}

DriftSyncCursorDataSource::DriftSyncCursorDataSource(
    std::shared_ptr<sqlite::Database> database, CursorTable table,
    QSet<RequestTimeInfoType> ownedTypes, QHash<RequestTimeInfoType, QStringList> ownedIdPrefixes,
    std::shared_ptr<LocalRequestTimeInfoDataSource> fallback)
    : m_database(std::move(database)), m_table(table), m_ownedTypes(std::move(ownedTypes)),
      m_ownedIdPrefixes(std::move(ownedIdPrefixes)), m_fallback(std::move(fallback))
{}

std::shared_ptr<DriftSyncCursorDataSource>
DriftSyncCursorDataSource::forMessages(std::shared_ptr<sqlite::Database> messages,
                                       std::shared_ptr<LocalRequestTimeInfoDataSource> fallback)
{
    return std::make_shared<DriftSyncCursorDataSource>(
        std::move(messages), CursorTable::messageSyncCursors,
        QSet<RequestTimeInfoType>{RequestTimeInfoType::recentMessages,
                                  RequestTimeInfoType::updatedMessages,
                                  RequestTimeInfoType::initialMessages},
        QHash<RequestTimeInfoType, QStringList>{
            {RequestTimeInfoType::labels, {QStringLiteral("labelrefresh-")}},
            {RequestTimeInfoType::notes, {QStringLiteral("notesrefresh-")}}},
        std::move(fallback));
}

std::shared_ptr<DriftSyncCursorDataSource> DriftSyncCursorDataSource::forConversations(
    std::shared_ptr<sqlite::Database> conversations,
    std::shared_ptr<LocalRequestTimeInfoDataSource> fallback)
{
    return std::make_shared<DriftSyncCursorDataSource>(
        std::move(conversations), CursorTable::conversationSyncCursors,
        QSet<RequestTimeInfoType>{RequestTimeInfoType::updateChannels},
        QHash<RequestTimeInfoType, QStringList>{}, std::move(fallback));
}

std::shared_ptr<DriftSyncCursorDataSource>
DriftSyncCursorDataSource::forContacts(std::shared_ptr<sqlite::Database> contacts,
                                       std::shared_ptr<LocalRequestTimeInfoDataSource> fallback)
{
    return std::make_shared<DriftSyncCursorDataSource>(
        std::move(contacts), CursorTable::contactSyncCursors,
        QSet<RequestTimeInfoType>{RequestTimeInfoType::contacts},
        QHash<RequestTimeInfoType, QStringList>{}, std::move(fallback));
}

bool DriftSyncCursorDataSource::owns(const QString& id, RequestTimeInfoType type) const
{
    if (m_ownedTypes.contains(type)) {
        return true;
    }
    const auto prefixes = m_ownedIdPrefixes.constFind(type);
    if (prefixes == m_ownedIdPrefixes.constEnd()) {
        return false;
    }
    return std::any_of(prefixes->begin(), prefixes->end(),
                       [&id](const QString& prefix) { return id.startsWith(prefix); });
}

std::optional<std::pair<QString, RequestTimeInfoType>>
DriftSyncCursorDataSource::parseKey(const QString& key) const
{
    std::vector<RequestTimeInfoType> candidates = sorted(m_ownedTypes.values());
    for (auto type : sorted(m_ownedIdPrefixes.keys())) {
        candidates.push_back(type);
    }
    for (auto type : candidates) {
        const QString ending = QLatin1Char('-') + requestTimeInfoTypeName(type);
        if (!key.endsWith(ending)) {
            continue;
        }
        const QString id = key.left(key.size() - ending.size());
        if (owns(id, type)) {
            return std::make_pair(id, type);
        }
    }
    return std::nullopt;
}

QCoro::Task<Result<std::optional<RequestTimeInfo>>>
DriftSyncCursorDataSource::read(QString id, RequestTimeInfoType type)
{
    if (!owns(id, type)) {
        co_return co_await m_fallback->read(std::move(id), type);
    }
    const QString table = tableName(m_table);
    const QString columns = hasCursorColumn() ? QStringLiteral("last_request_time, cursor")
                                              : QStringLiteral("last_request_time");
    RequestTimeInfo key{.id = id, .type = type, .lastRequestTime = {}, .cursor = {}};
    std::vector<SqlValue> params{key.dbId()};
    auto row = co_await m_database->selectOne(QStringLiteral("SELECT ") + columns +
                                                  QStringLiteral(" FROM ") + table +
                                                  QStringLiteral(" WHERE id = ?"),
                                              std::move(params));
    if (!row) {
        co_return failure(ondrelErrorFromSqlite(row.error()));
    }
    if (!*row) {
        co_return std::optional<RequestTimeInfo>();
    }
    key.lastRequestTime = (*row)->integer(QStringLiteral("last_request_time"));
    if (hasCursorColumn()) {
        key.cursor = (*row)->text(QStringLiteral("cursor"));
    }
    co_return std::optional<RequestTimeInfo>(std::move(key));
}

QCoro::Task<VoidResult> DriftSyncCursorDataSource::upsert(RequestTimeInfo info)
{
    if (!owns(info.id, info.type)) {
        co_return co_await m_fallback->upsert(std::move(info));
    }
    const QString table = tableName(m_table);
    QString sql;
    std::vector<SqlValue> values{info.dbId(), info.lastRequestTime};
    if (hasCursorColumn()) {
        sql = QStringLiteral("INSERT INTO ") + table +
              QStringLiteral(" (id, last_request_time, cursor) VALUES (?, ?, ?) ON CONFLICT(id) DO "
                             "UPDATE SET last_request_time = excluded.last_request_time, cursor = "
                             "excluded.cursor");
        values.emplace_back(info.cursor);
    } else {
        sql = QStringLiteral("INSERT INTO ") + table +
              QStringLiteral(" (id, last_request_time) VALUES (?, ?) ON CONFLICT(id) DO UPDATE SET "
                             "last_request_time = excluded.last_request_time");
    }
    auto written = co_await m_database->execute(sql, std::move(values), sqlite::writesTo(table));
    if (!written) {
        co_return ondrelErrorFromSqlite(written.error());
    }
    co_return std::nullopt;
}

QCoro::Task<Result<QList<RequestTimeInfo>>> DriftSyncCursorDataSource::readAll()
{
    auto inherited = co_await m_fallback->readAll();
    if (!inherited) {
        co_return failure(inherited.error());
    }
    QList<RequestTimeInfo> all;
    for (const auto& info : *inherited) {
        if (!owns(info.id, info.type)) {
            all.append(info); // a position this link owns is listed from the table only
        }
    }
    const QString columns = hasCursorColumn() ? QStringLiteral("id, last_request_time, cursor")
                                              : QStringLiteral("id, last_request_time");
    // In the order the rows were first written (an update keeps a row's place).
    auto rows =
        co_await m_database->select(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") +
                                    tableName(m_table) + QStringLiteral(" ORDER BY rowid"));
    if (!rows) {
        co_return failure(ondrelErrorFromSqlite(rows.error()));
    }
    for (const auto& row : *rows) {
        const auto parsed = parseKey(row.text(QStringLiteral("id")).value_or(QString()));
        if (!parsed) {
            continue; // a key this link cannot read back is left out
        }
        all.append(RequestTimeInfo{
            .id = parsed->first,
            .type = parsed->second,
            .lastRequestTime = row.integer(QStringLiteral("last_request_time")),
            .cursor = hasCursorColumn() ? row.text(QStringLiteral("cursor")) : std::nullopt});
    }
    co_return all;
}

QCoro::Task<VoidResult> DriftSyncCursorDataSource::clear()
{
    const VoidResult inherited = co_await m_fallback->clear();
    const QString table = tableName(m_table);
    // Emptied even when the links behind failed: those errors are reported, these rows gone.
    auto deleteJob = m_database->execute(QStringLiteral("DELETE FROM ") + table, {},
                                         sqlite::writesTo(table, sqlite::UpdateKind::Delete));
    auto deleted = co_await deleteJob;
    if (inherited) {
        co_return inherited;
    }
    if (!deleted) {
        co_return ondrelErrorFromSqlite(deleted.error());
    }
    co_return std::nullopt;
}

} // namespace ondrel
