#pragma once

#include "data/core/local_request_time_info_data_source.h"
#include "platform/sqlite/database.h"

#include <QHash>
#include <QSet>
#include <memory>

namespace ondrel {

// A chain link that keeps its positions in a cursor table inside the SQLite store whose rows they
// describe, so wiping or rebuilding that store forgets them too. Every other position goes to the
// fallback.
class DriftSyncCursorDataSource final : public LocalRequestTimeInfoDataSource
{
public:
    // One of the three cursor tables; only these exist.
    enum class CursorTable { messageSyncCursors, conversationSyncCursors, contactSyncCursors };

    static QString tableName(CursorTable table);
    // The table's declaration for the store that holds it: "id" text primary key,
    // "last_request_time" integer nullable and, for message_sync_cursors only, "cursor" text.
    static sqlite::TableDecl tableDeclaration(CursorTable table);

    DriftSyncCursorDataSource(std::shared_ptr<sqlite::Database> database, CursorTable table,
                              QSet<RequestTimeInfoType> ownedTypes,
                              QHash<RequestTimeInfoType, QStringList> ownedIdPrefixes,
                              std::shared_ptr<LocalRequestTimeInfoDataSource> fallback);

    // The links of the system's chain.
    static std::shared_ptr<DriftSyncCursorDataSource>
    forMessages(std::shared_ptr<sqlite::Database> messages,
                std::shared_ptr<LocalRequestTimeInfoDataSource> fallback);
    static std::shared_ptr<DriftSyncCursorDataSource>
    forConversations(std::shared_ptr<sqlite::Database> conversations,
                     std::shared_ptr<LocalRequestTimeInfoDataSource> fallback);
    static std::shared_ptr<DriftSyncCursorDataSource>
    forContacts(std::shared_ptr<sqlite::Database> contacts,
                std::shared_ptr<LocalRequestTimeInfoDataSource> fallback);

    bool owns(const QString& id, RequestTimeInfoType type) const;

    QCoro::Task<Result<std::optional<RequestTimeInfo>>> read(QString id,
                                                             RequestTimeInfoType type) override;
    QCoro::Task<Result<QList<RequestTimeInfo>>> readAll() override;
    QCoro::Task<VoidResult> upsert(RequestTimeInfo info) override;
    QCoro::Task<VoidResult> clear() override;

private:
    bool hasCursorColumn() const { return m_table == CursorTable::messageSyncCursors; }
    // The (id, type) a stored key stands for, when this link owns it.
    std::optional<std::pair<QString, RequestTimeInfoType>> parseKey(const QString& key) const;

    std::shared_ptr<sqlite::Database> m_database;
    CursorTable m_table;
    QSet<RequestTimeInfoType> m_ownedTypes;
    QHash<RequestTimeInfoType, QStringList> m_ownedIdPrefixes;
    std::shared_ptr<LocalRequestTimeInfoDataSource> m_fallback;
};

} // namespace ondrel
