#pragma once

#include "data/core/drift_store.h"
#include "data/messages/packets/streaming_packet_store_impl.h"
#include "data/messages/packets/streaming_packets_database.h"
#include "platform/async/virtual_clock_fixture.h"
#include "platform/sqlite/sqlite_test_fixture.h"

#include <gtest/gtest.h>

namespace ondrel::testing {

inline StreamingPacket packetOf(const QString& id, qint64 sequence, QByteArray data = {})
{
    if (data.isNull() && sequence >= 0) {
        data = QByteArray("OggS") + QByteArray::number(sequence);
    }
    return StreamingPacket{.messageId = id, .sequenceNumber = sequence, .data = data};
}

// The store on a real file in a temporary folder, with a virtual clock.
class StreamingPacketStoreFixture : public ::testing::Test
{
protected:
    void TearDown() override
    {
        store.reset();
        if (db) {
            sqlite::testing::run(db->close());
        }
    }

    QString path() const { return driftStorePath(folder.path(), DriftStore::streamingPackets); }

    // A database and a store on the file as it is now (a restart).
    void reopen()
    {
        store.reset();
        if (db) {
            sqlite::testing::run(db->close());
        }
        db = streaming_packets_db::open(folder.path(), clock);
        store = std::make_unique<StreamingPacketStoreImpl>(db);
    }

    template <typename T> T run(QCoro::Task<T> task)
    {
        return sqlite::testing::run(std::move(task));
    }

    void putAll(const QList<StreamingPacket>& packets)
    {
        auto failed = run(store->putAll(packets));
        ASSERT_FALSE(failed) << failed->message.toStdString();
    }

    QList<qint64> sequencesOf(const QList<StreamingPacket>& packets)
    {
        QList<qint64> sequences;
        for (const auto& packet : packets) {
            sequences.append(packet.sequenceNumber);
        }
        return sequences;
    }

    QList<StreamingPacket> page(const QStringList& ids, std::optional<qint64> after = std::nullopt)
    {
        auto read = run(store->readUnsentPackets(ids, after, StreamingPacketStoreImpl::kPageSize));
        EXPECT_TRUE(read) << (read ? "" : read.error().message.toStdString());
        return read ? *read : QList<StreamingPacket>();
    }

    testkit::TempFolder folder;
    VirtualClock clock;
    std::shared_ptr<sqlite::Database> db = streaming_packets_db::open(folder.path(), clock);
    std::unique_ptr<StreamingPacketStoreImpl> store =
        std::make_unique<StreamingPacketStoreImpl>(db);
};

} // namespace ondrel::testing
