#pragma once

#include "platform/docstore/document_database.h"
#include "platform/sqlite/database.h"

#include <QString>
#include <memory>
#include <qcoro/qcorotask.h>

// Earlier builds kept attachments in the document store "attachments_table_v8". This moves them
// into `attachment_records` once, removes what it moved and keeps what it could not read for a
// later start; the key collapse then gives received files the row keyed by their server id.
namespace ondrel {

class Analytics;
class OndrelLogger;

class AttachmentsLegacyStoreMigration
{
public:
    static QString legacyStoreName() { return QStringLiteral("attachments_table_v8"); }
    static QString incompleteEvent() { return QStringLiteral("Attachments Migration Incomplete"); }
    static QString failedEvent() { return QStringLiteral("Attachments Migration Failed"); }

    // `legacyDatabase`: the document-store database that holds the legacy store (a null handle:
    // there is nothing to move). `analytics` may be null (outcomes are then only logged).
    AttachmentsLegacyStoreMigration(std::shared_ptr<sqlite::Database> database,
                                    std::shared_ptr<Analytics> analytics,
                                    docstore::DocumentDatabase legacyDatabase);

    // Moves every record it can map; never fails (each failure is logged and reported).
    QCoro::Task<void> run();
    // Drops the legacy store, so a cleared account's records cannot come back at the next start.
    // Never fails.
    QCoro::Task<void> clearLegacyStore();

private:
    QCoro::Task<std::optional<QString>> move();
    void track(const QString& event, const std::vector<std::pair<QString, QString>>& data);

    std::shared_ptr<sqlite::Database> m_database;
    std::shared_ptr<Analytics> m_analytics;
    docstore::DocumentDatabase m_legacy;
    std::shared_ptr<OndrelLogger> m_log;
};

// In one transaction: deletes received file rows with neither server id nor upload state, and
// re-keys rows stored under a local id to their server id, keeping the better of the two rows
// (a usable local file first, then the newer one). A failure rolls everything back.
QCoro::Task<sqlite::SqlResult<void>>
collapseLegacyAttachmentKeys(std::shared_ptr<sqlite::Database> database);

} // namespace ondrel
