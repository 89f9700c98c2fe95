// Queue runs on the real stores: a conversation's unseen queue plays what others sent above the
// seen line in order and stops at a hold; skip and back walk the conversation queue; heard
// positions reach the stand-in through the heard-position queue and never move backwards.
#include "data/player/integration/queue_run_fixture.h"

using namespace ondrel;
using namespace ondrel::player_testing;
using namespace std::chrono_literals;

namespace {

class PlayerQueueRun : public QueueRunTest
{
protected:
    // The positions of a message the stand-in received, in order.
    std::vector<qint64> sentFor(const QString& messageId)
    {
        std::vector<qint64> out;
        for (const auto& entry : call(QStringLiteral("GET"), QStringLiteral("/__control/heard"))) {
            if (QString::fromStdString(entry.value("message_id", std::string())) == messageId) {
                out.push_back(entry.value("ms", qint64(0)));
            }
        }
        return out;
    }
};

TEST_F(PlayerQueueRun, TheUnseenQueuePlaysWhatOthersSentInOrderAndStopsAtAHold)
{
    write({inConversation(1), inConversation(2), inConversation(3, u"me"_qs), inConversation(4),
           inConversation(5)});
    const QueueHoldPtr early = player->holdQueue(QueueHoldOwner::messageMenu);
    EXPECT_FALSE(player->isQueueHeld()) << "nothing plays yet: the hold does not count";

    std::shared_ptr<PlayQueue> queue =
        finish(player->prepareUnseenQueue(u"c1"_qs, u"me"_qs, {}, 1));
    ASSERT_TRUE(queue);
    const std::optional<QString> started = finish(player->startPreparedQueue(queue));
    EXPECT_EQ(started, std::optional<QString>(u"m02"_qs));
    ASSERT_TRUE(until([&] { return player->isAudioPlaying(); }));
    EXPECT_EQ(loaded(), QStringList{u"m02"_qs});
    EXPECT_EQ(player->navigation(), (PlayerManager::Navigation{.hasNext = true}));

    mainPlayer->finish();
    ASSERT_TRUE(until([&] { return selectedId() == u"m04"_qs && player->isAudioPlaying(); }));
    EXPECT_EQ(player->completedMessage()->messageId, u"m02"_qs);
    EXPECT_EQ(player->navigation(),
              (PlayerManager::Navigation{.hasNext = true, .hasPrevious = true}));

    // The message menu opens: the end of m04 pauses instead of moving on.
    const QueueHoldPtr menu = player->holdQueue(QueueHoldOwner::messageMenu);
    EXPECT_EQ(player->queueHoldOwners(), QList<QueueHoldOwner>{QueueHoldOwner::messageMenu});
    mainPlayer->finish();
    settleAll();
    EXPECT_EQ(selectedId(), u"m04"_qs);
    EXPECT_EQ(loaded(), (QStringList{u"m02"_qs, u"m04"_qs}));
    EXPECT_FALSE(player->isAudioPlaying());
    EXPECT_TRUE(logged(u"[QueueHold] messageMenu holds the queue (1 holds)"_qs));

    // Releasing a hold that was never registered changes nothing; the last real one moves on.
    finish(early->release());
    EXPECT_TRUE(player->isQueueHeld());
    finish(menu->release());
    ASSERT_TRUE(until([&] { return selectedId() == u"m05"_qs && player->isAudioPlaying(); }));
    EXPECT_EQ(loaded(), (QStringList{u"m02"_qs, u"m04"_qs, u"m05"_qs}));
    finish(menu->release());
    EXPECT_FALSE(player->isQueueHeld());

    // The last message ends: nothing follows, the waiting room is off, the player closes.
    mainPlayer->finish();
    ASSERT_TRUE(until([&] { return !player->isPlayerActive(); }));
    EXPECT_EQ(player->completedMessage()->messageId, u"m05"_qs);
}

TEST_F(PlayerQueueRun, SkipBackAndByIdWalkTheConversationQueue)
{
    write({inConversation(1), inConversation(2), inConversation(3), inConversation(4),
           inConversation(5)});
    finish(player->startChannelQueue(u"m03"_qs, u"c1"_qs));
    ASSERT_TRUE(until([&] { return player->isAudioPlaying(); }));
    EXPECT_EQ(selectedId(), u"m03"_qs);

    finish(player->playNextMessage());
    ASSERT_TRUE(until([&] { return selectedId() == u"m04"_qs && player->isAudioPlaying(); }));
    EXPECT_TRUE(finish(player->playPreviousMessage()));
    ASSERT_TRUE(until([&] { return selectedId() == u"m03"_qs && player->isAudioPlaying(); }));

    // Rewinding within the first 750 ms goes back a message; later it seeks back 5 s.
    mainPlayer->playAt(600ms);
    settleAll();
    finish(player->rewind());
    ASSERT_TRUE(until([&] { return selectedId() == u"m02"_qs && player->isAudioPlaying(); }));
    mainPlayer->playAt(7s);
    settleAll();
    finish(player->rewind());
    EXPECT_EQ(selectedId(), u"m02"_qs);
    EXPECT_EQ(player->currentPosition(), 2s);

    EXPECT_TRUE(finish(player->playMessageById(u"m05"_qs)));
    ASSERT_TRUE(until([&] { return selectedId() == u"m05"_qs && player->isAudioPlaying(); }));
    EXPECT_FALSE(finish(player->playMessageById(u"m99"_qs)));
    EXPECT_TRUE(logged(u"[playMessageById] there is no message with this id: m99"_qs));
    EXPECT_EQ(player->navigation(),
              (PlayerManager::Navigation{.hasNext = false, .hasPrevious = true}));

    // No next message: the player stays on the last one.
    finish(player->playNextMessage());
    EXPECT_EQ(selectedId(), u"m05"_qs);
    EXPECT_EQ(loaded(), (QStringList{u"m03"_qs, u"m04"_qs, u"m03"_qs, u"m02"_qs, u"m05"_qs}));
}

TEST_F(PlayerQueueRun, ATapOnTheMessageHeldAtItsEndPlaysItAgainFromTheStart)
{
    write({inConversation(1), inConversation(2)});
    finish(player->startChannelQueue(u"m01"_qs, u"c1"_qs));
    ASSERT_TRUE(until([&] { return player->isAudioPlaying(); }));
    const QueueHoldPtr info = player->holdQueue(QueueHoldOwner::messageInfo);
    mainPlayer->finish();
    settleAll();
    ASSERT_FALSE(player->isAudioPlaying());

    finish(player->resumeTappedMessage());
    settleAll();
    EXPECT_FALSE(player->isQueueHeld()) << "the tap ended the holds";
    EXPECT_EQ(selectedId(), u"m01"_qs);
    EXPECT_EQ(mainPlayer->position(), 0s);
    EXPECT_TRUE(player->isAudioPlaying());
    finish(info->release());
    EXPECT_EQ(selectedId(), u"m01"_qs) << "a hold ended by the tap advances nothing";
}

TEST_F(PlayerQueueRun, APauseForARecordingResumesOnlyWhenAskedTo)
{
    write({inConversation(1), inConversation(2)});
    finish(player->startChannelQueue(u"m01"_qs, u"c1"_qs));
    ASSERT_TRUE(until([&] { return player->isAudioPlaying(); }));
    EXPECT_TRUE(finish(player->pauseForRecording()));
    settleAll();
    EXPECT_FALSE(player->isAudioPlaying());
    finish(player->recordingFinished(true));
    settleAll();
    EXPECT_TRUE(player->isAudioPlaying());

    EXPECT_TRUE(finish(player->pauseForRecording()));
    finish(player->recordingFinished(false));
    settleAll();
    EXPECT_FALSE(player->isAudioPlaying());
    EXPECT_FALSE(finish(player->pauseForRecording())) << "the user's pause is not taken over";
}

TEST_F(PlayerQueueRun, HeardPositionsReachTheServiceAndNeverMoveBackwards)
{
    write({inConversation(1), inConversation(2)});
    finish(player->startChannelQueue(u"m01"_qs, u"c1"_qs));
    ASSERT_TRUE(until([&] { return player->isAudioPlaying(); }));

    // Paused at 4 s: saved, and sent.
    mainPlayer->playAt(4s);
    settleAll();
    finish(player->pause());
    ASSERT_TRUE(testkit::waitUntil([&] {
        clock.advance(100ms);
        return sentFor(u"m01"_qs) == std::vector<qint64>{4000};
    }));
    // Back to 1 s and paused there: the seek saves 4 s again, the pause at 1 s is refused.
    finish(player->seek(1s));
    finish(player->resume({}));
    settleAll();
    finish(player->pause());
    settleAll();
    EXPECT_EQ(run(store->read(u"m01"_qs))->value().clientHeardMs, 4000);

    // Playing on: the periodic save every 10 s, only while playing.
    finish(player->resume({}));
    mainPlayer->playAt(6s);
    settleAll();
    clock.advance(10s);
    settleAll();
    ASSERT_TRUE(until([&] { return run(store->read(u"m01"_qs))->value().clientHeardMs == 6000; }));
    // The end saves the whole duration.
    mainPlayer->finish();
    ASSERT_TRUE(until([&] { return selectedId() == u"m02"_qs; }));
    ASSERT_TRUE(
        until([&] { return run(store->read(u"m01"_qs))->value().clientHeardMs == 10'000; }));

    // The queue keeps the latest position of a message: what reached the service only grew.
    std::vector<qint64> sent;
    ASSERT_TRUE(testkit::waitUntil([&] {
        clock.advance(100ms);
        sent = sentFor(u"m01"_qs);
        return !sent.empty() && sent.back() == 10'000;
    }));
    EXPECT_TRUE(std::is_sorted(sent.begin(), sent.end())) << "never backwards";
    EXPECT_EQ(std::count(sent.begin(), sent.end(), 1000), 0);
}

} // namespace
