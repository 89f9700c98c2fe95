// Where each kind of queue puts an arriving message: time order (single message, discussion),
// thread order (notified and catch-up kinds), unseen order, playlist grouping before and after
// playback started, and the live order with its scope; and the bounds of the unseen preload and
// of the download window.
#include "data/player/play_queue_service/play_queue.h"
#include "platform/async/virtual_clock_fixture.h"

#include <gtest/gtest.h>

using namespace ondrel;

namespace {

Message queued(const char* id, qint64 ts, std::optional<QString> parent = std::nullopt,
               QString conversation = QStringLiteral("c1"))
{
    return Message{.messageId = QString::fromUtf8(id),
                   .messageTs = ts,
                   .conversationId = std::move(conversation),
                   .parentMessageId = std::move(parent)};
}

std::shared_ptr<PlayQueue> queueOf(PlayQueueData data, PlayQueue::KindDeps kind = {},
                                   IPlayQueue::Deps deps = {})
{
    return std::make_shared<PlayQueue>(std::move(data), std::move(kind), std::move(deps));
}

QStringList idsOf(const IPlayQueue& queue)
{
    QStringList ids;
    for (const Message& message : queue.messages()) {
        ids << message.messageId;
    }
    return ids;
}

QStringList ids(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* id : list) {
        out << QString::fromUtf8(id);
    }
    return out;
}

TEST(PlayQueueOrders, TimeOrderPutsAnOlderMessageFirstAndEqualTimesInArrivalOrder)
{
    for (PlayQueueData data : {PlayQueueData(SingleMessagePlayQueueData{}),
                               PlayQueueData(DiscussionPlayQueueData{.messageId = u"x"_qs})}) {
        auto queue = queueOf(data);
        for (const Message& m : {queued("c", 300), queued("a", 100), queued("b1", 200),
                                 queued("b2", 200), queued("old", 50)}) {
            queue->insertMessage(m);
        }
        EXPECT_EQ(idsOf(*queue), ids({"old", "a", "b1", "b2", "c"}));
    }
}

TEST(PlayQueueOrders, ThreadOrderFollowsEachRootWithItsRepliesInTime)
{
    auto queue = queueOf(AllNotifiedPlayQueueData{});
    // Places are decided on arrival: the roots come before their replies here.
    for (const Message& m : {queued("r2", 200), queued("r1", 100), queued("r1-b", 400, u"r1"_qs),
                             queued("r1-a", 300, u"r1"_qs), queued("r2-a", 250, u"r2"_qs),
                             // Same anchor as r2: roots by id.
                             queued("r0", 200),
                             // Its root is nowhere: its own time.
                             queued("lost", 150, u"gone"_qs)}) {
        queue->insertMessage(m);
    }
    EXPECT_EQ(idsOf(*queue), ids({"r1", "r1-a", "r1-b", "lost", "r0", "r2", "r2-a"}));

    // Once playback started, nothing goes before or onto the playhead.
    ASSERT_TRUE(queue->moveToMessageById(u"r0"_qs));
    queue->insertMessage(queued("early", 10));
    EXPECT_EQ(idsOf(*queue), ids({"r1", "r1-a", "r1-b", "lost", "r0", "early", "r2", "r2-a"}));
}

TEST(PlayQueueOrders, UnseenOrderPutsRepliesAfterTheirParentOrAfterThePlayhead)
{
    auto queue = queueOf(UnseenMessagesInConversationPlayQueueData{.conversationId = u"c1"_qs});
    for (const Message& m : {queued("p", 100), queued("q", 500), queued("p-1", 200, u"p"_qs)}) {
        queue->insertMessage(m);
    }
    queue->insertMessage(queued("p-2", 300, u"p"_qs));
    // After the parent and its replies that are not newer.
    queue->insertMessage(queued("p-0", 150, u"p"_qs));
    EXPECT_EQ(idsOf(*queue), ids({"p", "p-0", "p-1", "p-2", "q"}));

    // The playhead is past the parent: a new reply goes right after the playhead (before the
    // parent's newer replies).
    ASSERT_TRUE(queue->moveToMessageById(u"p-1"_qs));
    queue->insertMessage(queued("p-9", 250, u"p"_qs));
    EXPECT_EQ(idsOf(*queue), ids({"p", "p-0", "p-1", "p-9", "p-2", "q"}));
}

