#include "data/messages/send_queue/message_send_queue_fixture.h"

namespace ondrel {
namespace {

using namespace std::chrono_literals;
using send_queue_testing::SendQueueTest;

class SendQueueHousekeepingTest : public SendQueueTest
{
protected:
    // A streamed take of `packets` audio packets that the service started (its id is known, its
    // stream key is not) and that no recorder owns.
    QString startedTake(int packets)
    {
        const QString id = startVoice();
        for (int sequence = 0; sequence < packets; ++sequence) {
            EXPECT_TRUE(run(queue->addPacket(audio(id, sequence))));
        }
        auto updated = run(pending->updateFields(
            id, {.status = MessageStatus::inprogress, .serverGuid = QStringLiteral("s-") + id}));
        EXPECT_TRUE(updated && updated->has_value());
        return id;
    }
    void housekeeping() { run(queue->sendMessages(SendQueueStartReason::retry)); }
    static Message onService(AudioDelivery delivery, qint64 durationMs)
    {
        return Message{.durationMs = durationMs,
                       .status = MessageStatus::inprogress,
                       .audioDelivery = delivery};
    }
};

TEST_F(SendQueueHousekeepingTest, ATakeNoRecorderOwnsIsEndedOrDeletedAfterAnHourByTheServicesAnswer)
{
    const QString held = startedTake(1);
    const QString gone = startedTake(1);
    const QString unknown = startedTake(1);
    messages->remote.insert(QStringLiteral("s-") + held, onService(AudioDelivery::streaming, 1200));
    messages->remote.insert(QStringLiteral("s-") + gone,
                            failure(OndrelError{.type = OndrelErrorType::notFound, .code = 404}));
    // `unknown` is not scripted: the service cannot be asked (500).

    advance(59min);
    housekeeping();
    for (const QString& id : {held, gone, unknown}) {
        ASSERT_TRUE(row(id));
        EXPECT_FALSE(row(id)->endStreamReason);
    }

    advance(2min);
    housekeeping();
    ASSERT_TRUE(until([&] { return !row(gone); }));
    EXPECT_TRUE(messages->deletes.contains(gone + QStringLiteral(" offline")));
    ASSERT_TRUE(row(held));
    EXPECT_EQ(row(held)->endStreamReason, EndStreamReason::stuckRecovery);
    EXPECT_EQ(storedPackets(held), 2); // its packet and the end of stream
    ASSERT_TRUE(row(unknown));
    EXPECT_FALSE(row(unknown)->endStreamReason);
    EXPECT_EQ(storedPackets(unknown), 1);
    EXPECT_EQ(log->count('d', QStringLiteral("Ending abandoned take ") + held +
                                  QStringLiteral(": the server holds its audio")),
              1);
    EXPECT_EQ(log->count('d', QStringLiteral("Deleting abandoned take ") + gone +
                                  QStringLiteral(": 1 packet(s), no recorder owns it")),
              1);

    // Each take is acted on once per run of the program.
    housekeeping();
    EXPECT_EQ(log->count('d', QStringLiteral("Ending abandoned take ") + held +
                                  QStringLiteral(": the server holds its audio")),
              1);
}

TEST_F(SendQueueHousekeepingTest, ARowTheServiceDoesNotKnowIsRetiredOnlyAfterADay)
{
    const QString id = startedTake(2);
    messages->remote.insert(QStringLiteral("s-") + id,
                            failure(OndrelError{.type = OndrelErrorType::notFound, .code = 404}));
    advance(23h);
    housekeeping();
    ASSERT_TRUE(row(id));
    EXPECT_EQ(events(QStringLiteral("Stuck Message Retired")), 0);

    advance(2h);
    housekeeping();
    ASSERT_TRUE(until([&] { return !row(id); }));
    EXPECT_EQ(events(QStringLiteral("Stuck Message Retired")), 1);
    EXPECT_EQ(lastEventProperty(QStringLiteral("Stuck Message Retired"), QStringLiteral("reason")),
              QStringLiteral("server_404"));
    EXPECT_EQ(lastEventProperty(QStringLiteral("Pending Message Deleted"),
                                QStringLiteral("delete_reason")),
              QStringLiteral("stuckRetired"));
    EXPECT_TRUE(messages->deletes.contains(id + QStringLiteral(" offline")));
    EXPECT_TRUE(attachmentQueue->deleted.contains(id));
    EXPECT_EQ(storedPackets(id), 0);
}

TEST_F(SendQueueHousekeepingTest, PacketsWithoutARowAreReclaimed)
{
    // Sent packets, which only housekeeping reads.
    ASSERT_FALSE(run(packets->put(audio(QStringLiteral("orphan"), 0))));
    ASSERT_FALSE(run(packets->put(audio(QStringLiteral("orphan"), 1))));
    const QList<StreamingPacketRef> sent{
        {.messageId = QStringLiteral("orphan"), .sequenceNumber = 0},
        {.messageId = QStringLiteral("orphan"), .sequenceNumber = 1}};
    ASSERT_FALSE(run(packets->markSent(sent, DateTime::now(clock))));
    housekeeping();
    EXPECT_EQ(storedPackets(QStringLiteral("orphan")), 0);
    EXPECT_EQ(log->count('d', QStringLiteral("Reclaiming packets for orphan: no pending message")),
              1);
}

TEST_F(SendQueueHousekeepingTest, AStatusTheServiceSentThatThisBuildCannotReadNeverClosesATake)
{
    // The mappers read an unknown status as `processing`; only `active` closes a row as delivered.
    const QString id = startedTake(3);
    messages->remote.insert(
        QStringLiteral("s-") + id,
        Message{.status = MessageStatus::processing, .audioDelivery = AudioDelivery::streaming});
    messages->local.insert(
        QStringLiteral("s-") + id,
        Message{.messageId = QStringLiteral("s-") + id, .status = MessageStatus::processing});
    run(pending->updateFields(
        id, {.status = MessageStatus::processing, .streamKey = QStringLiteral("k-") + id}));
    housekeeping();
    ASSERT_TRUE(row(id));
    EXPECT_FALSE(queue->sendOutcomes().value().contains(id));
    EXPECT_EQ(storedPackets(id), 3);
}

} // namespace
} // namespace ondrel
