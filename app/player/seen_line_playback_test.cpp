// The seen line following the player on the real stores: a message played to its end moves the
// line in the conversation store, one skipped as unplayable is labelled listen-later and passed,
// a delivered reply records its parent; the play-new-messages action starts the unseen queue, or
// says there is nothing to play when everything above the line was heard in this run.
#include "app/player/seen_line_playback_fixture.h"

using namespace ondrel;
using namespace ondrel::player_testing;
using namespace std::chrono_literals;

namespace {

using SeenLinePlayback = SeenLinePlaybackTest;

TEST_F(SeenLinePlayback, PlayedAndSkippedMessagesMoveTheLineAndTheActionStartsTheUnseenQueue)
{
    storeConversation(1, 5);
    write({inConversation(1), inConversation(2), withoutAudio(3), inConversation(4),
           inConversation(5)});
    QList<std::shared_ptr<PlayQueue>> prepared;
    const Result<StartUnseenQueue::Answer> started = finish(startUnseen->call(
        {.conversationId = u"c1"_qs,
         .seenSeq = 1,
         .currentUserId = u"me"_qs,
         .onPrepared = [&prepared](std::shared_ptr<PlayQueue> q) { prepared.append(q); }}));
    ASSERT_TRUE(started.has_value());
    EXPECT_EQ(*started, (StartUnseenQueue::Answer{.startedMessageId = u"m02"_qs}));
    ASSERT_EQ(prepared.size(), 1);
    ASSERT_TRUE(until([&] { return player->isAudioPlaying(); }));

    // m02 ends: recorded, the line passes it. m03 has nothing to play: labelled listen-later and
    // passed too. m04 plays.
    mainPlayer->finish();
    ASSERT_TRUE(until([&] { return selectedId() == u"m04"_qs && player->isAudioPlaying(); }));
    ASSERT_TRUE(until([&] { return storedLine() == 3; }));
    ASSERT_EQ(labelWrites.size(), 1u);
    EXPECT_EQ(labelWrites[0], (LabelWrite{u"later"_qs, u"w1"_qs, u"m03"_qs}));
    EXPECT_EQ(finish(store->read(u"m03"_qs))->value().labelIds, QStringList{u"later"_qs});
    EXPECT_EQ(completed->messageIds(u"c1"_qs), (QSet<QString>{u"m02"_qs, u"m03"_qs}));

    mainPlayer->finish();
    ASSERT_TRUE(until([&] { return selectedId() == u"m05"_qs && player->isAudioPlaying(); }));
    mainPlayer->finish();
    ASSERT_TRUE(until([&] { return storedLine() == 5; }));
    ASSERT_TRUE(until([&] { return !player->isPlayerActive(); }));

    // Everything above the line was heard in this run: nothing to play, the player untouched.
    const int loads = mainPlayer->loadedUris.size();
    const Result<StartUnseenQueue::Answer> again = finish(
        startUnseen->call({.conversationId = u"c1"_qs, .seenSeq = 3, .currentUserId = u"me"_qs}));
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(*again, (StartUnseenQueue::Answer{.nothingToPlay = true}));
    EXPECT_EQ(mainPlayer->loadedUris.size(), loads);
}

TEST_F(SeenLinePlayback, TheListenLaterPathAndDeliveredReplies)
{
    storeConversation(1, 4);
    write({inConversation(1), withoutAudio(2), inConversation(3), inConversation(4)});

    // Without a listen-later label a skipped message is neither labelled nor recorded.
    listenLater.add(std::nullopt);
    finish(player->startChannelQueue(u"m02"_qs, u"c1"_qs));
    ASSERT_TRUE(until([&] { return selectedId() == u"m03"_qs && player->isAudioPlaying(); }));
    settleAll();
    EXPECT_TRUE(labelWrites.empty());
    EXPECT_TRUE(completed->messageIds(u"c1"_qs).isEmpty());
    EXPECT_EQ(storedLine(), 1);

    // A failed label write leaves it unrecorded; one that already carries the label is recorded
    // without another write.
    listenLater.add(u"later"_qs);
    failLabelWrites = true;
    settleAll();
    finish(listener->onMessageSkippedUnplayable(withoutAudio(2)));
    EXPECT_EQ(labelWrites.size(), 1u);
    EXPECT_TRUE(completed->messageIds(u"c1"_qs).isEmpty());
    Message labelled = withoutAudio(2);
    labelled.labelIds = {u"later"_qs};
    finish(listener->onMessageSkippedUnplayable(labelled));
    EXPECT_EQ(labelWrites.size(), 1u);
    ASSERT_TRUE(until([&] { return storedLine() == 2; }));

    // A delivered reply records its parent; a message that replies to nothing records nothing.
    delivered.add(PendingMessage{.channelGuid = u"c1"_qs});
    delivered.add(PendingMessage{.channelGuid = u"c1"_qs, .parentMessageGuid = u"m03"_qs});
    ASSERT_TRUE(until([&] { return storedLine() == 3; }));
    EXPECT_EQ(completed->messageIds(u"c1"_qs), (QSet<QString>{u"m02"_qs, u"m03"_qs}));
}

} // namespace
