#pragma once

#include "domain/messages/streaming_packet_store.h"
#include "platform/sqlite/database.h"

#include <memory>

namespace ondrel {

// The streaming packet store on its SQLite file (streaming_packets_database.h): the only code
// that reads and writes the packets and their send statuses. Several stores may share one
// database; they share its checkpoint scheduler and see the same rows. Event loop only.
class StreamingPacketStoreImpl final : public StreamingPacketStore
{
public:
    // The page size the packet sender asks for.
    static constexpr int kPageSize = 256;
    // Quiet time before the pending counts are delivered.
    static constexpr std::chrono::milliseconds kCountsDebounce{100};

    explicit StreamingPacketStoreImpl(std::shared_ptr<sqlite::Database> database);

    QCoro::Task<VoidResult> put(StreamingPacket packet) override;
    QCoro::Task<VoidResult> putAll(QList<StreamingPacket> packets) override;
    QCoro::Task<Result<bool>> contains(StreamingPacket packet) override;
    QCoro::Task<Result<QList<StreamingPacket>>>
    readUnsentPackets(QStringList messageIds, std::optional<qint64> afterSequence,
                      int limit) override;
    QCoro::Task<Result<QList<StreamingPacketRef>>> readUnsentRefs() override;
    QCoro::Task<Result<QList<StreamingPacketRef>>>
    readUnsentRefsForMessageIds(QStringList messageIds) override;
    QCoro::Task<Result<QList<StreamingPacketRef>>>
    readRefsForMessageIds(QStringList messageIds) override;
    QCoro::Task<Result<QList<StreamingPacketRef>>> readAllRefs() override;
    QCoro::Task<VoidResult> markSent(QList<StreamingPacketRef> refs, DateTime sentAt) override;
    QCoro::Task<Result<SendStatusReconciliation>>
    reconcileSendStatus(QStringList messageIds) override;
    QCoro::Task<VoidResult> deletePacket(StreamingPacket packet) override;
    QCoro::Task<VoidResult> deleteForMessageIds(QStringList messageIds) override;
    QCoro::Task<Result<qint64>> count() override;
    QCoro::Task<Result<qint64>> countPackets(QStringList messageIds, qint64 from,
                                             qint64 to) override;
    Stream<Result<QMap<QString, qint64>>> watchPendingCountsByMessage() override;
    QCoro::Task<void> flush() override;
    QCoro::Task<VoidResult> clear() override;

    // The statement of one unsent page (for the query-plan check of the benchmark).
    static QString unsentPageSql(int idCount, bool withSequence);

private:
    // A control packet whose stored bytes equal the new ones: storing it again would change
    // nothing.
    QCoro::Task<Result<bool>> isUnchangedControlRow(StreamingPacket packet);
    QCoro::Task<Result<QList<StreamingPacketRef>>> readRefs(QString sql,
                                                            std::vector<sqlite::SqlValue> values);

    std::shared_ptr<sqlite::Database> m_database;
};

} // namespace ondrel
