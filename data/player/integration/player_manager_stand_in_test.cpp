// A tapped message against the stand-in: played from the audio cache when it can be had there,
// from the live Opus variant or the HLS playlist while it is still streaming, else from the signed
// file address the mp3 call redirects to, or from its own address with the token; the states the
// player publishes on the way, in order; and the token, which never reaches a log line.
#include "data/player/integration/player_stand_in_fixture.h"

using namespace ondrel;
using namespace ondrel::player_testing;
using namespace std::chrono_literals;

namespace {

using PlayerManagerStandIn = PlayerStandInTest;

class PlayerManagerWithoutCache : public PlayerStandInTest
{
protected:
    PlayerManagerWithoutCache() { useCache = false; }
};

PlayerManagerState closedState()
{
    return {.playButtonState = PlayButtonState::play, .messageState = MessageState::noAudio};
}

TEST_F(PlayerManagerStandIn, PlaysFromTheCacheAndPublishesItsStatesInOrder)
{
    upload(0.8, false, false);
    const Message message =
        storedMessage({.id = QStringLiteral("a1"), .url = media(u"audio.ogg"_qs)});

    run(player->playMessage(message, {}));
    ASSERT_TRUE(player->audioSource());
    EXPECT_EQ(player->audioSource()->kind(), audio::AudioSource::Kind::progressive);
    EXPECT_TRUE(player->audioSource()->uri().isLocalFile())
        << player->audioSource()->uri().toString().toStdString();
    EXPECT_FALSE(player->fromCache()) << "downloaded into the cache on demand";
    ASSERT_TRUE(waitFor([this] { return !player->isPlayerActive(); }))
        << "played to its end, then closed";
    EXPECT_EQ(player->completedMessage(), std::optional<Message>(message));
    // The player's phase is read at once; its states reach listeners through the event loop.
    testkit::drainEvents();

    // The published states: the initial one, the prepared request, playing, then closed.
    ASSERT_GE(states.size(), 4u);
    EXPECT_EQ(states[0], PlayerManagerState{});
    EXPECT_EQ(states[1], (PlayerManagerState{.playButtonState = PlayButtonState::pause,
                                             .messageState = MessageState::buffering,
                                             .playing = false,
                                             .buffering = true}));
    const auto playing = std::find(states.begin(), states.end(),
                                   PlayerManagerState{.playButtonState = PlayButtonState::pause,
                                                      .messageState = MessageState::playing,
                                                      .playing = true,
                                                      .buffering = false});
    EXPECT_NE(playing, states.end());
    EXPECT_EQ(states.back(), closedState());
    EXPECT_LT(playing - states.begin(), qsizetype(states.size()) - 1);

    // The second tap finds the file in the cache.
    run(player->playMessage(message, {}));
    EXPECT_TRUE(player->fromCache());
    EXPECT_TRUE(player->audioSource()->uri().isLocalFile());
    ASSERT_TRUE(waitFor([this] { return player->isAudioPlaying() || !player->isPlayerActive(); }));
}

TEST_F(PlayerManagerStandIn, AStreamingMessagePlaysItsHlsPlaylistWithTheToken)
{
    // The message has no file yet, only its stream (the stand-in serves all its segments). Open
    // to anyone: the master playlist names its variant without the token.
    upload(2.0, false, false);
    run(player->playMessage(
        storedMessage({.id = QStringLiteral("a1"), .streamingUrl = media(u"master.m3u8"_qs)}), {}));
    ASSERT_TRUE(player->audioSource());
    EXPECT_EQ(player->audioSource()->kind(), audio::AudioSource::Kind::hls)
        << "a playlist not named stream.m3u8 has no Opus variant";
    EXPECT_FALSE(player->fromCache());
    ASSERT_TRUE(waitFor([this] { return player->isAudioPlaying(); }));
    const auto requests = mediaRequests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.front(),
              std::make_pair(QStringLiteral("/media/") + messageId + u"/a1/master.m3u8"_qs, token));
}

TEST_F(PlayerManagerStandIn, AStreamingMessageTriesTheLiveOpusVariantFirst)
{
    upload(3.0, true, true);
    run(player->playMessage(
        storedMessage({.id = QStringLiteral("a1"), .streamingUrl = media(u"stream.m3u8"_qs)}), {}));
    ASSERT_TRUE(player->audioSource());
    EXPECT_EQ(player->audioSource()->kind(), audio::AudioSource::Kind::opus);
    EXPECT_EQ(player->audioSource()->uri().path(),
              QStringLiteral("/media/") + messageId + u"/a1/stream.opus"_qs);
    EXPECT_EQ(
        QUrlQuery(player->audioSource()->uri()).queryItemValue(u"hvtoken"_qs, QUrl::FullyDecoded),
        token);
    ASSERT_TRUE(waitFor([this] { return player->isAudioPlaying(); }));
}

TEST_F(PlayerManagerWithoutCache, AFinishedMessagePlaysTheSignedFileTheMp3CallRedirectsTo)
{
    upload(0.8, false, false);
    run(player->playMessage(
        storedMessage({.id = QStringLiteral("a1"), .url = media(u"audio.ogg"_qs)}), {}));

    EXPECT_EQ(received(("/audio/" + messageId + "/a1/mp3").toStdString()).size(), 1u);
    const QUrl played = facade->audioSource()->uri();
    EXPECT_EQ(played.path(), QStringLiteral("/media/") + messageId + u"/a1/audio.ogg"_qs);
    EXPECT_TRUE(QUrlQuery(played).hasQueryItem(u"signature"_qs)) << played.toString().toStdString();
    EXPECT_FALSE(QUrlQuery(played).hasQueryItem(u"hvtoken"_qs));
    ASSERT_TRUE(waitFor([this] { return !player->isPlayerActive(); }));
    testkit::drainEvents();
    EXPECT_EQ(states.back(), closedState());
}

TEST_F(PlayerManagerWithoutCache, WithoutASignedFileTheFilePlaysWithTheTokenAddedToItsQuery)
{
    // The mp3 call is refused (it carries no token here), so the player falls back to the
    // file's own address, whose query already holds a value.
    upload(0.8, false, true);
    run(player->playMessage(
        storedMessage({.id = QStringLiteral("a1"), .url = media(u"audio.ogg"_qs) + u"?v=2"_qs}),
        {}));
    const QUrl played = facade->audioSource()->uri();
    const QUrlQuery query(played);
    EXPECT_EQ(query.queryItemValue(u"v"_qs), u"2"_qs);
    EXPECT_EQ(query.queryItemValue(u"hvtoken"_qs, QUrl::FullyDecoded), token);
    ASSERT_TRUE(waitFor([this] { return !player->isPlayerActive(); }));
    EXPECT_EQ(player->completedMessage()->messageId, messageId);
    bool sawFile = false;
    for (const auto& [path, carried] : mediaRequests()) {
        if (path.endsWith(u"/audio.ogg"_qs)) {
            sawFile = true;
            EXPECT_EQ(carried, token);
        }
    }
    EXPECT_TRUE(sawFile);
    EXPECT_FALSE(loggedAnywhere(token)) << "the token is masked in every logged address";
    EXPECT_FALSE(loggedAnywhere(QString::fromLatin1(QUrl::toPercentEncoding(token))));
}

} // namespace
