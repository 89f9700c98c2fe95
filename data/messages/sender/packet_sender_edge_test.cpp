// The packet sender's less travelled roads: packets handed over before the start or before they
// were stored, a store that fails a read or a write once, the legacy move holding an end of
// stream, and the owner's gate.
#include "data/messages/sender/packet_sender_fixture.h"

namespace ondrel {
namespace {

using namespace std::chrono_literals;

// The real store, failing the next read of unsent packets or the next sent-mark when asked.
class FlakyStore final : public StreamingPacketStore
{
public:
    explicit FlakyStore(StreamingPacketStore& inner) : m_inner(inner) {}

    QCoro::Task<VoidResult> put(StreamingPacket p) override { return m_inner.put(std::move(p)); }
    QCoro::Task<VoidResult> putAll(QList<StreamingPacket> p) override
    {
        return m_inner.putAll(std::move(p));
    }
    QCoro::Task<Result<bool>> contains(StreamingPacket p) override
    {
        return m_inner.contains(std::move(p));
    }
    QCoro::Task<Result<QList<StreamingPacket>>>
    readUnsentPackets(QStringList ids, std::optional<qint64> after, int limit) override
    {
        if (failReads > 0) {
            --failReads;
            co_return std::unexpected(OndrelError::unknown(nullptr));
        }
        co_return co_await m_inner.readUnsentPackets(std::move(ids), after, limit);
    }
    QCoro::Task<Result<QList<StreamingPacketRef>>> readUnsentRefs() override
    {
        return m_inner.readUnsentRefs();
    }
    QCoro::Task<Result<QList<StreamingPacketRef>>>
    readUnsentRefsForMessageIds(QStringList ids) override
    {
        return m_inner.readUnsentRefsForMessageIds(std::move(ids));
    }
    QCoro::Task<Result<QList<StreamingPacketRef>>> readRefsForMessageIds(QStringList ids) override
    {
        return m_inner.readRefsForMessageIds(std::move(ids));
    }
    QCoro::Task<Result<QList<StreamingPacketRef>>> readAllRefs() override
    {
        return m_inner.readAllRefs();
    }
    QCoro::Task<VoidResult> markSent(QList<StreamingPacketRef> refs, DateTime at) override
    {
        if (failMarks > 0) {
            --failMarks;
            co_return OndrelError::unknown(nullptr);
        }
        co_return co_await m_inner.markSent(std::move(refs), at);
    }
    QCoro::Task<Result<SendStatusReconciliation>> reconcileSendStatus(QStringList ids) override
    {
        return m_inner.reconcileSendStatus(std::move(ids));
    }
    QCoro::Task<VoidResult> deletePacket(StreamingPacket p) override
    {
        return m_inner.deletePacket(std::move(p));
    }
    QCoro::Task<VoidResult> deleteForMessageIds(QStringList ids) override
    {
        return m_inner.deleteForMessageIds(std::move(ids));
    }
    QCoro::Task<Result<qint64>> count() override { return m_inner.count(); }
    QCoro::Task<Result<qint64>> countPackets(QStringList ids, qint64 from, qint64 to) override
    {
        return m_inner.countPackets(std::move(ids), from, to);
    }
    Stream<Result<QMap<QString, qint64>>> watchPendingCountsByMessage() override
    {
        return m_inner.watchPendingCountsByMessage();
    }
    QCoro::Task<void> flush() override { return m_inner.flush(); }
    QCoro::Task<VoidResult> clear() override { return m_inner.clear(); }

    int failReads = 0;
    int failMarks = 0;

private:
    StreamingPacketStore& m_inner;
};

class PacketSenderEdgeTest : public testing::PacketSenderFixture
{
protected:
    void SetUp() override
    {
        sharedStore = flaky;
        makeSender();
    }

    PacketSender& sender() { return *owned; }

