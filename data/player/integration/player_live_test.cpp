// Live listening on the real stores: the live queue plays what others record in the watched
// conversations at 1.1x or more, reports whether the listener is behind a recording's edge, waits
// for the next message and plays it when it arrives, steps aside for other playback and comes
// back; the waiting room outside live mode, on a conversation screen; the media controls.
#include "data/player/integration/queue_run_fixture.h"

using namespace ondrel;
using namespace ondrel::player_testing;
using namespace std::chrono_literals;

namespace {

class PlayerLive : public QueueRunTest
{
protected:
    // A recording of c1 still being made, begun `sequence` seconds after the live start.
    static Message recording(int sequence)
    {
        Message m = inConversation(sequence);
        m.status = MessageStatus::inprogress;
        m.durationMs = 20'000;
        return m;
    }
    void startLive()
    {
        const SysTime since{std::chrono::milliseconds(1'700'000'000'000)};
        finish(player->startLiveQueue(u"me"_qs, scope, since, since - 60s));
    }

    std::shared_ptr<BehaviorSubject<LiveScope>> scope =
        std::make_shared<BehaviorSubject<LiveScope>>(LiveScope({u"c1"_qs}, std::nullopt));
};

TEST_F(PlayerLive, LivePlaysAtLeastOnePointOneWaitsAndPlaysWhatArrives)
{
    write({recording(1), inConversation(2, u"me"_qs)});
    mainPlayer->nextDuration = 20s;
    startLive();
    ASSERT_TRUE(until([&] { return selectedId() == u"m01"_qs && player->isAudioPlaying(); }));
    EXPECT_EQ(player->liveSpeed(), std::optional<double>(1.1));
    ASSERT_TRUE(
        until([&] { return !mainPlayer->speeds.empty() && mainPlayer->speeds.back() == 1.1; }));

    // Behind the recording's edge by more than 6 s, then close to it.
    mainPlayer->playAt(1s);
    settleAll();
    ASSERT_TRUE(player->livePlaybackStatus());
    LivePlaybackStatus status = *player->livePlaybackStatus();
    EXPECT_EQ(status.messageId, std::optional<QString>(u"m01"_qs));
    EXPECT_TRUE(status.behindLiveEdge);
    EXPECT_DOUBLE_EQ(status.speed, 1.1);
    EXPECT_FALSE(status.isWaiting);
    mainPlayer->playAt(15s);
    settleAll();
    EXPECT_FALSE(player->livePlaybackStatus()->behindLiveEdge);

    // A faster choice plays as chosen.
    finish(player->changeSpeed(AudioSpeed::speed_150));
    settleAll();
    EXPECT_EQ(mainPlayer->speeds.back(), 1.5);
    finish(player->changeSpeed(AudioSpeed::speed_1));
    settleAll();
    EXPECT_EQ(mainPlayer->speeds.back(), 1.1);

    // The end: nothing else from others, so the live wait; the user's own message never ends it.
    mainPlayer->finish();
    ASSERT_TRUE(until([&] { return player->isWaitingRoom(); }));
    EXPECT_TRUE(player->livePlaybackStatus()->isWaiting);
    write({inConversation(3, u"me"_qs)});
    settleAll();
    EXPECT_TRUE(player->isWaitingRoom());
    write({inConversation(4)});
    ASSERT_TRUE(until([&] { return selectedId() == u"m04"_qs && player->isAudioPlaying(); }));
    EXPECT_EQ(loaded(), (QStringList{u"m01"_qs, u"m04"_qs}));
    EXPECT_EQ(player->liveSpeed(), std::optional<double>(1.1));
}

TEST_F(PlayerLive, OtherPlaybackSetsLiveAsideAndLiveComesBack)
{
    write({recording(1), inConversation(2), inConversation(7)});
    mainPlayer->nextDuration = 20s;
    startLive();
    ASSERT_TRUE(until([&] { return selectedId() == u"m01"_qs && player->isAudioPlaying(); }));

    // The user plays an older message of another conversation: live steps aside.
    Message other = inConversation(9);
    other.conversationId = u"c9"_qs;
    other.messageTs = 1'600'000'000'000;
    write({other});
    finish(player->playSingleMessage({.message = other}));
    ASSERT_TRUE(until([&] { return selectedId() == u"m09"_qs && player->isAudioPlaying(); }));
    EXPECT_TRUE(player->isLiveSetAside());
    EXPECT_EQ(player->liveSpeed(), std::nullopt);
    EXPECT_EQ(mainPlayer->speeds.back(), 1.0);
    ASSERT_TRUE(player->livePlaybackStatus());
    EXPECT_TRUE(player->livePlaybackStatus()->isSetAside);
    EXPECT_EQ(player->livePlaybackStatus()->queuedIds,
              (QStringList{u"m01"_qs, u"m02"_qs, u"m07"_qs}))
        << "the cut-off message counts as still to play";

    // Back to live: the cut-off message plays again, at the live speed.
    finish(player->returnToLive());
    ASSERT_TRUE(until([&] { return selectedId() == u"m01"_qs && player->isAudioPlaying(); }));
    EXPECT_FALSE(player->isLiveSetAside());
    EXPECT_EQ(player->liveSpeed(), std::optional<double>(1.1));

    // Closing while live is in use passes over the backlog and waits for what comes next.
    finish(player->cancel());
    ASSERT_TRUE(until([&] { return player->isWaitingRoom(); }));
    EXPECT_EQ(player->livePlaybackStatus()->queuedIds, QStringList{});
    write({inConversation(8)});
    ASSERT_TRUE(until([&] { return selectedId() == u"m08"_qs && player->isAudioPlaying(); }));
    EXPECT_FALSE(loaded().contains(u"m02"_qs));

    finish(player->stopLiveQueue());
    EXPECT_FALSE(player->livePlaybackStatus());
    EXPECT_FALSE(player->isPlayerActive());
}

TEST_F(PlayerLive, TheWaitingRoomOfAConversationOnScreen)
{
    finish(preferences.repository->saveWaitingRoomEnabled(true));
    write({inConversation(1), inConversation(2)});
    player->enterConversation(u"c1"_qs);
    finish(player->startChannelQueue(u"m02"_qs, u"c1"_qs));
    ASSERT_TRUE(until([&] { return selectedId() == u"m02"_qs && player->isAudioPlaying(); }));
    mainPlayer->finish();
    ASSERT_TRUE(until([&] { return player->isWaitingRoom(); }));
    EXPECT_FALSE(player->liveSpeed());
    EXPECT_EQ(player->navigation(),
              (PlayerManager::Navigation{.hasNext = false, .hasPrevious = true}));

    // A message that arrives while the wait is held plays only when the user lets go.
    finish(player->togglePlayPause());
    EXPECT_EQ(player->state().playButtonState, PlayButtonState::play);
    write({inConversation(3)});
    settleAll();
    EXPECT_TRUE(player->isWaitingRoom());
    finish(player->togglePlayPause());
    ASSERT_TRUE(until([&] { return selectedId() == u"m03"_qs && player->isAudioPlaying(); }));

    // Leaving the screen ends a wait there.
    mainPlayer->finish();
    ASSERT_TRUE(until([&] { return player->isWaitingRoom(); }));
    player->leaveConversation(u"c1"_qs);
    settleAll();
    EXPECT_FALSE(player->isWaitingRoom());
    EXPECT_FALSE(player->isPlayerActive());
    EXPECT_EQ(player->state().messageState, MessageState::noAudio);
}

TEST_F(PlayerLive, JumpingToTheLiveEdgeOfTheRecording)
{
    write({recording(1), inConversation(2)});
    mainPlayer->nextDuration = 20s;
    startLive();
    ASSERT_TRUE(until([&] { return selectedId() == u"m01"_qs && player->isAudioPlaying(); }));
    // The player knows more of the recording than the stored copy: the longest counts.
    mainPlayer->setDuration(25s);
    mainPlayer->playAt(1s);
    settleAll();
    EXPECT_TRUE(finish(player->jumpToLive()));
    EXPECT_EQ(mainPlayer->position(), 22s) << "3 s before the edge";
    EXPECT_FALSE(finish(player->jumpToLive())) << "already there";

    // The recording ended: no live edge, nothing moves.
    finish(player->stopLiveQueue());
    EXPECT_FALSE(finish(player->jumpToLive())) << "no live queue";
}

TEST_F(PlayerLive, AConversationOnScreenWaitsBehindLiveAndPlaysWhatArrivesThere)
{
    finish(preferences.repository->saveWaitingRoomEnabled(true));
    Message there = inConversation(21);
    there.conversationId = u"c2"_qs;
    write({inConversation(1), there});
    startLive();
    ASSERT_TRUE(until([&] { return selectedId() == u"m01"_qs && player->isAudioPlaying(); }));
    mainPlayer->finish();
    ASSERT_TRUE(until([&] { return player->isWaitingRoom(); }));

    // The user opens c2 and plays its message: live steps aside; at its end the c2 queue waits
    // behind live while live waits for its next message.
    player->enterConversation(u"c2"_qs);
    finish(player->startChannelQueue(u"m21"_qs, u"c2"_qs));
    ASSERT_TRUE(until([&] { return selectedId() == u"m21"_qs && player->isAudioPlaying(); }));
    EXPECT_TRUE(player->isLiveSetAside());
    mainPlayer->finish();
    ASSERT_TRUE(until([&] { return player->isWaitingRoom() && player->waitingFront(); }));
    EXPECT_FALSE(player->isLiveSetAside());
    const auto* waiting = std::get_if<PlayerWaiting>(&player->phase());
    ASSERT_TRUE(waiting);
    EXPECT_TRUE(waiting->live);
    EXPECT_EQ(waiting->sharedConversationId, std::optional<QString>(u"c2"_qs));

    // Something arrives in c2: it plays, then the wait behind live goes on.
    Message next = inConversation(22);
    next.conversationId = u"c2"_qs;
    write({next});
    ASSERT_TRUE(until([&] { return selectedId() == u"m22"_qs && player->isAudioPlaying(); }));
    mainPlayer->finish();
    ASSERT_TRUE(until([&] { return player->isWaitingRoom() && player->waitingFront(); }));

    // Something arrives live: live goes first.
    write({inConversation(3)});
    ASSERT_TRUE(until([&] { return selectedId() == u"m03"_qs && player->isAudioPlaying(); }));
    mainPlayer->finish();
    ASSERT_TRUE(until([&] { return player->isWaitingRoom(); }));

    // Leaving c2's screen lets its queue go.
    player->leaveConversation(u"c2"_qs);
    settleAll();
    EXPECT_FALSE(player->waitingFront());
    EXPECT_TRUE(player->isWaitingRoom()) << "the live wait goes on";
    EXPECT_EQ(std::get<PlayerWaiting>(player->phase()).sharedConversationId, std::nullopt);
}

TEST_F(PlayerLive, LivePlaybackTheSystemStoppedPlaysOnWhenTheApplicationComesBack)
{
    write({recording(1)});
    mainPlayer->nextDuration = 20s;
    startLive();
    ASSERT_TRUE(until([&] { return selectedId() == u"m01"_qs && player->isAudioPlaying(); }));
    player->setAppHidden(true);
    // The system pauses the engine behind the player's back.
    finish(mainPlayer->pause());
    settleAll();
    ASSERT_FALSE(player->isAudioPlaying());
    player->setAppHidden(false);
    ASSERT_TRUE(until([&] { return player->isAudioPlaying(); }));
    EXPECT_TRUE(logged(u"[Resume] Live stopped outside the player; playing on"_qs));

    // A pause of the user's own is left alone.
    finish(player->pause());
    player->setAppHidden(true);
    player->setAppHidden(false);
    settleAll();
    EXPECT_FALSE(player->isAudioPlaying());
}

} // namespace
