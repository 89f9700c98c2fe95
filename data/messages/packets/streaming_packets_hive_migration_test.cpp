#include "data/core/data_core_test_fixture.h"
#include "data/messages/packets/streaming_packet_store_fixture.h"
#include "data/messages/packets/streaming_packets_hive_migration.h"

#include <QtEndian>

using namespace ondrel;
using namespace ondrel::testing;

namespace {

// The record layout of the legacy box store, written the way its files hold it.
class RecordWriter
{
public:
    RecordWriter& count(int n)
    {
        m_bytes.append(char(n));
        return *this;
    }
    RecordWriter& text(int field, const QByteArray& value)
    {
        return sized(field, StreamingPacketAdapter::text, value);
    }
    RecordWriter& bytes(int field, const QByteArray& value)
    {
        return sized(field, StreamingPacketAdapter::bytes, value);
    }
    RecordWriter& integer(int field, qint64 value)
    {
        m_bytes.append(char(field)).append(char(StreamingPacketAdapter::integer));
        char word[8];
        qToLittleEndian<qint64>(value, word);
        m_bytes.append(word, 8);
        return *this;
    }
    RecordWriter& raw(const QByteArray& bytes)
    {
        m_bytes.append(bytes);
        return *this;
    }
    QByteArray bytes() const { return m_bytes; }

private:
    RecordWriter& sized(int field, quint8 type, const QByteArray& value)
    {
        m_bytes.append(char(field)).append(char(type));
        char length[4];
        qToLittleEndian<quint32>(quint32(value.size()), length);
        m_bytes.append(length, 4).append(value);
        return *this;
    }
    QByteArray m_bytes;
};

QByteArray recordOf(const StreamingPacket& packet)
{
    return RecordWriter()
        .count(3)
        .text(0, packet.messageId.toUtf8())
        .integer(1, packet.sequenceNumber)
        .bytes(2, packet.data)
        .bytes();
}

TEST(StreamingPacketAdapterTest, ReadsRecordsAndRefusesDamagedOnesWithoutReadingPastTheEnd)
{
    const QByteArray good = RecordWriter()
                                .count(4)
                                .integer(1, 7)
                                .text(9, "a field of a later build")
                                .text(0, "m\xc3\xa9")
                                .bytes(2, QByteArray("\x00\x01", 2))
                                .bytes();
    auto packet = StreamingPacketAdapter::read(good);
    ASSERT_TRUE(packet) << packet.error().message.toStdString();
    EXPECT_EQ(*packet, (StreamingPacket{.messageId = QStringLiteral("mé"),
                                        .sequenceNumber = 7,
                                        .data = QByteArray("\x00\x01", 2)}));

    // Every cut of a good record is short.
    for (qsizetype cut = 0; cut < good.size(); ++cut) {
        auto shortRecord = StreamingPacketAdapter::read(QByteArrayView(good).first(cut));
        ASSERT_FALSE(shortRecord) << cut;
        EXPECT_EQ(shortRecord.error().message, QStringLiteral("Not enough bytes available."));
    }
    struct Case
    {
        const char* label;
        QByteArray record;
        QString error;
    };
    const Case cases[] = {
        {"a length beyond the record",
         RecordWriter()
             .count(1)
             .raw(QByteArray("\x00\x04\xff\xff\xff\xff"
                             "abc",
                             9))
             .bytes(),
         QStringLiteral("Not enough bytes available.")},
        {"a sequence held as text", RecordWriter().count(1).text(1, "3").bytes(),
         QStringLiteral("Field 1 of a streaming packet record is not an integer")},
        {"no bytes", RecordWriter().count(2).text(0, "m").integer(1, 0).bytes(),
         QStringLiteral("Field 2 of a streaming packet record is not a byte list")},
        {"an unknown value type", RecordWriter().count(1).raw(QByteArray("\x05\x63", 2)).bytes(),
         QStringLiteral("Unknown value type 99 in a streaming packet record")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto read = StreamingPacketAdapter::read(c.record);
        ASSERT_FALSE(read);
        EXPECT_EQ(read.error().message, c.error);
    }
    EXPECT_FALSE(StreamingPacketAdapter::write(*packet));
}

// A box of records held in memory, with failures on request.
class FakeBox final : public LegacyPacketBox
{
public:
    QCoro::Task<Result<bool>> exists() override { co_return present; }
    QCoro::Task<Result<QList<QByteArray>>> readRecords() override { co_return records; }
    QCoro::Task<VoidResult> closeAndDelete() override
    {
        present = false;
        ++deletes;
        co_return std::nullopt;
    }

    bool present = true;
    QList<QByteArray> records;
    int deletes = 0;
};

class StreamingPacketsHiveMigrationTest : public StreamingPacketStoreFixture
{
protected:
    void move()
    {
        StreamingPacketsHiveMigration migration(*store, state, box);
        run(migration.run());
    }

    RecordedLogs logs;
    StreamingPacketMigrationState state;
    std::shared_ptr<FakeBox> box = std::make_shared<FakeBox>();
};

TEST_F(StreamingPacketsHiveMigrationTest, WithoutABoxNothingHappens)
{
    StreamingPacketsHiveMigration migration(*store, state, std::make_shared<NoLegacyPacketBox>());
    run(migration.run());
    EXPECT_TRUE(logs.lines().empty());
    EXPECT_FALSE(state.hasLegacyData());
    EXPECT_EQ(*run(store->count()), 0);
}

TEST_F(StreamingPacketsHiveMigrationTest, TheBoxIsMovedOnceKeepingSendStatesAndThenDeleted)
{
    const QString id = QStringLiteral("m");
    putAll({packetOf(id, 0, "stored")});
    ASSERT_FALSE(run(store->markSent({{id, 0}}, DateTime::now(clock))));
    box->records = {recordOf(packetOf(id, 0)), recordOf(packetOf(id, 1)), recordOf(packetOf(id, 2)),
                    recordOf(StreamingPacket::endStream(id, 2))};
    move();
    EXPECT_FALSE(state.hasLegacyData());
    EXPECT_EQ(box->deletes, 1);
    EXPECT_EQ(logs.containing(QStringLiteral("Moved 4 packets")).size(), 1u);
    EXPECT_EQ(sequencesOf(page({id})), (QList<qint64>{-1, 1, 2}));
    EXPECT_EQ(*run(store->readAllRefs()),
              (QList<StreamingPacketRef>{{id, -1}, {id, 0}, {id, 1}, {id, 2}}));
}

TEST_F(StreamingPacketsHiveMigrationTest, ADamagedRecordKeepsTheBoxAndReleasesTheFlagOnceReported)
{
    box->records = {recordOf(packetOf(QStringLiteral("m"), 0)),
                    recordOf(packetOf(QStringLiteral("m"), 1)).chopped(3)};
    move();
    EXPECT_EQ(box->deletes, 0);
    EXPECT_EQ(*run(store->count()), 0);
    const auto failures = logs.containing(QStringLiteral("failed; the box stays"));
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures.front().level, 'e');
    // The end of stream is no longer held for packets that cannot arrive in this run.
    EXPECT_FALSE(state.hasLegacyData());
}

} // namespace