    std::shared_ptr<FlakyStore> flaky = std::make_shared<FlakyStore>(*store);
};

TEST_F(PacketSenderEdgeTest, PacketsRecordedBeforeTheStartAreSentAtTheStartEndOfStreamIncluded)
{
    for (qint64 sequence = 0; sequence < 3; ++sequence) {
        sender().packetRecorded(testing::packetOf(u"w"_qs, sequence));
    }
    sender().packetRecorded(StreamingPacket::endStream(u"w"_qs, 2));
    quiet();
    EXPECT_TRUE(socket->sent.empty());
    sender().messageStarted(message(u"w"_qs));
    ASSERT_TRUE(until([&] { return socket->waiting().size() == 3; }));
    socket->answerAll(EmitMessageResult::success);
    ASSERT_TRUE(until([&] { return listener->count(u"delivered w"_qs) == 1; }));
    EXPECT_EQ(socket->controls, std::vector<QString>{u"socket finish s-w"_qs});

    // A message that is gone loses what it held.
    sender().packetRecorded(testing::packetOf(u"gone"_qs, 0));
    sender().forgetWaiting(u"gone"_qs);
    sender().messageStarted(message(u"gone"_qs));
    quiet();
    EXPECT_EQ(socket->waitingFor(u"s-gone"_qs), 0);
}

TEST_F(PacketSenderEdgeTest, APacketStoredAfterItsAcknowledgementIsMarkedSentAgain)
{
    sender().messageStarted(message(u"m"_qs));
    quiet();
    sender().packetRecorded(testing::packetOf(u"m"_qs, 0));
    ASSERT_TRUE(until([&] { return socket->waiting().size() == 1; }));
    socket->answerAll(EmitMessageResult::success);
    quiet();
    EXPECT_TRUE(sender().isAcknowledged(u"m"_qs, 0));
    storeTake(u"m"_qs, 0, 1); // the recorder's write lands only now
    EXPECT_EQ(unsentCount(u"m"_qs), 1);
    sender().packetStored(testing::packetOf(u"m"_qs, 0));
    ASSERT_TRUE(until([&] { return unsentCount(u"m"_qs) == 0; }));
    EXPECT_EQ(listener->acknowledged.value(u"m"_qs), 1); // counted once
}

TEST_F(PacketSenderEdgeTest, AFailedWriteOfAcknowledgementsIsRetriedAndCountedOnce)
{
    storeTake(u"m"_qs, 0, 10);
    sender().messageStarted(message(u"m"_qs));
    ASSERT_TRUE(until([&] { return socket->waiting().size() == 10; }));
    flaky->failMarks = 1;
    socket->answerAll(EmitMessageResult::success);
    ASSERT_TRUE(until([&] { return !log->messages('e').isEmpty(); }));
    EXPECT_EQ(log->count('e', u"Could not record acknowledged packets"_qs), 1);
    EXPECT_EQ(unsentCount(u"m"_qs), 10);
    advance(1s);
    ASSERT_TRUE(until([&] { return unsentCount(u"m"_qs) == 0; }));
    EXPECT_EQ(listener->acknowledged.value(u"m"_qs), 10);
}

TEST_F(PacketSenderEdgeTest, AFailedPageReadIsTriedAgainThreeSecondsLater)
{
    storeTake(u"m"_qs, 0, 4);
    flaky->failReads = 1;
    sender().messageStarted(message(u"m"_qs));
    quiet();
    EXPECT_EQ(log->count('e', u"Could not read unsent packets"_qs), 1);
    EXPECT_TRUE(socket->sent.empty());
    advance(3s - 1ms);
    EXPECT_TRUE(socket->sent.empty());
    advance(1ms);
    ASSERT_TRUE(until([&] { return socket->waiting().size() == 4; }));
}

TEST_F(PacketSenderEdgeTest, WhileLegacyPacketsWaitAnEndOfStreamWithoutALastSequenceIsHeld)
{
    legacyPending = true;
    storeTake(u"m"_qs, 0, 2);
    ASSERT_FALSE(run(store->put(StreamingPacket::endStream(u"m"_qs))));
    sender().messageStarted(message(u"m"_qs));
    ASSERT_TRUE(until([&] { return socket->waiting().size() == 2; }));
    socket->answerAll(EmitMessageResult::success);
    const QString holding = u"Holding end-of-stream for m: legacy packets not migrated yet"_qs;
    ASSERT_TRUE(until([&] { return log->count('d', holding) == 1; }));
    advance(3s);
    EXPECT_EQ(log->count('d', holding), 2);
    EXPECT_TRUE(socket->controls.empty());
    legacyPending = false;
    advance(3s);
    ASSERT_TRUE(until([&] { return listener->count(u"delivered m"_qs) == 1; }));
}

TEST_F(PacketSenderEdgeTest, TheGateStopsSendingAndOpeningItReconnectsOnlyWhenItWasShut)
{
    sender().setGated(true);
    storeTake(u"m"_qs, 0, 2);
    sender().messageStarted(message(u"m"_qs));
    quiet();
    EXPECT_EQ(socket->connects, 0);
    EXPECT_TRUE(socket->sent.empty());
    sender().setGated(false);
    ASSERT_TRUE(until([&] { return socket->waiting().size() == 2; }));
    EXPECT_EQ(socket->connects, 1);
    sender().setGated(false);
    quiet();
    EXPECT_EQ(socket->connects, 1);
    EXPECT_TRUE(sender().isSending(u"m"_qs));
    EXPECT_FALSE(sender().isSending(u"s-m"_qs)); // the client id only
    EXPECT_TRUE(sender().holds(u"s-m"_qs));
}

TEST_F(PacketSenderEdgeTest,
       AnUnsentPacketNeverBufferedIsReadAgainAndTheEndFollowsItsAcknowledgement)
{
    storeTake(u"m"_qs, 0, 2);
    storeTake(u"m"_qs, 3, 5);
    ASSERT_FALSE(run(store->put(StreamingPacket::endStream(u"m"_qs, 4))));
    sender().messageStarted(message(u"m"_qs, DateTime::now(clock)));
    ASSERT_TRUE(until([&] { return socket->waiting().size() == 4; }));
    socket->answerAll(EmitMessageResult::success);
    ASSERT_TRUE(until([&] { return sender().isHoldingEndStream(); }));

    // Packet 2 reaches the store behind the sender's back.
    storeTake(u"m"_qs, 2, 3);
    advance(3s);
    ASSERT_TRUE(until([&] { return socket->waiting().size() == 1; }));
    EXPECT_EQ(socket->waiting()[0]->sequence, 2);
    socket->answerAll(EmitMessageResult::success);
    quiet();
    EXPECT_TRUE(socket->controls.empty()); // tried again 3 s after the reload
    advance(3s);
    ASSERT_TRUE(until([&] { return listener->count(u"delivered m"_qs) == 1; }));
    EXPECT_EQ(listener->count(u"without packets m 6s 1"_qs), 0);
    EXPECT_EQ(unsentCount(u"m"_qs), 1); // only the end-of-stream row
}

TEST_F(PacketSenderEdgeTest,
       AnEndOfStreamHandedOverWithoutALastSequenceEndsTheWaitForMissingPackets)
{
    storeTake(u"m"_qs, 0, 2);
    storeTake(u"m"_qs, 3, 4);
    ASSERT_FALSE(run(store->put(StreamingPacket::endStream(u"m"_qs, 3))));
    sender().messageStarted(message(u"m"_qs, DateTime::now(clock)));
    ASSERT_TRUE(until([&] { return socket->waiting().size() == 3; }));
    socket->answerAll(EmitMessageResult::success);
    ASSERT_TRUE(until([&] { return sender().isHoldingEndStream(); }));
    advance(1s);
    EXPECT_TRUE(socket->controls.empty());

    sender().packetRecorded(StreamingPacket::endStream(u"m"_qs));
    ASSERT_TRUE(until([&] { return listener->count(u"delivered m"_qs) == 1; }));
    EXPECT_EQ(listener->count(u"without packets m 1s 1"_qs), 1);
}

} // namespace
} // namespace ondrel
