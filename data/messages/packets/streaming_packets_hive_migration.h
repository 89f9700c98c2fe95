#pragma once

#include "domain/core/ondrel_logger.h"
#include "domain/core/result.h"
#include "domain/messages/send_queue_snapshot.h"
#include "domain/messages/streaming_packet_store.h"

#include <QByteArrayView>
#include <QList>
#include <memory>
#include <qcoro/qcorotask.h>

namespace ondrel {

// Reads one packet record of the legacy box store: a count byte n, then n times a field index
// byte and a typed value (a type byte, then: integer 8 bytes little-endian two's complement, real
// 8 bytes little-endian IEEE, boolean 1 byte, text and bytes a 4-byte little-endian length and
// that many bytes, null nothing). Field 0 is the message id (text), 1 the sequence (integer), 2
// the packet bytes; other fields are read and skipped. Every length is checked against what is
// left, so a damaged record fails instead of reading past its end.
class StreamingPacketAdapter
{
public:
    static constexpr int kTypeId = StreamingPacket::kLegacyBoxTypeId;
    enum ValueType : quint8 { null = 0, integer = 1, real = 2, boolean = 3, text = 4, bytes = 5 };

    // "Not enough bytes available." for a short record; a type error for a field 0, 1 or 2 of
    // another type or missing.
    static Result<StreamingPacket> read(QByteArrayView record);
    // Refused: packets are no longer written to the legacy box store.
    static Result<QByteArray> write(const StreamingPacket& packet);
};

// The legacy box "streaming_packets", as far as the move needs it.
class LegacyPacketBox
{
public:
    virtual ~LegacyPacketBox() = default;
    // Whether the box exists on disk.
    virtual QCoro::Task<Result<bool>> exists() = 0;
    // Its records in the box's order, undecoded.
    virtual QCoro::Task<Result<QList<QByteArray>>> readRecords() = 0;
    // Closes the box and deletes it from disk.
    virtual QCoro::Task<VoidResult> closeAndDelete() = 0;
};

// This build reads no legacy box store files: there is never a box to move.
class NoLegacyPacketBox final : public LegacyPacketBox
{
public:
    QCoro::Task<Result<bool>> exists() override;
    QCoro::Task<Result<QList<QByteArray>>> readRecords() override;
    QCoro::Task<VoidResult> closeAndDelete() override;
};

// Moves the packets of the legacy box into the streaming packet store once, at start-up, before
// anyone else gets the store; then deletes the box. Never fails: every failure is logged and the
// box stays for the next start (the move is repeatable: every write keeps send states).
class StreamingPacketsHiveMigration
{
public:
    StreamingPacketsHiveMigration(StreamingPacketStore& store, StreamingPacketMigrationState& state,
                                  std::shared_ptr<LegacyPacketBox> box);

    QCoro::Task<void> run();

private:
    StreamingPacketStore& m_store;
    StreamingPacketMigrationState& m_state;
    std::shared_ptr<LegacyPacketBox> m_box;
    std::shared_ptr<OndrelLogger> m_logger;
};

} // namespace ondrel
