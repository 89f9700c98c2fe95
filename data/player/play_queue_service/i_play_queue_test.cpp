// The playhead of a queue: drops of the current message (middle, last, only) and what the moves
// then land on, the sounds of the moves, a drop while a move's sound plays, and `passOverUpTo`.
// The distinct filter of the queue sources.
#include "data/player/play_queue_service/ear_con_service.h"
#include "data/player/play_queue_service/play_queue.h"
#include "data/player/play_queue_service/play_queue_repository_impl.h"
#include "platform/async/completer.h"
#include "platform/async/virtual_clock_fixture.h"

#include <gtest/gtest.h>

using namespace ondrel;

namespace {

// Records each sound; while `hold` is set, a sound lasts until the test releases it.
class RecordingEarCons final : public EarConService
{
public:
    QStringList played;
    std::optional<Completer<void>> hold;

    QCoro::Task<void> playMessageTransition1() override { return play(u"transition"_qs); }
    QCoro::Task<void> playDiscussionStart1() override { return play(u"discussion-start"_qs); }
    QCoro::Task<void> playDiscussionEnd() override { return play(u"end"_qs); }
    QCoro::Task<void> playMessageSent() override { return play(u"sent"_qs); }
    QCoro::Task<void> playRecordingPause() override { return play(u"pause"_qs); }
    QCoro::Task<void> stop() override { return play(u"stop"_qs); }

private:
    QCoro::Task<void> play(QString sound)
    {
        played << sound;
        if (hold) {
            Completer<void> wait = *hold;
            co_await wait.future();
        }
    }
};

Message at(const char* id, qint64 ts, std::optional<QString> parent = std::nullopt)
{
    return Message{.messageId = QString::fromUtf8(id),
                   .messageTs = ts,
                   .conversationId = u"c1"_qs,
                   .parentMessageId = std::move(parent)};
}

Message deleted(Message message)
{
    message.status = MessageStatus::deleted;
    message.clientUpdatedAt = DateTime::fromMillisecondsSinceEpoch(1, true);
    return message;
}

class QueuePlayhead : public ::testing::Test
{
protected:
    void fill(std::initializer_list<Message> messages)
    {
        for (const Message& m : messages) {
            queue->insertMessage(m);
        }
    }
    template <typename T> std::optional<T> settled(QCoro::Task<T> task)
    {
        auto out = std::make_shared<std::optional<T>>();
        auto runner = [](QCoro::Task<T> t,
                         std::shared_ptr<std::optional<T>> o) -> QCoro::Task<void> {
            o->emplace(co_await std::move(t));
        }(std::move(task), out);
        testkit::settle(clock);
        return out->has_value() ? std::optional<T>(std::move(**out)) : std::nullopt;
    }
    QString landedId(QCoro::Task<std::optional<Message>> move)
    {
        const auto landed = settled(std::move(move));
        EXPECT_TRUE(landed.has_value()) << "the move did not finish";
        return landed && *landed ? (*landed)->messageId : u"none"_qs;
    }