TEST(PlayQueueOrders, PlaylistGroupsByConversationBeforeAndAfterPlaybackStarts)
{
    auto queue = queueOf(PlaylistPlayQueueData{});
    for (const Message& m : {queued("a1", 300, {}, u"A"_qs), queued("b1", 200, {}, u"B"_qs),
                             queued("a2", 400, {}, u"A"_qs), queued("memo", 350, {}, QString())}) {
        queue->insertMessage(m);
    }
    EXPECT_EQ(idsOf(*queue), ids({"b1", "a1", "a2", "memo"}));

    // An older message of A moves A's whole group ahead of B.
    queue->insertMessage(queued("a0", 100, {}, u"A"_qs));
    EXPECT_EQ(idsOf(*queue), ids({"a0", "a1", "a2", "b1", "memo"}));

    // After playback started: no reordering, nothing before the playhead; memos group together.
    ASSERT_TRUE(queue->moveToMessageById(u"a2"_qs));
    queue->insertMessage(queued("a-old", 50, {}, u"A"_qs));
    queue->insertMessage(queued("memo2", 360, {}, QString()));
    EXPECT_EQ(idsOf(*queue), ids({"a0", "a1", "a2", "a-old", "b1", "memo", "memo2"}));
}

TEST(PlayQueueOrders, LiveOrderPutsThePriorityConversationFirstAndRefusesWhatTheScopeLeavesOut)
{
    auto scope = std::make_shared<BehaviorSubject<LiveScope>>(
        LiveScope({u"A"_qs, u"B"_qs}, std::optional<QString>(u"B"_qs)));
    auto queue = queueOf(LivePlayQueueData{
        .scope = scope, .sinceMs = 1000, .userId = u"me"_qs, .excludedIds = {u"excluded"_qs}});
    for (const Message& m :
         {queued("a2", 2000, {}, u"A"_qs), queued("a1", 1500, {}, u"A"_qs),
          queued("a1b", 1500, {}, u"A"_qs), queued("b1", 3000, {}, u"B"_qs),
          queued("excluded", 1200, {}, u"A"_qs), queued("other", 1200, {}, u"C"_qs),
          queued("before-since", 900, {}, u"A"_qs)}) {
        queue->insertMessage(m);
    }
    EXPECT_EQ(idsOf(*queue), ids({"b1", "a1", "a1b", "a2"}));
    EXPECT_EQ(PlayQueue::liveCompare(scope->value(), queued("x", 5, {}, u"A"_qs),
                                     queued("y", 5, {}, u"A"_qs)),
              -1);
}

TEST(PlayQueueBounds, TheUnseenPreloadAndTheDownloadWindow)
{
    struct Case
    {
        qint64 seen;
        std::optional<qint64> top;
        qint64 upper;
    };
    for (const Case c : {Case{50, 40, 61}, Case{50, 80, 80}, Case{0, std::nullopt, 11}}) {
        VirtualClock clock;
        std::optional<qint64> asked;
        auto queue =
            queueOf(UnseenMessagesInConversationPlayQueueData{.conversationId = u"c1"_qs,
                                                              .seenSeq = c.seen},
                    {.loadUnseenStart = [&asked](QString, QString, qint64 upper, QSet<QString>,
                                                 qint64) -> QCoro::Task<void> {
                        asked = upper;
                        co_return;
                    }},
                    {.lastSequence = [top = c.top](QString) -> QCoro::Task<std::optional<qint64>> {
                        co_return top;
                    }});
        bool done = false;
        auto start = [](std::shared_ptr<PlayQueue> q, bool* finished) -> QCoro::Task<void> {
            co_await q->loadStart();
            *finished = true;
        }(queue, &done);
        testkit::settle(clock);
        EXPECT_TRUE(done);
        EXPECT_EQ(asked, std::optional<qint64>(c.upper)) << c.seen;
    }

    for (const auto& [last, end] : std::vector<std::pair<std::optional<qint64>, qint64>>{
             {std::nullopt, 110}, {110, 110}, {200, 110}, {104, 104}}) {
        VirtualClock clock;
        auto queue =
            queueOf(AllNotifiedPlayQueueData{}, {},
                    {.lastSequence = [last](QString) -> QCoro::Task<std::optional<qint64>> {
                        co_return last;
                    }});
        std::optional<qint64> answer;
        auto ask = [](std::shared_ptr<PlayQueue> q,
                      std::optional<qint64>* out) -> QCoro::Task<void> {
            *out = co_await q->forwardWindowEnd(u"c1"_qs, 100);
        }(queue, &answer);
        testkit::settle(clock);
        EXPECT_EQ(answer, std::optional<qint64>(end));
    }
}

} // namespace
