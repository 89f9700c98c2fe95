#include "data/messages/packets/streaming_packet_store_fixture.h"

using namespace ondrel;
using namespace ondrel::testing;
using sqlite::testing::RawConnection;

namespace {

using StreamingPacketStoreTest = StreamingPacketStoreFixture;

const QString kClient = QStringLiteral("client-id");
const QString kServer = QStringLiteral("server-id");

TEST_F(StreamingPacketStoreTest, PacketsComeBackPerMessageInSequenceOrderWithControlPacketsFirst)
{
    // Two messages recorded at once, stored interleaved; the end of stream arrives last.
    QList<StreamingPacket> packets;
    for (qint64 sequence = 0; sequence < 4; ++sequence) {
        packets.append(packetOf(QStringLiteral("b"), 3 - sequence));
        packets.append(packetOf(QStringLiteral("a"), sequence));
    }
    packets.append(StreamingPacket::endStream(QStringLiteral("a"), 3));
    putAll(packets);
    const auto a = page({QStringLiteral("a")});
    EXPECT_EQ(sequencesOf(a), (QList<qint64>{-1, 0, 1, 2, 3}));
    EXPECT_EQ(a.front(), StreamingPacket::endStream(QStringLiteral("a"), 3));
    EXPECT_EQ(a.at(2), packetOf(QStringLiteral("a"), 1));
    EXPECT_EQ(sequencesOf(page({QStringLiteral("b")})), (QList<qint64>{0, 1, 2, 3}));

    // A message known under its client id and then its server id: one sequence, 1 is sent.
    putAll({packetOf(kClient, 0), packetOf(kClient, 1), packetOf(kClient, 2), packetOf(kServer, 3),
            packetOf(kServer, 4), packetOf(kServer, 5), StreamingPacket::endStream(kClient)});
    ASSERT_FALSE(run(store->markSent({{kClient, 1}}, DateTime::now(clock))));
    EXPECT_EQ(sequencesOf(page({kClient, kServer, kClient})), (QList<qint64>{-1, 0, 2, 3, 4, 5}));
    EXPECT_EQ(sequencesOf(page({kClient, kServer}, 3)), (QList<qint64>{-1, 4, 5}));
    // A sent packet of the other id with a sequence of the page stays out.
    putAll({packetOf(kServer, 2)});
    ASSERT_FALSE(run(store->markSent({{kServer, 2}}, DateTime::now(clock))));
    const auto mixed = page({kClient, kServer});
    ASSERT_EQ(sequencesOf(mixed), (QList<qint64>{-1, 0, 2, 3, 4, 5}));
    EXPECT_EQ(mixed.at(2).messageId, kClient);
}

TEST_F(StreamingPacketStoreTest, PagesHoldAtMost256Packets)
{
    QList<StreamingPacket> packets;
    for (qint64 sequence = 0; sequence < 300; ++sequence) {
        packets.append(packetOf(QStringLiteral("m"), sequence));
    }
    putAll(packets);
    const auto first = page({QStringLiteral("m")});
    ASSERT_EQ(first.size(), 256);
    const auto second = page({QStringLiteral("m")}, first.back().sequenceNumber);
    ASSERT_EQ(second.size(), 44);
    EXPECT_EQ(second.front().sequenceNumber, 256);
}

TEST_F(StreamingPacketStoreTest, StoringAgainReplacesTheBytesAndKeepsTheSendState)
{
    const QString id = QStringLiteral("m");
    putAll({packetOf(id, 0, "first")});
    ASSERT_FALSE(
        run(store->markSent({{id, 0}}, DateTime::fromMillisecondsSinceEpoch(5'999, true))));
    putAll({packetOf(id, 0, "second")});
    {
        RawConnection raw(path());
        EXPECT_EQ(raw.scalar("SELECT count(*) FROM streaming_packets"), 1);
        EXPECT_EQ(raw.scalar("SELECT length(data) FROM streaming_packets"), 6);
        EXPECT_EQ(raw.scalar("SELECT sent_at FROM packet_send_status"), 5); // whole seconds
    }
    EXPECT_TRUE(page({id}).isEmpty());
    EXPECT_EQ(*run(store->contains(packetOf(id, 0))), true);
    EXPECT_EQ(*run(store->contains(packetOf(id, 7))), false);
}

TEST_F(StreamingPacketStoreTest, AnIdenticalControlPacketWritesNothingAndWakesNoWatcher)
{
    const QString id = QStringLiteral("m");
    putAll({StreamingPacket::endStream(id), StreamingPacket::cancel(id)});
    int updates = 0;
    auto subscription = db->tableUpdates({}, false).listen([&](const auto&) { ++updates; });
    const quint64 before = db->statementCount();
    putAll({StreamingPacket::endStream(id)});
    ASSERT_FALSE(run(store->put(StreamingPacket::cancel(id))));
    sqlite::testing::settle(db);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(db->statementCount() - before, 2u); // the two reads of the stored rows

    // An end of stream that now carries the last sequence replaces the stored one.
    ASSERT_FALSE(run(store->put(StreamingPacket::endStream(id, 41))));
    sqlite::testing::settle(db);
    EXPECT_GT(updates, 0);
    const auto controls = page({id});
    ASSERT_EQ(sequencesOf(controls), (QList<qint64>{-3, -1}));
    EXPECT_EQ(controls.at(1).endStreamLastSequence(), 41);
}

TEST_F(StreamingPacketStoreTest, ConnectionClosedMidTransactionLosesNoCommittedPacket)
{
    const QString id = QStringLiteral("m");
    putAll({packetOf(id, 0), packetOf(id, 1), packetOf(id, 2)});
    {
        // Another connection dies with its transaction open: its writes go, the packets stay.
        RawConnection raw(path());
        ASSERT_EQ(raw.exec("BEGIN IMMEDIATE; DELETE FROM streaming_packets; "
                           "INSERT INTO streaming_packets VALUES ('m', 9, x'09');"),
                  0);
    }
    reopen();
    auto refs = run(store->readUnsentRefsForMessageIds({id}));
    ASSERT_TRUE(refs);
    EXPECT_EQ(*refs, (QList<StreamingPacketRef>{{id, 0}, {id, 1}, {id, 2}}));
    EXPECT_EQ(page({id}),
              (QList<StreamingPacket>{packetOf(id, 0), packetOf(id, 1), packetOf(id, 2)}));
}

TEST_F(StreamingPacketStoreTest, ReconciliationRepairsMissingAndOrphanStatusRows)
{
    const QString id = QStringLiteral("m");
    QList<StreamingPacket> packets;
    for (qint64 sequence = 0; sequence < 10; ++sequence) {
        packets.append(packetOf(id, sequence));
    }
    putAll(packets);
    ASSERT_FALSE(run(store->markSent({{id, 0}, {id, 1}, {id, 2}}, DateTime::now(clock))));
    {
        RawConnection raw(path());
        ASSERT_EQ(raw.exec("DELETE FROM packet_send_status WHERE sequence_number IN (1, 8)"), 0);
    }
    auto repaired = run(store->reconcileSendStatus({id, id}));
    ASSERT_TRUE(repaired);
    EXPECT_EQ(*repaired, (SendStatusReconciliation{.packets = 10, .statuses = 8, .restored = 2}));
    auto unsent = run(store->readUnsentRefsForMessageIds({id}));
    ASSERT_TRUE(unsent);
    EXPECT_EQ(unsent->size(), 8);
    EXPECT_TRUE(unsent->contains(StreamingPacketRef{id, 1}));

    // Equal counts, different packets: one packet lacks its status, one status lost its packet.
    {
        RawConnection raw(path());
        ASSERT_EQ(raw.exec("DELETE FROM packet_send_status WHERE sequence_number = 5;"
                           "INSERT INTO packet_send_status (message_id, sequence_number) "
                           "VALUES ('m', 77);"),
                  0);
    }
    repaired = run(store->reconcileSendStatus({id}));
    ASSERT_TRUE(repaired);
    EXPECT_EQ(*repaired, (SendStatusReconciliation{
                             .packets = 10, .statuses = 10, .restored = 1, .removed = 1}));
    EXPECT_TRUE(run(store->readUnsentRefsForMessageIds({id}))->contains(StreamingPacketRef{id, 5}));

    // When the rows agree nothing is written and nobody is woken.
    int updates = 0;
    auto subscription = db->tableUpdates({}, false).listen([&](const auto&) { ++updates; });
    repaired = run(store->reconcileSendStatus({id}));
    ASSERT_TRUE(repaired);
    EXPECT_EQ(*repaired, (SendStatusReconciliation{.packets = 10, .statuses = 10}));
    sqlite::testing::settle(db);
    EXPECT_EQ(updates, 0);
}

TEST_F(StreamingPacketStoreTest, HousekeepingQueriesCountAndRemovePackets)
{
    putAll({packetOf(kClient, 0), packetOf(kClient, 1), packetOf(kServer, 1), packetOf(kServer, 3),
            packetOf(QStringLiteral("other"), 0), StreamingPacket::endStream(kClient)});
    ASSERT_FALSE(
        run(store->markSent({{kClient, 0}, {QStringLiteral("nothing"), 4}}, DateTime::now(clock))));
    EXPECT_EQ(*run(store->count()), 6);
    // 1 under both ids counts once; -1 and 3 lie outside.
    EXPECT_EQ(*run(store->countPackets({kClient, kServer}, 0, 2)), 2);
    EXPECT_EQ(*run(store->readUnsentRefs()),
              (QList<StreamingPacketRef>{{kClient, -1},
                                         {kClient, 1},
                                         {QStringLiteral("other"), 0},
                                         {kServer, 1},
                                         {kServer, 3}}));
    EXPECT_EQ(run(store->readRefsForMessageIds({kClient}))->size(), 3);
    EXPECT_EQ(run(store->readAllRefs())->size(), 6);

    ASSERT_FALSE(run(store->deletePacket(StreamingPacket::endStream(kClient, 9))));
    ASSERT_FALSE(run(store->deletePacket(packetOf(QStringLiteral("absent"), 0))));
    ASSERT_FALSE(run(store->deleteForMessageIds({kServer, QStringLiteral("other")})));
    EXPECT_EQ(*run(store->readAllRefs()), (QList<StreamingPacketRef>{{kClient, 0}, {kClient, 1}}));
    RawConnection raw(path());
    EXPECT_EQ(raw.scalar("SELECT count(*) FROM packet_send_status"), 2);
    ASSERT_FALSE(run(store->clear()));
    EXPECT_EQ(*run(store->count()), 0);
    EXPECT_EQ(raw.scalar("SELECT count(*) FROM packet_send_status"), 0);
}

TEST_F(StreamingPacketStoreTest, EmptyIdListsRunNoStatement)
{
    ASSERT_TRUE(run(db->open()));
    const quint64 before = db->statementCount();
    EXPECT_FALSE(run(store->putAll({})));
    EXPECT_FALSE(run(store->markSent({}, DateTime::now(clock))));
    EXPECT_FALSE(run(store->deleteForMessageIds({})));
    EXPECT_TRUE(run(store->readUnsentRefsForMessageIds({}))->isEmpty());
    EXPECT_TRUE(run(store->readRefsForMessageIds({}))->isEmpty());
    EXPECT_TRUE(run(store->readUnsentPackets({}, std::nullopt, 256))->isEmpty());
    EXPECT_EQ(*run(store->reconcileSendStatus({})), SendStatusReconciliation{});
    EXPECT_EQ(*run(store->countPackets({}, 0, 9)), 0);
    EXPECT_EQ(*run(store->countPackets({QStringLiteral("m")}, 5, 4)), 0);
    EXPECT_EQ(db->statementCount(), before);
}

TEST_F(StreamingPacketStoreTest, PendingCountsArriveOnceTheWritesPauseFor100Milliseconds)
{
    std::vector<QMap<QString, qint64>> maps;
    auto subscription = store->watchPendingCountsByMessage().listen(
        [&](const Result<QMap<QString, qint64>>& counts) {
            ASSERT_TRUE(counts);
            maps.push_back(*counts);
        });
    sqlite::testing::settle(db);
    // The clock moves before each write, never between a write and the read it wakes, so the
    // last count lands at the time of the last write whether that read returns at once or later.
    for (qint64 sequence = 0; sequence < 50; ++sequence) {
        clock.advance(std::chrono::milliseconds(1));
        ASSERT_FALSE(run(store->put(packetOf(QStringLiteral("m"), sequence))));
    }
    sqlite::testing::settle(db);
    clock.advance(std::chrono::milliseconds(99));
    EXPECT_TRUE(maps.empty());
    clock.advance(std::chrono::milliseconds(100));
    testkit::settle(clock);
    ASSERT_EQ(maps.size(), 1u);
    EXPECT_EQ(maps.front(), (QMap<QString, qint64>{{QStringLiteral("m"), 50}}));

    // Sent packets leave the counts; a write that changes no count delivers nothing.
    ASSERT_FALSE(run(store->markSent({{QStringLiteral("m"), 0}}, DateTime::now(clock))));
    sqlite::testing::settle(db);
    clock.advance(std::chrono::milliseconds(100));
    testkit::settle(clock);
    ASSERT_EQ(maps.size(), 2u);
    EXPECT_EQ(maps.back().value(QStringLiteral("m")), 49);
    ASSERT_FALSE(run(store->put(packetOf(QStringLiteral("m"), 3, "new bytes"))));
    sqlite::testing::settle(db);
    clock.advance(std::chrono::milliseconds(200));
    testkit::settle(clock);
    EXPECT_EQ(maps.size(), 2u);
}

} // namespace