    VirtualClock clock;
    std::shared_ptr<RecordingEarCons> earCons = std::make_shared<RecordingEarCons>();
    std::shared_ptr<PlayQueue> queue = std::make_shared<PlayQueue>(
        SingleMessagePlayQueueData{}, PlayQueue::KindDeps{}, IPlayQueue::Deps{.earCons = earCons});
};

TEST_F(QueuePlayhead, DroppingTheCurrentMessageInTheMiddleLandsOnItsFollower)
{
    fill({at("a", 1), at("b", 2), at("c", 3)});
    ASSERT_TRUE(queue->moveToMessageById(u"b"_qs));
    ASSERT_TRUE(queue->dropIfDeleted(deleted(at("b", 2))));
    EXPECT_EQ(queue->droppedGap(), IPlayQueue::DroppedGap::beforeCurrent);
    EXPECT_EQ(queue->currentMessage()->messageId, u"c"_qs);
    EXPECT_EQ(queue->nextMessage()->messageId, u"c"_qs);
    EXPECT_EQ(queue->upcomingMessages().front().messageId, u"c"_qs);
    EXPECT_EQ(landedId(queue->moveToNext()), u"c"_qs) << "lands on it without passing it";
    EXPECT_EQ(queue->droppedGap(), IPlayQueue::DroppedGap::none);

    // Two drops before the gap is cleared keep the first id.
    fill({at("d", 4), at("e", 5)});
    ASSERT_TRUE(queue->dropIfDeleted(deleted(at("c", 3))));
    ASSERT_TRUE(queue->dropIfDeleted(deleted(at("d", 4))));
    EXPECT_EQ(queue->droppedMessageId(), std::optional<QString>(u"c"_qs));
    EXPECT_EQ(queue->currentMessage()->messageId, u"e"_qs);
}

TEST_F(QueuePlayhead, DroppingTheLastOrOnlyMessage)
{
    fill({at("a", 1), at("b", 2)});
    ASSERT_TRUE(queue->moveToMessageById(u"b"_qs));
    ASSERT_TRUE(queue->dropIfDeleted(deleted(at("b", 2))));
    EXPECT_EQ(queue->droppedGap(), IPlayQueue::DroppedGap::afterCurrent);
    EXPECT_EQ(queue->currentMessage()->messageId, u"a"_qs);
    EXPECT_EQ(landedId(queue->moveToPrevious()), u"a"_qs) << "the playhead does not move";

    ASSERT_TRUE(queue->dropIfDeleted(deleted(at("a", 1))));
    EXPECT_EQ(queue->droppedGap(), IPlayQueue::DroppedGap::beforeCurrent);
    EXPECT_FALSE(queue->currentMessage());
    EXPECT_EQ(landedId(queue->moveToNext()), u"none"_qs);
}

TEST_F(QueuePlayhead, MovesPlayTheirSoundsAndStopAtTheEnds)
{
    fill({at("a", 1), at("b", 2, u"a"_qs)});
    ASSERT_TRUE(queue->moveToMessageById(u"a"_qs));
    testkit::settle(clock);
    earCons->played.clear();
    EXPECT_EQ(landedId(queue->moveToNext()), u"b"_qs);
    EXPECT_EQ(earCons->played, QStringList{u"discussion-start"_qs}) << "onto a reply";
    EXPECT_EQ(landedId(queue->moveToNext(false)), u"none"_qs);
    EXPECT_EQ(earCons->played.size(), 1) << "no end sound without ear-cons";
    EXPECT_EQ(landedId(queue->moveToNext()), u"none"_qs);
    EXPECT_EQ(earCons->played.back(), u"end"_qs);
    EXPECT_EQ(landedId(queue->moveToPrevious()), u"a"_qs);
    EXPECT_EQ(earCons->played.back(), u"transition"_qs) << "onto a root";
    EXPECT_EQ(landedId(queue->moveToPrevious()), u"none"_qs);
    EXPECT_EQ(earCons->played.back(), u"end"_qs) << "the backward move always sounds";
}

TEST_F(QueuePlayhead, AMessageDroppedWhileItsSoundPlays)
{
    fill({at("a", 1), at("b", 2), at("c", 3), at("d", 4)});
    ASSERT_TRUE(queue->moveToMessageById(u"a"_qs));
    testkit::settle(clock);
    earCons->played.clear();

    // Forward: the follower that took its place.
    earCons->hold.emplace();
    auto next = std::make_shared<std::optional<std::optional<Message>>>();
    auto runner =
        [](std::shared_ptr<PlayQueue> q,
           std::shared_ptr<std::optional<std::optional<Message>>> out) -> QCoro::Task<void> {
        out->emplace(co_await q->moveToNext());
    }(queue, next);
    testkit::settle(clock);
    EXPECT_EQ(queue->currentMessage()->messageId, u"b"_qs);
    ASSERT_TRUE(queue->dropIfDeleted(deleted(at("b", 2))));
    earCons->hold->complete();
    earCons->hold.reset();
    testkit::settle(clock);
    ASSERT_TRUE(next->has_value());
    EXPECT_EQ((*next)->value().messageId, u"c"_qs);

    // moveForwardTo: the earlier playhead comes back and nothing is played.
    earCons->hold.emplace();
    auto jump = std::make_shared<std::optional<std::optional<Message>>>();
    auto jumping =
        [](std::shared_ptr<PlayQueue> q,
           std::shared_ptr<std::optional<std::optional<Message>>> out) -> QCoro::Task<void> {
        out->emplace(co_await q->moveForwardTo(u"d"_qs));
    }(queue, jump);
    testkit::settle(clock);
    ASSERT_TRUE(queue->dropIfDeleted(deleted(at("d", 4))));
    earCons->hold->complete();
    earCons->hold.reset();
    testkit::settle(clock);
    ASSERT_TRUE(jump->has_value());
    EXPECT_FALSE(jump->value().has_value());
    EXPECT_EQ(queue->currentMessage()->messageId, u"c"_qs);
}

TEST_F(QueuePlayhead, PassOverUpToPutsTheOthersBeforeTheTarget)
{
    fill({at("a", 1), at("b", 2), at("c", 3), at("d", 4)});
    EXPECT_FALSE(queue->passOverUpTo(u"zz"_qs, [](const Message&) { return true; }));
    ASSERT_TRUE(queue->passOverUpTo(u"b"_qs, [](const Message&) { return false; }));
    QStringList order;
    for (const Message& m : queue->messages()) {
        order << m.messageId;
    }
    EXPECT_EQ(order, (QStringList{u"a"_qs, u"c"_qs, u"d"_qs, u"b"_qs}));
    EXPECT_TRUE(queue->cachedWindowMessages().isEmpty()) << "no current message yet";
    ASSERT_TRUE(queue->moveToMessageById(u"a"_qs));
    EXPECT_EQ(queue->cachedWindowMessages().size(), 4);
}

TEST(DistinctMessageFilter, LetsThroughOnlyNewOrChangedMessages)
{
    const auto stamp = [](qint64 ms) { return DateTime::fromMillisecondsSinceEpoch(ms, true); };
    Message a{.messageId = u"a"_qs, .lastUpdatedAt = stamp(1)};
    Message b{.messageId = u"b"_qs, .lastUpdatedAt = stamp(1)};
    Message gone{
        .messageId = u"gone"_qs, .lastUpdatedAt = stamp(1), .status = MessageStatus::deleted};
    DistinctMessageFilter filter(u"test"_qs);
    const auto idsOf = [](const QList<Message>& list) {
        QStringList out;
        for (const Message& m : list) {
            out << m.messageId;
        }
        return out;
    };
    // The first batch: the deleted one is left out; a duplicate id counts once, at its first place.
    Message a2 = a;
    a2.clientUpdatedAt = stamp(5);
    EXPECT_EQ(idsOf(filter.pass({a, gone, b, a2})), (QStringList{u"a"_qs, u"b"_qs}));
    // Nothing changed: nothing passes.
    EXPECT_TRUE(filter.pass({a2, b, gone}).isEmpty());
    // A stamp or the reactions changed: it passes again; another field alone does not.
    Message b2 = b;
    b2.lastUpdatedAt = stamp(2);
    Message a3 = a2;
    a3.reactionSummary = {UserReaction{}};
    Message a4 = a3;
    a4.durationMs = 99;
    EXPECT_EQ(idsOf(filter.pass({b2, a3})), (QStringList{u"b"_qs, u"a"_qs}));
    EXPECT_TRUE(filter.pass({a4}).isEmpty());
    // The first batch's deleted message passes later only with reactions.
    Message gone2 = gone;
    gone2.lastUpdatedAt = stamp(9);
    EXPECT_TRUE(filter.pass({gone2}).isEmpty());
    gone2.reactionSummary = {UserReaction{}};
    EXPECT_EQ(idsOf(filter.pass({gone2})), QStringList{u"gone"_qs});
}

} // namespace
