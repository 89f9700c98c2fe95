#include "data/messages/send_queue/message_send_queue_fixture.h"

namespace ondrel {
namespace {

using namespace std::chrono_literals;
using send_queue_testing::SendQueueTest;

class SendQueueWatchTest : public SendQueueTest
{
protected:
    // The snapshots one listener received, each as "id:unsent" entries.
    struct Listener
    {
        QList<QStringList> seen;
        QList<SendQueueSnapshot> snapshots;
        Subscription subscription;
    };
    std::unique_ptr<Listener> listen()
    {
        auto listener = std::make_unique<Listener>();
        Listener* raw = listener.get();
        listener->subscription = queue->watchQueue().listen([raw](const SendQueueSnapshot& s) {
            QStringList entries;
            for (const InProgressMessage& entry : s.inProgress) {
                entries.append(entry.pendingMessage.uniqueMessageId + QLatin1Char(':') +
                               QString::number(entry.unsentPacketCount));
            }
            raw->seen.append(entries);
            raw->snapshots.append(s);
        });
        return listener;
    }
    // Lets the count watch's quiet time pass.
    void countsSettle() { advance(StreamingPacketStoreImpl::kCountsDebounce + 10ms); }
};

TEST_F(SendQueueWatchTest, SnapshotsFollowTheRowsAndTheUnsentCountsInOrder)
{
    auto listener = listen();
    quiet();
    ASSERT_FALSE(listener->seen.isEmpty());
    EXPECT_TRUE(listener->seen.last().isEmpty());

    const QString id = startVoice();
    ASSERT_TRUE(
        until([&] { return listener->seen.last() == QStringList{id + QStringLiteral(":0")}; }));
    for (qint64 sequence = 0; sequence < 3; ++sequence) {
        ASSERT_TRUE(run(queue->addPacket(audio(id, sequence))));
        const QStringList counted{id + QLatin1Char(':') + QString::number(sequence + 1)};
        ASSERT_TRUE(within(1s, [&] { return listener->seen.last() == counted; }));
    }
    // A count change alone gives a snapshot with the same entry and the new count.
    countsSettle();
    const qsizetype before = listener->seen.size();
    ASSERT_FALSE(run(packets->markSent({StreamingPacketRef{id, 0}, StreamingPacketRef{id, 1}},
                                       DateTime::now(clock))));
    ASSERT_TRUE(within(
        1s, [&] { return listener->seen.last() == QStringList{id + QStringLiteral(":1")}; }));
    countsSettle();
    EXPECT_EQ(listener->seen.size(), before + 1);
    EXPECT_EQ(listener->snapshots.last().inProgress.first().message->messageId, id);

    // Counts never went back while packets were added.
    qint64 highest = 0;
    for (qsizetype i = 0; i < before; ++i) {
        if (!listener->seen[i].isEmpty()) {
            const qint64 count =
                listener->seen[i].first().section(QLatin1Char(':'), 1).toLongLong();
            EXPECT_GE(count, highest);
            highest = count;
        }
    }
}

TEST_F(SendQueueWatchTest, ARowListOvertakenWhileItsLocalMessagesAreReadIsDropped)
{
    auto listener = listen();
    quiet();
    messages->hold(QStringLiteral("c1"));
    const QString first = startVoice();
    quiet();
    const QString second = startVoice();
    quiet();
    messages->release(first);
    ASSERT_TRUE(until([&] { return listener->seen.last().size() == 2; }));
    for (const QStringList& entries : listener->seen) {
        EXPECT_NE(entries, QStringList{first + QStringLiteral(":0")});
    }
    EXPECT_EQ(listener->seen.last(),
              (QStringList{first + QStringLiteral(":0"), second + QStringLiteral(":0")}));
}

TEST_F(SendQueueWatchTest, AnotherAccountsRowIsShownReportedOnceAndHeld)
{
    PendingMessage foreign{.createdAt = DateTime::now(clock),
                           .workspaceGuid = QStringLiteral("ws"),
                           .channelGuid = QStringLiteral("conv"),
                           .status = MessageStatus::processing,
                           .uniqueMessageId = QStringLiteral("theirs"),
                           .serverGuid = QStringLiteral("s-theirs"),
                           .streamKey = QStringLiteral("k-theirs"),
                           .userGuid = QStringLiteral("someone-else")};
    ASSERT_FALSE(run(pending->upsert(foreign)));
    messages->local.insert(QStringLiteral("theirs"),
                           Message{.messageId = QStringLiteral("theirs")});
    const QString mine = startVoice();

    auto one = listen();
    auto two = listen();
    ASSERT_TRUE(until([&] { return !one->seen.isEmpty() && !two->seen.isEmpty(); }));
    EXPECT_EQ(one->seen.first(),
              (QStringList{QStringLiteral("theirs:0"), mine + QStringLiteral(":0")}));
    EXPECT_EQ(events(QStringLiteral("Pending Message Ignored Due To Ownership")), 1);
    EXPECT_EQ(lastEventProperty(QStringLiteral("Pending Message Ignored Due To Ownership"),
                                QStringLiteral("message_id")),
              QStringLiteral("theirs"));

    EXPECT_TRUE(queue->isHeldForAnotherAccount(foreign));
    EXPECT_FALSE(queue->isHeldForAnotherAccount(*row(mine)));
    run(queue->pauseStream(foreign));
    EXPECT_TRUE(queueSocket->emits.isEmpty());

    // Signed out, no row has an owner here.
    testkit::runTask(preferences.repository->removeMyProfile());
    EXPECT_TRUE(queue->isHeldForAnotherAccount(*row(mine)));
    EXPECT_FALSE(queue->isHeldForAnotherAccount(PendingMessage{.userGuid = QString()}));
}

TEST_F(SendQueueWatchTest, AMessageStopsBeingFollowedOnceItsRowIsCanceled)
{
    const QString id = startVoice();
    std::vector<std::optional<QString>> seen;
    Subscription sub = queue->streamByUniqueMessageId(id).listen(
        [&seen](const std::optional<PendingMessage>& row) {
            seen.push_back(row ? std::optional<QString>(row->uniqueMessageId) : std::nullopt);
        });
    ASSERT_TRUE(until([&] { return !seen.empty(); }));
    EXPECT_EQ(seen.back(), id);
    ASSERT_TRUE(run(pending->updateFields(id, {.status = MessageStatus::canceled})));
    ASSERT_TRUE(until([&] { return !seen.back().has_value(); }));
    EXPECT_TRUE(row(id)); // the row is still there

    // A row whose local message is deleted is not listed at all.
    const QString gone = startVoice();
    messages->local[gone].status = MessageStatus::deleted;
    auto listener = listen();
    quiet();
    ASSERT_FALSE(listener->seen.isEmpty());
    EXPECT_EQ(listener->seen.last(), QStringList{id + QStringLiteral(":0")});
    EXPECT_EQ(listener->snapshots.last().canceled.size(), 1);
}

TEST_F(SendQueueWatchTest, BusyAndStageAreRepublishedOnlyWhenTheyChange)
{
    std::vector<bool> running;
    std::vector<std::optional<SendingStage>> stages;
    Subscription a = queue->isSendMessagesLoopRunning().stream().listen(
        [&running](const bool& value) { running.push_back(value); });
    Subscription b = queue->sendingStage().stream().listen(
        [&stages](const std::optional<SendingStage>& value) { stages.push_back(value); });
    quiet();
    run(queue->sendMessages(SendQueueStartReason::retry));
    quiet();
    run(queue->sendMessages(SendQueueStartReason::internetConnected));
    quiet();
    EXPECT_EQ(running, (std::vector<bool>{false, true, false, true, false}));
    // Each pass hands packets off, then the queue rests: every value is a change.
    EXPECT_EQ(stages, (std::vector<std::optional<SendingStage>>{
                          std::nullopt, SendingStage::streamingPackets, SendingStage::paused,
                          SendingStage::streamingPackets, SendingStage::paused}));
}

} // namespace
} // namespace ondrel
