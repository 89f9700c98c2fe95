#pragma once

#include "domain/core/ondrel_logger.h"
#include "domain/messages/bytes_packets_data_source.h"
#include "platform/async/completer.h"
#include "platform/docstore/document_database.h"
#include "platform/sqlite/database.h"

#include <memory>
#include <optional>

namespace ondrel {

// The audio bytes of file takes on their SQLite file (bytes_packets_database.h). Rows come only
// from the one-time move of the legacy records of the document store "bytes_packets_2", which may
// lie in the legacy file "ondrel_bytes_packets.db" and in the main document database; the move
// runs before the first operation needs the table, inserts with INSERT OR IGNORE (a stored row
// wins), then deletes the legacy records and the legacy file. After `clear` the legacy records are
// discarded instead. Registered as "BytesPacketsDataSource" for the sign-out walk. Event loop
// only; made with `std::make_shared`.
class LocalBytesPacketsDataSourceImpl final
    : public BytesPacketsDataSource,
      public std::enable_shared_from_this<LocalBytesPacketsDataSourceImpl>
{
public:
    struct Deps
    {
        std::shared_ptr<sqlite::Database> database = {};
        // The main document database; none: no legacy records there.
        std::optional<docstore::DocumentDatabase> mainDocuments = {};
        // The legacy file "ondrel_bytes_packets.db" in the persistent data folder; "": none.
        QString legacyFilePath = {};
    };

    explicit LocalBytesPacketsDataSourceImpl(Deps deps);

    static QString registrationName() { return QStringLiteral("BytesPacketsDataSource"); }
    static QString legacyStoreName() { return QStringLiteral("bytes_packets_2"); }

    QCoro::Task<Result<bool>> hasBytes(QString messageId) override;
    QCoro::Task<VoidResult> remove(QString messageId) override;
    QCoro::Task<Result<qint64>> getSize() override;
    // Discards the legacy records and file, then empties the table; never fails.
    QCoro::Task<void> clear() override;

private:
    QCoro::Task<VoidResult> requireLegacyPacketsDrained(bool keepPackets = true);
    QCoro::Task<VoidResult> drainOnce(bool importing);
    QCoro::Task<VoidResult> drainStore(docstore::DocumentDatabase database, bool importing);
    QCoro::Task<VoidResult> insertLegacyRecords(std::vector<docstore::Record> records);
    QCoro::Task<void> drainLegacyPacketsBestEffort(bool keepPackets);

    std::shared_ptr<sqlite::Database> m_database;
    std::optional<docstore::DocumentDatabase> m_mainDocuments;
    QString m_legacyFilePath;
    std::shared_ptr<OndrelLogger> m_logger;
    bool m_drained = false;
    bool m_cleared = false;
    std::optional<Completer<VoidResult>> m_drain;
};

} // namespace ondrel
