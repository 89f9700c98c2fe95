// The queues on the real local message store (temp files): a conversation's unseen queue lists the
// messages above the seen line that others sent, in channel order, follows new ones as they are
// stored and reports its creation; the conversation queue loads a page around the chosen message,
// grows when the conversation does and extends itself near its end.
#include "data/messages/store/local_message_store_fixture.h"
#include "data/player/play_queue_service/play_queue_repository_impl.h"
#include "data/player/play_queue_service/play_queue_service.h"
#include "platform/telemetry/recording_analytics_client.h"
#include "utils/analytics.h"

using namespace ondrel;
using namespace ondrel::message_store_testing;

namespace {

class PlayQueueOnStore : public LocalMessageStoreTest
{
protected:
    Message inConversation(int sequence, const QString& creator = u"other"_qs,
                           MessageStatus status = MessageStatus::active)
    {
        Message m =
            messageOf(QStringLiteral("m%1").arg(sequence, 2, 10, QChar(u'0')), u"c1"_qs, sequence);
        m.creatorId = creator;
        m.status = status;
        return m;
    }
    // The snapshots a queue's load publishes, while it is listened to.
    void listen(const std::shared_ptr<IPlayQueue>& queue)
    {
        subscription = queue->load().listen([this](const PlayQueueSnapshot& snapshot) {
            ASSERT_TRUE(snapshot.has_value());
            QStringList ids;
            for (const Message& m : *snapshot) {
                ids << m.messageId;
            }
            snapshots.push_back(ids);
        });
    }
    bool waitForSnapshot(const QStringList& ids)
    {
        return testkit::waitUntil([&] {
            settle();
            return !snapshots.empty() && snapshots.back() == ids;
        });
    }
    static QStringList ids(int from, int to)
    {
        QStringList out;
        for (int i = from; i <= to; ++i) {
            out << QStringLiteral("m%1").arg(i, 2, 10, QChar(u'0'));
        }
        return out;
    }

    std::shared_ptr<telemetry::RecordingAnalyticsClient> analyticsClient =
        std::make_shared<telemetry::RecordingAnalyticsClient>();
    std::shared_ptr<PlayQueueService> service;
    std::vector<QStringList> snapshots;
    Subscription subscription;

    void SetUp() override
    {
        LocalMessageStoreTest::SetUp();
        service = std::make_shared<PlayQueueService>(
            PlayQueueService::Deps{.repository = std::make_shared<PlayQueueRepositoryImpl>(
                                       PlayQueueRepositoryImpl::Deps{.local = store}),
                                   .local = store,
                                   .analytics = std::make_shared<Analytics>(analyticsClient)});
    }
    void TearDown() override
    {
        subscription.cancel();
        LocalMessageStoreTest::TearDown();
    }
};

TEST_F(PlayQueueOnStore, TheUnseenQueueListsWhatOthersSentAboveTheSeenLineInOrder)
{
    write({inConversation(5), inConversation(1), inConversation(3, u"me"_qs), inConversation(2),
           inConversation(4, u"other"_qs, MessageStatus::deleted), inConversation(6)});
    auto queue = service->getUnseenPlayQueueByConversationId(u"c1"_qs, u"me"_qs, {u"m06"_qs}, 1);
    queue->watchCurrentForDeletion();
    listen(queue);
    ASSERT_TRUE(waitForSnapshot({u"m02"_qs, u"m05"_qs}));
    EXPECT_EQ(queue->currentMessage()->messageId, u"m02"_qs) << "before playback: the head";

    const QList<telemetry::RecordingAnalyticsClient::Call> events = analyticsClient->events();
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0].name, u"PlayQueue Created"_qs);
    EXPECT_EQ(events[0].property(u"play_queue_type"_qs), u"unseen-messages-in-conversation"_qs);
    EXPECT_EQ(events[0].property(u"conversation_id"_qs), u"c1"_qs);
    EXPECT_EQ(events[0].property(u"play_queue_new_length"_qs), u"2"_qs);

    // A message stored later joins in its place.
    write({inConversation(8)});
    ASSERT_TRUE(waitForSnapshot({u"m02"_qs, u"m05"_qs, u"m08"_qs}));
}

TEST_F(PlayQueueOnStore, TheConversationQueueStartsAPageBeforeTheChosenMessageAndGrows)
{
    QList<Message> messages;
    for (int i = 1; i <= 25; ++i) {
        messages << inConversation(i);
    }
    write(messages);

    auto queue = service->getPlayQueueByConversationId(u"c1"_qs, u"m20"_qs);
    EXPECT_TRUE(queue->isConversation(u"c1"_qs));
    EXPECT_FALSE(queue->isConversation(u"c2"_qs));
    listen(queue);
    ASSERT_TRUE(waitForSnapshot(ids(15, 25)));
    EXPECT_EQ(queue->currentMessage()->messageId, u"m20"_qs);

    write({inConversation(26)});
    ASSERT_TRUE(waitForSnapshot(ids(15, 26)));

    auto fromStart = service->getPlayQueueByConversationId(u"c1"_qs, std::nullopt);
    subscription.cancel();
    snapshots.clear();
    listen(fromStart);
    ASSERT_TRUE(waitForSnapshot(ids(1, 15)));
    EXPECT_EQ(fromStart->length(), 15) << "one page, not the whole conversation";
    EXPECT_EQ(fromStart->currentMessage()->messageId, u"m01"_qs);

    // Two messages follow the playhead: the next page is appended before the move.
    ASSERT_TRUE(fromStart->moveToMessageById(u"m13"_qs));
    std::optional<std::optional<Message>> landed;
    auto move = [](std::shared_ptr<ThinConversationPlayQueue> q,
                   std::optional<std::optional<Message>>* out) -> QCoro::Task<void> {
        out->emplace(co_await q->moveToNext());
    }(fromStart, &landed);
    ASSERT_TRUE(testkit::waitUntil([&] {
        settle();
        return landed.has_value();
    }));
    EXPECT_EQ(landed->value().messageId, u"m14"_qs);
    EXPECT_EQ(fromStart->length(), 26);
}

} // namespace
